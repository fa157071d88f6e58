/*
 * Keeps the keyboard layouts whose keymaps compile, each with its language, name and character
 * set, tracks which one is active, and translates a character into what the same key types in
 * another layout. The constructor fills the list and nothing removes from it later, so indexes
 * stay valid. Layout 0 is active until Activate is called.
 */
#include "codings/layout_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/errors.h"
#include "foundation/locale_info.h"

namespace {

constexpr std::int32_t kUsEnglish = 1033;

struct TLayoutLanguage {
    const char* Layout;
    std::int32_t Language;
};

// The keymaps' layout names are mostly countries; these are the languages they write.
constexpr std::array<TLayoutLanguage, 30> kLayoutLanguages{{
    {"us", 1033}, {"gb", 2057}, {"ru", 1049}, {"ua", 1058}, {"by", 1059}, {"de", 1031}, {"at", 3079},
    {"ch", 2055}, {"fr", 1036}, {"be", 2060}, {"es", 3082}, {"it", 1040}, {"pl", 1045}, {"cz", 1029},
    {"sk", 1051}, {"hu", 1038}, {"gr", 1032}, {"tr", 1055}, {"bg", 1026}, {"rs", 3098}, {"pt", 2070},
    {"br", 1046}, {"se", 1053}, {"no", 1044}, {"dk", 1030}, {"fi", 1035}, {"nl", 1043}, {"il", 1037},
    {"lt", 1063}, {"lv", 1062},
}};

std::optional<TLayout> MakeLayout(const TConfiguredLayout& configured) {
    std::optional<TLayoutKeymap> keymap = TLayoutKeymap::Compile(configured.Layout, configured.Variant);
    if (!keymap) return std::nullopt;
    // The language is settled first, because the name and the character set are looked up from it
    // below.
    TLayout layout{configured.Layout, configured.Variant, LanguageOfLayout(configured.Layout), {}, 0, std::move(*keymap)};
    layout.Name = LanguageName(static_cast<TLocaleId>(layout.Language));
    layout.CharSet = LocaleCharset(static_cast<TLocaleId>(layout.Language), false);
    return layout;
}

}  // namespace

// The variant plays no part here, and a name that is not in the table counts as US English.
std::int32_t LanguageOfLayout(const std::string& layout) {
    for (const TLayoutLanguage& entry : kLayoutLanguages)
        if (layout == entry.Layout) return entry.Language;
    return kUsEnglish;
}

TLayoutManager::TLayoutManager(std::vector<TConfiguredLayout> configured) {
    const bool hasUs = std::any_of(configured.begin(), configured.end(),
                                   [](const TConfiguredLayout& c) { return c.Layout == "us" && c.Variant.empty(); });
    // A "us" entry with a variant does not count as plain US. The added entry goes to the front,
    // which makes it the initially active layout once its keymap compiles.
    if (!hasUs) configured.insert(configured.begin(), {"us", ""});
    // An entry whose keymap does not compile is skipped, so positions in Layouts_ can differ from
    // those in the configuration.
    for (const TConfiguredLayout& entry : configured)
        if (std::optional<TLayout> layout = MakeLayout(entry)) Layouts_.push_back(std::move(*layout));
}

const TLayout& TLayoutManager::GetLayouts(std::int32_t index) const {
    CheckIndex(index, Count(), "Layout", "TLayoutManager", "GetLayouts");
    return Layouts_[static_cast<std::size_t>(index)];
}

void TLayoutManager::Activate(std::int32_t index) {
    CheckIndex(index, Count(), "Layout", "TLayoutManager", "Activate");
    Active_ = index;
}

std::int32_t TLayoutManager::IndexOfLanguage(std::int32_t language) const {
    // Searches from the back: with "us", "ru" and a second "ru" variant listed, language 1049
    // gives index 2.
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        if (Layouts_[static_cast<std::size_t>(i)].Language == language) return i;
    return Active_;
}

std::int32_t TLayoutManager::PreviousOf(std::int32_t index) const { return index > 0 ? index - 1 : Count() - 1; }

char32_t ConvertLayoutChar(char32_t c, const TLayout& source, const TLayout& destination) {
    char32_t result = c;
    if (const std::optional<TLayoutKey> key = source.Keymap.KeyOf(c))
        if (const char32_t typed = destination.Keymap.CharOf(*key)) result = typed;
    // Applies to unconverted characters too, so a tab (9) or a line feed (10) comes out as a
    // space.
    return result < U' ' ? U' ' : result;
}

TLayoutManager& LayoutManager() {
    static TLayoutManager manager(ConfiguredLayouts());
    return manager;
}
