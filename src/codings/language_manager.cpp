/*
 * Builds a list of languages by trying identifiers one after another and keeping those
 * LanguageName has a name for. The constructor fills and sorts the list and nothing changes it
 * later, so a position from IndexOf stays valid. GetLanguageManager makes the shared instance at
 * its first call.
 */
#include "codings/language_manager.h"

#include <algorithm>
#include <cctype>

#include "foundation/locale_info.h"

namespace {

constexpr std::int32_t kFirstPrimary = 2;
constexpr std::int32_t kLastPrimary = 54;
constexpr std::int32_t kSublanguageUnit = 1024;
// The sublanguage field has six bits.
constexpr std::int32_t kLastSublanguage = 63;

bool NameLess(const TLanguageEntry& a, const TLanguageEntry& b) {
    return std::lexicographical_compare(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(),
                                        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

}  // namespace

TLanguageManager::TLanguageManager() {
    for (std::int32_t primary = kFirstPrimary; primary <= kLastPrimary; ++primary)
        for (std::int32_t sub = 1; sub <= kLastSublanguage; ++sub) {
            // The sublanguage sits above the ten bits of the primary language: primary 9 with
            // sublanguage 1 gives 9 + 1024 = 1033.
            const std::int32_t id = primary + kSublanguageUnit * sub;
            std::string name = LanguageName(static_cast<TLocaleId>(id));
            // The first sublanguage without a name ends the search in its primary language.
            if (name.empty()) break;
            Languages_.push_back({std::move(name), id});
        }
    std::stable_sort(Languages_.begin(), Languages_.end(), NameLess);
}

std::int32_t TLanguageManager::IndexOf(std::int32_t language) const {
    const auto found = std::find_if(Languages_.begin(), Languages_.end(),
                                    [language](const TLanguageEntry& e) { return e.Language == language; });
    return found == Languages_.end() ? -1 : static_cast<std::int32_t>(found - Languages_.begin());
}

TLanguageManager& GetLanguageManager() {
    static TLanguageManager manager;
    return manager;
}
