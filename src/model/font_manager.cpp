/*
 * Turns a font name and character set into an index that character formats can hold. Families
 * offered by the font service are read into a sorted list, and a registered font points at one of
 * them by position or stays unbound when none matches. Registrations here are appended and not
 * removed, so an index keeps its meaning while the families behind it are read again and bound
 * anew. Reading the families has to come first, because binding and registering both search that
 * list. One shared manager is created on first use unless one was installed before.
 */
#include "model/font_manager.h"

#include <algorithm>

#include "foundation/ansi_case.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/units.h"
#include "platform/code_pages.h"

namespace {

// The order by which Families_ is sorted and then searched, so both uses must share it. Bytes are
// made unsigned before folding, because a plain char above 127 may be negative.
bool NameLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return AnsiUpperChar(static_cast<std::uint8_t>(x)) < AnsiUpperChar(static_cast<std::uint8_t>(y));
    });
}

// The service speaks UTF-8; the model keeps names in the ANSI code page.
std::string FromService(const std::string& name) { return EncodeFromUtf8(name, kDefaultCharSet); }

// Fonts that would need a bitmap per size and pitch are of no use for
// measuring at eight times the size.
bool IsVariableRaster(const TFontFamilyInfo& info) {
    // The low two bits of PitchAndFamily hold the pitch and the rest the family, hence the mask.
    // Fixed-pitch fonts that are not TrueType stay in the list.
    return (info.FontType & kTrueTypeFontType) == 0 && (info.PitchAndFamily & 3) == kVariablePitch;
}

// A local static is built at the first call, so use during the start-up of other statics finds it
// constructed. It holds null until a manager is installed or created.
std::unique_ptr<TFontManager>& Installed() {
    static std::unique_ptr<TFontManager> manager;
    return manager;
}

}  // namespace

// Registered_ is still empty when binding first runs, so that step gives every family its first
// registered font. The later steps add further character sets and the built-in names.
TFontManager::TFontManager(TFontService& service) : Service_(service) {
    EnumerateFamilies();
    BindRegisteredFonts();
    RegisterEnumeratedFonts();
    RegisterBuiltInFonts();
}

int TFontManager::SystemDefaultCharSet() { return CharSetForCodePage(AnsiCodePage()); }

const TFontFamily& TFontManager::GetFontsFamilies(int index) const {
    CheckIndex(index, static_cast<std::int64_t>(Families_.size()), "Font family", "TFontManager", "GetFontsFamilies");
    return Families_[static_cast<std::size_t>(index)];
}

const TRegisteredFont& TFontManager::GetRegisteredFonts(int index) const {
    CheckIndex(index, static_cast<std::int64_t>(Registered_.size()), "Registered font", "TFontManager",
               "GetRegisteredFonts");
    return Registered_[static_cast<std::size_t>(index)];
}

void TFontManager::EnumerateFamilies() {
    Families_.clear();
    // The ANSI pass comes first, so a name reported in both passes keeps the data from the ANSI
    // one.
    for (const int charSet : {kAnsiCharSet, kSymbolCharSet})
        for (const TFontFamilyInfo& info : Service_.EnumerateFamilies(charSet)) {
            const std::string name = FromService(info.Name);
            // The linear search is needed here: the list is not sorted until the loop ends, and
            // FindFamily's binary search depends on that order.
            if (IsVariableRaster(info) || IndexOfFamily(name) >= 0) continue;
            Families_.push_back({name, info.CharSet, info.FontType, info.PitchAndFamily, false});
        }
    std::stable_sort(Families_.begin(), Families_.end(),
                     [](const TFontFamily& a, const TFontFamily& b) { return NameLess(a.Name, b.Name); });
}

// Every registered font named as a family is bound to it (each character
// set of the name, since family indexes move when the families change); a
// name that is a family plus one more word ("Arial Cyr") binds to that
// family; families left without a font get one.
void TFontManager::BindRegisteredFonts() {
    for (TRegisteredFont& font : Registered_) {
        // Shortening is allowed for every entry, including unbound ones, so a font registered
        // while its family was absent becomes a family font once that family appears.
        font.FamilyIndex = FamilyOfName(font.Name, true);
        font.IsFamilyFont = font.FamilyIndex >= 0;
    }
    for (const TRegisteredFont& font : Registered_)
        if (font.IsFamilyFont) Families_[static_cast<std::size_t>(font.FamilyIndex)].HasRegisteredFont = true;
    // Runs after all existing entries have claimed their families, so that a family already in use
    // gets no second entry or new font id.
    for (std::size_t i = 0; i < Families_.size(); ++i) {
        TFontFamily& family = Families_[i];
        if (family.HasRegisteredFont) continue;
        AppendRegistered(family.Name, static_cast<int>(i), NextFontId_++, family.CharSet, family.CharSet, 0);
        family.HasRegisteredFont = true;
    }
}

