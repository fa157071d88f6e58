#include "platform/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

#include "foundation/errors.h"
#include "platform/code_pages.h"
#include "platform/font_service.h"

namespace {

struct TConfigCloser { void operator()(FcConfig* c) const { FcConfigDestroy(c); } };
struct TFontSetCloser { void operator()(FcFontSet* s) const { FcFontSetDestroy(s); } };
struct TPatternCloser { void operator()(FcPattern* p) const { FcPatternDestroy(p); } };
struct TObjectSetCloser { void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); } };
using TConfigPointer = std::unique_ptr<FcConfig, TConfigCloser>;

TConfigPointer LoadConfiguration(const std::string& file) {
    if (file.empty()) {
        TConfigPointer config(FcInitLoadConfigAndFonts());
        if (!config) throw EGeneralError("Cannot load the font configuration - TFontCatalog.Create");
        return config;
    }
    TConfigPointer config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config.get()))
        throw EGeneralError("Cannot load the font configuration " + file + " - TFontCatalog.Create");
    return config;
}

// The single-byte sets a family may be listed under, with their code pages.
// The OEM set is left out: scalable fonts are not offered for it.
constexpr int kSingleByteCharSets[] = {kAnsiCharSet,   kEastEuropeCharSet, kRussianCharSet, kGreekCharSet,
                                       kTurkishCharSet, kHebrewCharSet,    kArabicCharSet,  kBalticCharSet,
                                       kVietnameseCharSet, kThaiCharSet};

struct TSample { int CharSet; char32_t Chars[3]; };
// A multi-byte set is judged by a few characters every font for it has.
constexpr TSample kMultiByteSamples[] = {
    {kShiftJisCharSet, {0x3042, 0x30A2, 0x65E5}},
    {kHangulCharSet, {0xAC00, 0xD55C, 0x3131}},
    {kGb2312CharSet, {0x4E2D, 0x6587, 0x56FD}},
    {kChineseBig5CharSet, {0x4E2D, 0x6587, 0x570B}},
};

// A few characters of a code page may be missing from a font made for it
// (the rarely used signs), so coverage allows two gaps.
bool CoversCodePage(const FcCharSet* chars, int codePage) {
    const TCodePageTable& table = DecodeTable(codePage);
    int missing = 0;
    for (int b = 0x80; b < 256; ++b) {
        const char32_t ch = table[b];
        if (ch == 0xFFFD || ch < 0xA0) continue;
        if (!FcCharSetHasChar(chars, ch) && ++missing > 2) return false;
    }
    return true;
}

bool CoversPrintableBytes(const FcCharSet* chars) {
    int missing = 0;
    for (char32_t c = 0x21; c < 0x7F; ++c)
        if (!FcCharSetHasChar(chars, c) && ++missing > 4) return false;
    return true;
}

std::vector<int> CoveredCharSets(const FcCharSet* chars) {
    std::vector<int> sets;
    for (const int charSet : kSingleByteCharSets)
        if (CoversCodePage(chars, CodePageForCharSet(charSet))) sets.push_back(charSet);
    for (const auto& sample : kMultiByteSamples)
        if (std::all_of(std::begin(sample.Chars), std::end(sample.Chars),
                        [&](char32_t c) { return FcCharSetHasChar(chars, c); }))
            sets.push_back(sample.CharSet);
    // A font that writes no code page but fills the byte codes of printable
    // ASCII is a symbol font: its characters stand at the byte codes
    // themselves. Fonts of neither kind (emoji, a single script) are offered
    // for no set, though they can still be asked for by name.
    if (sets.empty() && CoversPrintableBytes(chars)) sets.push_back(kSymbolCharSet);
    return sets;
}

std::string PatternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value) : "";
}

