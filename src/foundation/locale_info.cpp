/*
 * Answers questions about a Windows language identifier by passing it through ICU and two fixed
 * tables. The identifier becomes a locale name, the name gives a language and script, these pick a
 * code page, and the code page picks the character set or the table of alphanumeric bytes. An
 * empty name or a code page of 0 means no answer at that step; some callers then fall back to the
 * system's code page, which itself falls back to 1252.
 */
#include "foundation/locale_info.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <array>
#include <map>
#include <memory>

namespace {
// One rule of the language lookup; the first row that fits wins, so a row with "" as script must
// not stand before script-specific rows of the same language.
struct TLanguageCodePage {
    const char* Language;
    const char* Script;  // "" for any script
    int CodePage;
};

// The code page Windows gives each language; languages it serves only in Unicode are absent.
constexpr TLanguageCodePage kLanguageCodePages[] = {
    {"cs", "", 1250}, {"hu", "", 1250}, {"pl", "", 1250}, {"ro", "", 1250}, {"hr", "", 1250},
    {"sk", "", 1250}, {"sl", "", 1250}, {"sq", "", 1250}, {"bs", "Latn", 1250}, {"sr", "Latn", 1250},
    {"ru", "", 1251}, {"uk", "", 1251}, {"be", "", 1251}, {"bg", "", 1251}, {"mk", "", 1251},
    {"kk", "", 1251}, {"ky", "", 1251}, {"tt", "", 1251}, {"ba", "", 1251}, {"tg", "", 1251},
    {"mn", "Cyrl", 1251}, {"sr", "Cyrl", 1251}, {"bs", "Cyrl", 1251}, {"uz", "Cyrl", 1251},
    {"az", "Cyrl", 1251},
    {"en", "", 1252}, {"fr", "", 1252}, {"de", "", 1252}, {"es", "", 1252}, {"it", "", 1252},
    {"nl", "", 1252}, {"pt", "", 1252}, {"sv", "", 1252}, {"da", "", 1252}, {"nb", "", 1252},
    {"nn", "", 1252}, {"no", "", 1252}, {"fi", "", 1252}, {"is", "", 1252}, {"ca", "", 1252},
    {"eu", "", 1252}, {"gl", "", 1252}, {"af", "", 1252}, {"id", "", 1252}, {"ms", "", 1252},
    {"sw", "", 1252}, {"fo", "", 1252}, {"ga", "", 1252}, {"cy", "", 1252}, {"lb", "", 1252},
    {"el", "", 1253}, {"tr", "", 1254}, {"az", "Latn", 1254}, {"uz", "Latn", 1254},
    {"he", "", 1255}, {"ar", "", 1256}, {"fa", "", 1256}, {"ur", "", 1256},
    {"et", "", 1257}, {"lv", "", 1257}, {"lt", "", 1257}, {"vi", "", 1258}, {"th", "", 874},
    {"ja", "", 932}, {"zh", "Hans", 936}, {"ko", "", 949}, {"zh", "Hant", 950},
};

struct TCodePageCharset {
    int CodePage;
    int Charset;
};

// Every code page named in kLanguageCodePages has a row here; a page added there without one would
// get kDefaultCharset.
constexpr TCodePageCharset kCodePageCharsets[] = {
    {1252, 0}, {1250, 238}, {1251, 204}, {1253, 161}, {1254, 162}, {1255, 177}, {1256, 178},
    {1257, 186}, {1258, 163}, {874, 222}, {932, 128}, {936, 134}, {949, 129}, {950, 136},
};

// Fills in the script and region a locale leaves out, then lets part cut one piece from the
// result: "zh_TW" becomes "zh_Hant_TW", whose script "Hant" leads to code page 950. An ICU failure
// gives an empty string.
std::string LikelySubtag(const std::string& locale, int32_t (*part)(const char*, char*, int32_t, UErrorCode*)) {
    UErrorCode status = U_ZERO_ERROR;
    std::array<char, ULOC_FULLNAME_CAPACITY> full{};
    uloc_addLikelySubtags(locale.c_str(), full.data(), static_cast<int32_t>(full.size()), &status);
    if (U_FAILURE(status)) return "";
    std::array<char, ULOC_FULLNAME_CAPACITY> found{};
    part(full.data(), found.data(), static_cast<int32_t>(found.size()), &status);
    return U_SUCCESS(status) ? std::string(found.data()) : std::string();
}

std::string ToWindows1252(const UChar* text, int32_t length) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("windows-1252", &status), ucnv_close);
    if (U_FAILURE(status)) return "";
    // LanguageName passes at most 256 UTF-16 units and this page takes one byte per character, so
    // 512 bytes are enough.
    std::array<char, 512> bytes{};
    int32_t size = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()), text, length, &status);
    return U_SUCCESS(status) ? std::string(bytes.data(), static_cast<std::size_t>(size)) : std::string();
}