void TFontManager::RegisterEnumeratedFonts() {
    // While this flag is set, RegisterInFamily records the system set in place of a symbol set
    // asked of an ordinary family, so enumeration leaves no symbol entries on text families.
    Enumerating_ = true;
    for (const TFontFamilyInfo& info : Service_.EnumerateFamilies(kDefaultCharSet))
        if (info.FontType & kTrueTypeFontType) RegisterFont(FromService(info.Name), info.CharSet, true, info.PitchAndFamily);
    Enumerating_ = false;
}

void TFontManager::RegisterBuiltInFonts() {
    // Shortening is off, so a missing family leads to an unbound entry under the full name. The
    // three indexes are valid either way.
    ArialFont_ = RegisterFont("Arial", SystemDefaultCharSet(), false, kFamilySwiss);
    TimesFont_ = RegisterFont("Times New Roman", SystemDefaultCharSet(), false, kFamilyRoman);
    SymbolFont_ = RegisterFont("Symbol", kDefaultCharSet, false, 0);
    SetBuiltInFormatFonts(TimesFont_, ArialFont_);
}

// Needs Families_ sorted by NameLess. lower_bound gives the first name not less than the one
// sought, which may be a different name, so equality is checked as well.
int TFontManager::FindFamily(const std::string& name) const {
    const auto found = std::lower_bound(Families_.begin(), Families_.end(), name,
                                        [](const TFontFamily& f, const std::string& n) { return NameLess(f.Name, n); });
    return found != Families_.end() && SameTextAnsi(found->Name, name) ? static_cast<int>(found - Families_.begin()) : -1;
}

int TFontManager::IndexOfFamily(const std::string& name) const {
    for (int i = static_cast<int>(Families_.size()) - 1; i >= 0; --i)
        if (SameTextAnsi(Families_[static_cast<std::size_t>(i)].Name, name)) return i;
    return -1;
}

int TFontManager::IndexOfRegisteredName(const std::string& name) const {
    for (int i = static_cast<int>(Registered_.size()) - 1; i >= 0; --i)
        if (SameTextAnsi(Registered_[static_cast<std::size_t>(i)].Name, name)) return i;
    return -1;
}

// At most one word is dropped: "Arial Narrow Bold" tries "Arial Narrow" but not "Arial". The full
// name goes first, so a family with a longer name wins over its shorter relative.
int TFontManager::FamilyOfName(const std::string& name, bool tryShorter) const {
    const int family = FindFamily(name);
    if (family >= 0 || !tryShorter) return family;
    const std::size_t lastSpace = name.rfind(' ');
    return lastSpace == std::string::npos ? -1 : FindFamily(name.substr(0, lastSpace));
}

int TFontManager::AppendRegistered(const std::string& name, int family, int fontId, int charSet, int actualCharSet,
                                   int pitch) {
    Registered_.push_back({family >= 0, family, fontId, name, charSet, actualCharSet, pitch});
    return static_cast<int>(Registered_.size()) - 1;
}

// Requests matching a family share that family's entries whatever spelling was used; others are
// kept apart by name.
int TFontManager::RegisterFont(const std::string& name, int charSet, bool tryShorter, int pitchAndFamily) {
    const int family = FamilyOfName(name, tryShorter);
    return family >= 0 ? RegisterInFamily(name, family, charSet, pitchAndFamily)
                       : RegisterUnbound(name, charSet, pitchAndFamily);
}

int TFontManager::RegisterInFamily(const std::string& name, int family, int charSet, int pitchAndFamily) {
    if (!IsDefinedAttribute(charSet)) {
        // With no set given, the name must match exactly, including case, and the lowest index
        // wins. Otherwise the system set is assumed and the normal search goes on.
        for (std::size_t i = 0; i < Registered_.size(); ++i)
            if (Registered_[i].FamilyIndex == family && Registered_[i].Name == name) return static_cast<int>(i);
        charSet = SystemDefaultCharSet();
    }
    // A symbol family writes only symbols, and no other family writes them.
    const bool symbolFamily = Families_[static_cast<std::size_t>(family)].CharSet == kSymbolCharSet;
    int actualCharSet = charSet;
    if (symbolFamily && charSet != kSymbolCharSet) {
        charSet = actualCharSet = kSymbolCharSet;
    } else if (!symbolFamily && charSet == kSymbolCharSet) {
        // Outside enumeration the entry still records the symbol set as requested, while the font
        // is to be created with the system set. The request thus remains distinguishable from
        // ordinary text in the same family.
        actualCharSet = SystemDefaultCharSet();
        if (Enumerating_) charSet = actualCharSet;
    }
    int fontId = -1;
    // Matching is by family and set, not by name: "Arial Cyr" with a set Arial already has returns
    // the existing index. If no set matches, the scan ends with the id of the lowest-indexed entry
    // of the family, and the new entry shares it.
    for (int i = static_cast<int>(Registered_.size()) - 1; i >= 0; --i) {
        const TRegisteredFont& font = Registered_[static_cast<std::size_t>(i)];
        if (font.FamilyIndex != family) continue;
        if (font.CharSet == charSet) return i;
        fontId = font.FontId;
    }
    return AppendRegistered(name, family, fontId >= 0 ? fontId : NextFontId_++, charSet, actualCharSet, pitchAndFamily);
}