int PatternInt(FcPattern* pattern, const char* object, int fallback) {
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The family fontconfig matches for a pattern naming `family` (any family when
// empty), after the configuration's rules and its defaults are applied.
std::string MatchedFamily(FcConfig* config, const std::string& family) {
    std::unique_ptr<FcPattern, TPatternCloser> pattern(FcPatternCreate());
    if (!pattern) return {};
    if (!family.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, TPatternCloser> match(FcFontMatch(config, pattern.get(), &result));
    return match ? PatternString(match.get(), FC_FAMILY) : std::string();
}

struct TStandIn { const char* WindowsName; const char* Candidates[4]; };
// Metric-compatible faces for the Windows core fonts: a document measured
// with them breaks its lines where it did on Windows.
constexpr TStandIn kStandIns[] = {
    {"Times New Roman", {"Liberation Serif", "Tinos", "Nimbus Roman", nullptr}},
    {"Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", nullptr}},
    {"Courier New", {"Liberation Mono", "Cousine", "Nimbus Mono PS", nullptr}},
    {"Symbol", {"Standard Symbols PS", nullptr, nullptr, nullptr}},
    {"Calibri", {"Carlito", nullptr, nullptr, nullptr}},
    {"Cambria", {"Caladea", nullptr, nullptr, nullptr}},
};

constexpr const char* kSerifDefaults[] = {"Liberation Serif", "DejaVu Serif", "Nimbus Roman"};
constexpr const char* kSansDefaults[] = {"Liberation Sans", "DejaVu Sans", "Nimbus Sans"};
constexpr const char* kMonoDefaults[] = {"Liberation Mono", "DejaVu Sans Mono", "Nimbus Mono PS"};
constexpr const char* kSymbolDefaults[] = {"Standard Symbols PS"};

int FaceScore(const TCatalogFace& face, int weight, bool italic) {
    return std::abs(face.Weight - weight) + (face.Italic == italic ? 0 : 1000);
}

}  // namespace

bool SameFontName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool FontNameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool TCatalogFamily::Covers(int charSet) const {
    if (charSet == kDefaultCharSet) charSet = CharSetForCodePage(AnsiCodePage());
    return std::find(CharSets.begin(), CharSets.end(), charSet) != CharSets.end();
}

bool TCatalogFamily::IsSymbol() const { return CharSets.size() == 1 && CharSets[0] == kSymbolCharSet; }

// Fontconfig's answers for names the catalog lacks, asked once a name. The
// configuration stays loaded for them.
struct TFontCatalog::TSubstitution {
    TConfigPointer Config;
    // What fontconfig gives a name it knows nothing of, or knows only as
    // serif, sans-serif or monospaced: the font table's bits say as much.
    std::vector<std::string> DefaultFamilies;
    std::mutex Lock;
    std::map<std::string, const TCatalogFamily*> Answers;  // by lower-case name
};

TFontCatalog::~TFontCatalog() = default;

TFontCatalog::TFontCatalog(const std::string& configurationFile) : Substitution_(std::make_unique<TSubstitution>()) {
    Substitution_->Config = LoadConfiguration(configurationFile);
    FcConfig* const config = Substitution_->Config.get();
    std::unique_ptr<FcPattern, TPatternCloser> all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, TObjectSetCloser> objects(FcObjectSetBuild(
        FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_SCALABLE, FC_CHARSET, FC_FONTFORMAT, nullptr));
    std::unique_ptr<FcFontSet, TFontSetCloser> fonts(FcFontList(config, all.get(), objects.get()));
    std::map<std::string, TCatalogFamily, decltype(&FontNameLess)> byName(&FontNameLess);
    std::set<std::string> setsFromSfnt;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const std::string name = PatternString(font, FC_FAMILY);
        if (name.empty()) continue;
        TCatalogFamily& family = byName[name];
        if (family.Name.empty()) family.Name = name;
        TCatalogFace face;
        face.File = PatternString(font, FC_FILE);
        face.Index = PatternInt(font, FC_INDEX, 0);
        face.Weight = FcWeightToOpenType(PatternInt(font, FC_WEIGHT, FC_WEIGHT_REGULAR));
        face.Italic = PatternInt(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
        const std::string format = PatternString(font, FC_FONTFORMAT);
        face.Sfnt = format == "TrueType" || format == "CFF";
        FcBool scalable = FcTrue;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        family.Scalable = family.Scalable && scalable;
        family.FixedPitch = PatternInt(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
        // The sets come from an upright face, and from an OpenType or TrueType
        // file where the family has one: that is the file drawn and embedded, and
        // a Type 1 copy of a symbol font lists Unicode characters, not byte codes.
        FcCharSet* chars = nullptr;
        const bool upright = !face.Italic && face.Weight <= 500;
        const bool better = family.CharSets.empty() || (upright && (face.Sfnt || !setsFromSfnt.contains(name)));
        if (better && FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch) {
            family.CharSets = CoveredCharSets(chars);
            if (upright && face.Sfnt) setsFromSfnt.insert(name);
        }
        family.Faces.push_back(std::move(face));
    }
    for (auto& [name, family] : byName) {
        std::sort(family.Faces.begin(), family.Faces.end(), [](const TCatalogFace& a, const TCatalogFace& b) {
            return std::tuple(a.Italic, a.Weight, !a.Sfnt, a.File, a.Index) <
                   std::tuple(b.Italic, b.Weight, !b.Sfnt, b.File, b.Index);
        });
        Families_.push_back(std::move(family));
    }
    AddStandIns();
    for (const char* generic : {"", "sans-serif", "serif", "monospace"})
        Substitution_->DefaultFamilies.push_back(MatchedFamily(config, generic));
}

const TCatalogFamily* TFontCatalog::FindFamily(std::string_view name) const {
    const auto found = std::lower_bound(Families_.begin(), Families_.end(), name,
                                        [](const TCatalogFamily& f, std::string_view n) { return FontNameLess(f.Name, n); });
    return found != Families_.end() && SameFontName(found->Name, name) ? &*found : nullptr;
}

// The Windows core fonts appear under their own names, as families of the
// metric-compatible faces, unless they are installed themselves: documents
// then keep naming them, and their text breaks where it did on Windows.
void TFontCatalog::AddStandIns() {
    std::vector<TCatalogFamily> added;
    for (const auto& standIn : kStandIns) {
        if (FindFamily(standIn.WindowsName)) continue;
        for (const char* candidate : standIn.Candidates)
            if (const TCatalogFamily* family = candidate ? FindFamily(candidate) : nullptr) {
                added.push_back(*family);
                added.back().Name = standIn.WindowsName;
                break;
            }
    }
    Families_.insert(Families_.end(), added.begin(), added.end());
    std::sort(Families_.begin(), Families_.end(),
              [](const TCatalogFamily& a, const TCatalogFamily& b) { return FontNameLess(a.Name, b.Name); });
}

const TCatalogFamily* TFontCatalog::SubstituteFamily(std::string_view name) const {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    TSubstitution& substitution = *Substitution_;
    std::lock_guard guard(substitution.Lock);
    const auto known = substitution.Answers.find(key);
    if (known != substitution.Answers.end()) return known->second;
    const std::string matched = MatchedFamily(substitution.Config.get(), std::string(name));
    const bool isDefault = std::any_of(substitution.DefaultFamilies.begin(), substitution.DefaultFamilies.end(),
                                       [&](const std::string& family) { return SameFontName(matched, family); });
    const TCatalogFamily* family = matched.empty() || isDefault ? nullptr : FindFamily(matched);
    substitution.Answers.emplace(std::move(key), family);
    return family;
}

const TCatalogFamily* TFontCatalog::DefaultFamily(int charSet, int pitchAndFamily) const {
    const auto firstOf = [&](auto& names) -> const TCatalogFamily* {
        for (const char* name : names)
            if (const TCatalogFamily* family = FindFamily(name); family && family->Covers(charSet)) return family;
        return nullptr;
    };
    const TCatalogFamily* family = nullptr;
    if (charSet == kSymbolCharSet) family = firstOf(kSymbolDefaults);
    else if ((pitchAndFamily & 3) == kFixedPitch || (pitchAndFamily & 0xF0) == kFamilyModern) family = firstOf(kMonoDefaults);
    else if ((pitchAndFamily & 0xF0) == kFamilyRoman) family = firstOf(kSerifDefaults);
    else family = firstOf(kSansDefaults);
    if (!family) family = firstOf(kSansDefaults);
    if (family) return family;
    for (const auto& candidate : Families_)
        if (candidate.Covers(charSet)) return &candidate;
    if (Families_.empty()) throw EGeneralError("No fonts are installed - TFontCatalog.DefaultFamily");
    return &Families_.front();
}

TResolvedFace TFontCatalog::Resolve(std::string_view name, int charSet, int pitchAndFamily, int weight, bool italic) const {
    TResolvedFace result;
    result.Family = FindFamily(name);
    // Fontconfig's rules know what a name stands for ("Courier" is a
    // monospaced face); the family and pitch bits only guess. A symbol face
    // stands in only for symbols, and only a symbol face does.
    if (!result.Family && !name.empty()) {
        const TCatalogFamily* substitute = SubstituteFamily(name);
        if (substitute && substitute->IsSymbol() == (charSet == kSymbolCharSet)) result.Family = substitute;
    }
    if (!result.Family) result.Family = DefaultFamily(charSet, pitchAndFamily);
    result.ReadBackName = result.Family->Name;
    // A face asked for in a set it cannot write is replaced by one that can,
    // as the name read back then shows; the default and symbol sets accept any face.
    const bool needsSet = charSet != kAnsiCharSet && charSet != kDefaultCharSet && charSet != kSymbolCharSet;
    if (needsSet && !result.Family->Covers(charSet)) {
        result.Family = DefaultFamily(charSet, pitchAndFamily);
        result.ReadBackName = result.Family->Name;
    }
    result.Face = &*std::min_element(result.Family->Faces.begin(), result.Family->Faces.end(),
                                     [&](const TCatalogFace& a, const TCatalogFace& b) {
                                         return FaceScore(a, weight, italic) < FaceScore(b, weight, italic);
                                     });
    return result;
}