// Which bytes of a code page are letters or digits, worked out once per code page.
const std::array<bool, 256>& AlphaNumericBytes(int codePage) {
    static std::map<int, std::array<bool, 256>> tables;
    // A new array starts all false. It stays cached even when the converter cannot be opened, so
    // such a page then has no alphanumeric bytes.
    auto [entry, added] = tables.try_emplace(codePage);
    if (!added) return entry->second;
    UErrorCode status = U_ZERO_ERROR;
    std::string name = "windows-" + std::to_string(codePage);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(name.c_str(), &status), ucnv_close);
    if (U_FAILURE(status)) return entry->second;
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        std::array<UChar, 4> text{};
        // ICU calls do nothing when handed a failed status, so an error on one byte must not carry
        // over to the next.
        status = U_ZERO_ERROR;
        int32_t length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), &byte, 1, &status);
        // Unassigned bytes come back as a replacement character and do not count; nor does a lone
        // lead byte of a double-byte page, which is no whole character.
        entry->second[static_cast<std::size_t>(b)] = U_SUCCESS(status) && length == 1 && text[0] != 0xFFFD && text[0] != 0x1A &&
                                                     u_isalnum(text[0]);
    }
    return entry->second;
}
}  // namespace

std::string LocaleNameForId(TLocaleId id) {
    UErrorCode status = U_ZERO_ERROR;
    std::array<char, ULOC_FULLNAME_CAPACITY> name{};
    uloc_getLocaleForLCID(id, name.data(), static_cast<int32_t>(name.size()), &status);
    // ICU answers an unknown sublanguage with its primary language; only an exact match counts.
    if (id == 0 || U_FAILURE(status) || name[0] == 0 || uloc_getLCID(name.data()) != id) return "";
    return name.data();
}

TLocaleId SystemLocaleId() { return uloc_getLCID(uloc_getDefault()); }

int LocaleAnsiCodePage(TLocaleId id) {
    std::string locale = LocaleNameForId(id);
    if (locale.empty()) return 0;
    std::string language = LikelySubtag(locale, uloc_getLanguage);
    std::string script = LikelySubtag(locale, uloc_getScript);
    for (const TLanguageCodePage& entry : kLanguageCodePages)
        if (language == entry.Language && (entry.Script[0] == 0 || script == entry.Script)) return entry.CodePage;
    return 0;
}

int SystemAnsiCodePage() {
    // A locale without a Windows identifier yields id 0, which names no locale, and so ends at
    // 1252.
    int codePage = LocaleAnsiCodePage(SystemLocaleId());
    return codePage != 0 ? codePage : 1252;
}

int LocaleCharset(TLocaleId id, bool fallback) {
    int codePage = LocaleAnsiCodePage(id);
    // Without the fallback, 0 matches no row below and the result is kDefaultCharset.
    if (codePage == 0 && fallback) codePage = SystemAnsiCodePage();
    for (const TCodePageCharset& entry : kCodePageCharsets)
        if (entry.CodePage == codePage) return entry.Charset;
    return kDefaultCharset;
}

std::string LanguageName(TLocaleId id) {
    std::string locale = LocaleNameForId(id);
    if (locale.empty()) return "";
    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 256> name{};
    int32_t length = uloc_getDisplayName(locale.c_str(), "en", name.data(), static_cast<int32_t>(name.size()), &status);
    return U_SUCCESS(status) ? ToWindows1252(name.data(), length) : "";
}

bool IsAlphaNumericInLocale(TLocaleId id, std::uint8_t byte) {
    int codePage = LocaleAnsiCodePage(id);
    // The same byte can differ by language: 0xD7 is a multiplication sign in 1252 but a letter in
    // 1251.
    return AlphaNumericBytes(codePage != 0 ? codePage : SystemAnsiCodePage())[byte];
}