// Without a family the name is the only link between entries, so it is compared without regard to
// case. An undefined set accepts the first entry of that name; a new set reuses that entry's font
// id.
int TFontManager::RegisterUnbound(const std::string& name, int charSet, int pitchAndFamily) {
    int fontId = -1;
    for (std::size_t i = 0; i < Registered_.size(); ++i) {
        const TRegisteredFont& font = Registered_[i];
        if (font.IsFamilyFont || !SameTextAnsi(font.Name, name)) continue;
        if (font.CharSet == charSet || !IsDefinedAttribute(charSet)) return static_cast<int>(i);
        if (fontId < 0) fontId = font.FontId;
    }
    if (!IsDefinedAttribute(charSet)) charSet = SystemDefaultCharSet();
    return AppendRegistered(name, -1, fontId >= 0 ? fontId : NextFontId_++, charSet, charSet, pitchAndFamily);
}

// A family font answers with the family's spelling, so an entry registered as "Arial Cyr" and
// bound to Arial reads "Arial".
std::string TFontManager::GetFontName(int index) const {
    const TRegisteredFont& font = GetRegisteredFonts(index);
    return font.IsFamilyFont ? Families_[static_cast<std::size_t>(font.FamilyIndex)].Name : font.Name;
}

// Finds or adds the same font in another character set, matched through the shared FontId. A copy
// of the entry is taken, since appending can move the vector's storage.
int TFontManager::CharSetVariant(int index, int charSet) {
    const TRegisteredFont font = GetRegisteredFonts(index);
    if (font.IsFamilyFont) {
        const int familySet = Families_[static_cast<std::size_t>(font.FamilyIndex)].CharSet;
        // Symbol and text sets do not mix within a family: when just one side is symbol, the
        // family's own set replaces the request.
        if ((familySet == kSymbolCharSet) != (charSet == kSymbolCharSet)) charSet = familySet;
    }
    for (std::size_t i = 0; i < Registered_.size(); ++i)
        if (Registered_[i].FontId == font.FontId && Registered_[i].CharSet == charSet) return static_cast<int>(i);
    return AppendRegistered(font.Name, font.FamilyIndex, font.FontId, charSet, charSet, font.PitchAndFamily);
}

void TFontManager::RegisterDocFonts(std::vector<TDocFontInfo>& fonts) {
    for (TDocFontInfo& font : fonts) font.Index = RegisterFont(font.Name, font.CharSet, true, font.PitchAndFamily);
}

bool TFontManager::ValidateFontName(std::int32_t& fontAttribute, const std::string& typedName) {
    // An empty name is accepted only while the attribute is undefined, and it then stays
    // undefined. A defined font cannot be blanked.
    if (typedName.empty()) {
        if (!IsDefinedAttribute(fontAttribute)) return true;
        ShowError(GetStr(kStrFontNameBlank));
        return false;
    }
    // Only an installed family (or a Windows name one stands in for) counts: a registered
    // name may be bound to whatever face fontconfig offered for it.
    if (FindFamily(typedName) < 0 &&
        ShowMessageBox(FmtStr(kStrFontAbsent, typedName), TMessageKind::Confirmation,
                       Buttons({TMsgButton::Yes, TMsgButton::No})) != kMrYes)
        return false;
    // The new font keeps the character set requested for the old one. An undefined or out-of-range
    // index falls back to the ANSI set rather than reading outside Registered_.
    const int charSet = IsDefinedAttribute(fontAttribute) && fontAttribute >= 0 &&
                                fontAttribute < static_cast<std::int32_t>(Registered_.size())
                            ? Registered_[static_cast<std::size_t>(fontAttribute)].CharSet
                            : kAnsiCharSet;
    fontAttribute = RegisterFont(typedName, charSet, true, kFamilySwiss);
    return true;
}

std::vector<std::string> TFontManager::FillFamilyNames() const {
    std::vector<std::string> names;
    names.reserve(Families_.size());
    for (const TFontFamily& family : Families_) names.push_back(family.Name);
    return names;
}

// Scales to 65 percent: 20 becomes 13.
int TFontManager::ScriptSize(int size) { return MulDiv(size, 65, 100); }

// Current_ points into Shared_, so it is cleared before the fonts it may refer to are freed.
// Registered_ and the built-in indexes are left alone; the families must be read before binding,
// which also relies on their HasRegisteredFont flags starting out false.
void TFontManager::FontsChanged() {
    Current_ = nullptr;
    Shared_.clear();
    SubstitutedNames_.clear();
    SubstituteFaces_.clear();
    EnumerateFamilies();
    BindRegisteredFonts();
}

// A reference obtained here lasts until InstallFontManager replaces the manager. After installing
// null, the next call creates a fresh one.
TFontManager& FontManager() {
    auto& manager = Installed();
    if (!manager) manager = std::make_unique<TFontManager>(FontService());
    return *manager;
}

const TCharFormatingState& DocumentDefaultCharFormat() {
    FontManager();
    return DefaultCharFormat();
}

void InstallFontManager(std::unique_ptr<TFontManager> manager) { Installed() = std::move(manager); }
