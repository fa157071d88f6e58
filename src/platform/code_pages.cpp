/*
 * Maps between document bytes and Unicode in two steps: a character set is resolved to a code
 * page, and the code page to a 256-entry table built with ICU on first use. Encoding single
 * characters uses a reverse map derived from the same table, so both directions agree. Whole
 * strings in multi-byte code pages bypass the tables and go through a converter opened for the
 * call. The ANSI and OEM code pages and the default language are process-wide settings that come
 * from the user's locale until they are set, and character sets 1 and 255 change their meaning
 * with them.
 */
#include "platform/code_pages.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/errors.h"

namespace {

struct TCharSetCodePage { int CharSet; int CodePage; };
// Searched in both directions, so each set and each code page stands here once. The default and
// OEM sets are absent because their code pages depend on the settings.
constexpr TCharSetCodePage kCharSetCodePages[] = {
    {kAnsiCharSet, 1252},       {kRussianCharSet, 1251},  {kEastEuropeCharSet, 1250},
    {kGreekCharSet, 1253},      {kTurkishCharSet, 1254},  {kHebrewCharSet, 1255},
    {kArabicCharSet, 1256},     {kBalticCharSet, 1257},   {kVietnameseCharSet, 1258},
    {kThaiCharSet, 874},        {kShiftJisCharSet, 932},  {kHangulCharSet, 949},
    {kGb2312CharSet, 936},      {kChineseBig5CharSet, 950},
    {kSymbolCharSet, kSymbolCodePage},
};

// Marks a byte without a character. ReverseTable leaves such entries out, so U+FFFD itself never
// encodes to a byte.
constexpr char32_t kNoChar = 0xFFFD;

// The order is the order of preference: FindCharSetByte takes the first set that holds the
// character. All of them are single-byte sets, as EncodeChar needs.
constexpr int kFallbackCharSets[] = {kEastEuropeCharSet, kRussianCharSet, kGreekCharSet, kTurkishCharSet,
                                     kBalticCharSet,     kHebrewCharSet,  kArabicCharSet, kThaiCharSet};

struct TConverterCloser { void operator()(UConverter* c) const { ucnv_close(c); } };
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

bool IsDosCodePage(int codePage) {
    constexpr int kDos[] = {437, 720, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, 865, 866, 869};
    return std::find(std::begin(kDos), std::end(kDos), codePage) != std::end(kDos);
}

// Code page 866 becomes "ibm-866" and 1251 becomes "windows-1251". A DOS page missing from
// IsDosCodePage would be asked for under the wrong prefix.
std::string IcuName(int codePage) {
    return (IsDosCodePage(codePage) ? "ibm-" : "windows-") + std::to_string(codePage);
}

TConverter OpenConverter(int codePage) {
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(IcuName(codePage).c_str(), &status));
    // ICU warnings do not count as failures here. The exception is also how the setters refuse a
    // code page, through DecodeTable.
    if (U_FAILURE(status) || !converter)
        throw EGeneralError("Code page " + std::to_string(codePage) + " is not supported - OpenConverter");
    return converter;
}

// Windows gives the five holes of 1252 their C1 controls, so such bytes
// survive a round trip through Unicode.
bool IsWindows1252Hole(std::uint8_t byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

char32_t DecodeOneByte(UConverter* converter, std::uint8_t byte) {
    ucnv_reset(converter);
    UErrorCode status = U_ZERO_ERROR;
    // With the stop callback a byte without a mapping is an error instead of a substitute
    // character. A lone lead byte of a multi-byte page fails as well, being an incomplete
    // character, and both end as kNoChar.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    UChar out[4];
    const char source = static_cast<char>(byte);
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter, out, 4, &source, 1, &status);
    if (U_FAILURE(status) || n != 1) return kNoChar;
    return out[0];
}

TCodePageTable BuildSymbolTable() {
    TCodePageTable table{};
    // Control bytes stay themselves and the rest move to the private use area, so 0x41 becomes
    // U+F041 and cannot be mistaken for a Latin A.
    for (int b = 0; b < 256; ++b) table[b] = b < 0x20 ? char32_t(b) : char32_t(0xF000 + b);
    return table;
}

TCodePageTable BuildTable(int codePage) {
    if (codePage == kSymbolCodePage) return BuildSymbolTable();
    TConverter converter = OpenConverter(codePage);
    TCodePageTable table{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        table[b] = codePage == 1252 && IsWindows1252Hole(byte) ? char32_t(b)
                                                                : DecodeOneByte(converter.get(), byte);
    }
    return table;
}

// One lock guards both maps. Entries are added but never replaced or removed, which lets callers
// keep a reference to a table after the lock is released.
struct TCodePageCache {
    std::mutex Lock;
    std::map<int, std::unique_ptr<TCodePageTable>> Tables;
    std::map<int, std::unique_ptr<std::unordered_map<char32_t, std::uint8_t>>> Reverse;
};

TCodePageCache& Cache() {
    static TCodePageCache cache;
    return cache;
}

const std::unordered_map<char32_t, std::uint8_t>& ReverseTable(int codePage) {
    // Fetched before the lock is taken: DecodeTable locks the same mutex, which is not recursive,
    // so calling it under the guard would deadlock.
    const TCodePageTable& table = DecodeTable(codePage);
    TCodePageCache& cache = Cache();
    std::lock_guard guard(cache.Lock);
    auto& slot = cache.Reverse[codePage];
    if (!slot) {
        slot = std::make_unique<std::unordered_map<char32_t, std::uint8_t>>();
        // Counting down lets the lowest byte win when several bytes decode to the same character,
        // because the later assignment overwrites the earlier one.
        for (int b = 255; b >= 0; --b)
            if (table[b] != kNoChar) (*slot)[table[b]] = static_cast<std::uint8_t>(b);
    }
    return *slot;
}

// An empty field means "not set". CodePage and Language are filled on first use, while an empty
// OemCodePage stays empty and is derived anew on each request.
struct TLanguageSettings {
    std::optional<int> CodePage;
    std::optional<int> OemCodePage;
    std::optional<std::string> Language;
};

TLanguageSettings& Settings() {
    static TLanguageSettings settings;
    return settings;
}

// The user's locale as the environment names it, whether or not the C library has it
// installed (a missing one would make setlocale fall back to "C").
std::string UserLocaleId() {
    // This is the POSIX order of precedence, and a variable set to an empty string counts as
    // unset. ICU's own default is asked only when none of the three has a value.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != 0) return LocaleIdOfPosixName(value);
    }
    std::string id = uloc_getDefault();
    if (id.empty() || id == "c" || id == "C" || id == "en_US_POSIX") return "en_US";
    return id;
}

std::string ToTag(const std::string& localeId) {
    char tag[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    // Strict conversion makes an ill-formed locale fail, and so become "en-US", instead of
    // yielding a tag with parts silently dropped.
    uloc_toLanguageTag(localeId.c_str(), tag, sizeof tag, true, &status);
    return U_FAILURE(status) ? std::string("en-US") : std::string(tag);
}

std::string FromTag(const std::string& tag) {
    char id[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), id, sizeof id, nullptr, &status);
    return U_FAILURE(status) ? std::string("en_US") : std::string(id);
}

}  // namespace

// The OEM set is resolved first because the table does not list it. Set 0 is fixed at 1252,
// whereas set 1 and unknown sets follow the program's ANSI code page.
int CodePageForCharSet(int charSet) {
    if (charSet == kOemCharSet) return OemCodePage();
    for (const auto& entry : kCharSetCodePages)
        if (entry.CharSet == charSet) return entry.CodePage;
    return AnsiCodePage();
}

int CharSetForCodePage(int codePage) {
    // A DOS page can be named only while it is the current OEM page: 866 gives kOemCharSet when
    // OemCodePage() is 866 and kDefaultCharSet otherwise.
    if (IsDosCodePage(codePage)) return codePage == OemCodePage() ? kOemCharSet : kDefaultCharSet;
    for (const auto& entry : kCharSetCodePages)
        if (entry.CodePage == codePage) return entry.CharSet;
    return kDefaultCharSet;
}

bool IsMultiByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

int AnsiCodePageForLocale(std::string_view localeId) {
    const std::string id(localeId);
    char language[ULOC_LANG_CAPACITY] = {};
    char country[ULOC_COUNTRY_CAPACITY] = {};
    char script[ULOC_SCRIPT_CAPACITY] = {};
    // The three calls share one status, and ICU does nothing once it holds a failure. The buffers
    // start zeroed, so a part that was not read is an empty string, and an empty language ends at
    // 1252.
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(id.c_str(), language, sizeof language, &status);
    uloc_getCountry(id.c_str(), country, sizeof country, &status);
    uloc_getScript(id.c_str(), script, sizeof script, &status);
    const std::string lang = language, region = country, scr = script;
    static const std::map<std::string, int> byLanguage = {
        {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"kk", 1251},
        {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
        {"ro", 1250}, {"sq", 1250}, {"bs", 1250}, {"el", 1253}, {"tr", 1254}, {"az", 1254},
        {"he", 1255}, {"iw", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257},
        {"lv", 1257}, {"lt", 1257}, {"vi", 1258}, {"th", 874}, {"ja", 932}, {"ko", 949},
    };
    // Chinese and Serbian are decided before the map because the language alone is not enough:
    // "zh_TW" gives 950 and "zh_CN" 936, "sr_Latn_RS" gives 1250 and "sr_RS" 1251.
    if (lang == "zh") return region == "TW" || region == "HK" || region == "MO" || scr == "Hant" ? 950 : 936;
    if (lang == "sr") return scr == "Latn" ? 1250 : 1251;
    const auto found = byLanguage.find(lang);
    return found == byLanguage.end() ? 1252 : found->second;
}

int AnsiCodePage() {
    TLanguageSettings& settings = Settings();
    // The locale is read once; later changes to the environment have no effect on the stored
    // value.
    if (!settings.CodePage) settings.CodePage = AnsiCodePageForLocale(UserLocaleId());
    return *settings.CodePage;
}

void SetAnsiCodePage(int codePage) {
    // Checked before the assignment, so a refused code page leaves the former setting in place.
    // The symbol page needs no check, as its table is built without ICU.
    if (codePage != kSymbolCodePage) DecodeTable(codePage);  // refuses what ICU cannot convert
    Settings().CodePage = codePage;
}

int OemCodePage() {
    const TLanguageSettings& settings = Settings();
    // The derived value is not stored, so it follows later changes of the ANSI code page or
    // language: after SetAnsiCodePage(1251) it is 866.
    return settings.OemCodePage ? *settings.OemCodePage : OemCodePageFor(AnsiCodePage(), DefaultLanguage());
}

void SetOemCodePage(int codePage) {
    if (codePage == 0) {
        Settings().OemCodePage.reset();
        return;
    }
    DecodeTable(codePage);  // refuses what ICU cannot convert
    Settings().OemCodePage = codePage;
}

int OemCodePageFor(int ansiCodePage, std::string_view languageTag) {
    switch (ansiCodePage) {
        case 1250: return 852;
        case 1251: return 866;
        case 1253: return 737;
        case 1254: return 857;
        case 1255: return 862;
        case 1256: return 720;
        case 1257: return 775;
        // The tag is compared exactly, so "en-GB" gives 850. SetDefaultLanguage normalizes the
        // spelling that DefaultLanguage passes in here.
        case 1252: return languageTag == "en-US" ? 437 : 850;
        // These pages serve as their own OEM code page.
        case 874:
        case 932:
        case 936:
        case 949:
        case 950:
        case 1258: return ansiCodePage;
        default: return 437;
    }
}

std::string LocaleIdOfPosixName(std::string_view name) {
    const std::size_t at = name.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : name.substr(at + 1);
    // The name ends at the encoding or the modifier, whichever comes first. A missing mark is
    // npos, the largest value, so min ignores it: "sr_RS.UTF-8@latin" is cut at 5 and leaves
    // "sr_RS".
    std::string_view base = name.substr(0, std::min(name.find('.'), at));
    if (base.empty() || base == "C" || base == "POSIX") return "en_US";
    const std::size_t underscore = base.find('_');
    const std::string language(base.substr(0, underscore));
    const std::string region(underscore == std::string_view::npos ? std::string_view() : base.substr(underscore + 1));
    // Other modifiers, such as "euro", say nothing about the script and are dropped. ICU expects
    // the script between language and region, hence the order in which the id is put together
    // below.
    const std::string script = modifier == "latin" ? "Latn" : modifier == "cyrillic" ? "Cyrl" : "";
    std::string id = language;
    if (!script.empty()) id += "_" + script;
    if (!region.empty()) id += "_" + region;
    return id;
}

std::string DefaultLanguage() {
    TLanguageSettings& settings = Settings();
    if (!settings.Language) settings.Language = ToTag(UserLocaleId());
    return *settings.Language;
}

// The trip through an ICU locale brings the tag to its standard spelling, so "EN-us" is stored as
// "en-US".
void SetDefaultLanguage(const std::string& tag) { Settings().Language = ToTag(FromTag(tag)); }

std::string DefaultLanguageName() {
    icu::UnicodeString name;
    icu::Locale(FromTag(DefaultLanguage()).c_str()).getDisplayName(icu::Locale::getEnglish(), name);
    std::string result;
    name.toUTF8String(result);
    return result;
}

std::uint16_t DefaultLanguageId() {
    const std::uint32_t lcid = uloc_getLCID(FromTag(DefaultLanguage()).c_str());
    // The low 16 bits are the language identifier; the bits above them, which hold the sort order,
    // are cut off. ICU returns 0 for a locale it has no number for, and US English stands in.
    return static_cast<std::uint16_t>(lcid == 0 ? 1033 : lcid & 0xFFFF);
}

const TCodePageTable& DecodeTable(int codePage) {
    TCodePageCache& cache = Cache();
    std::lock_guard guard(cache.Lock);
    auto& slot = cache.Tables[codePage];
    // Built under the lock, so two threads cannot build the same table. If BuildTable throws, the
    // slot stays empty and the next call tries again.
    if (!slot) slot = std::make_unique<TCodePageTable>(BuildTable(codePage));
    return *slot;
}

char32_t DecodeByte(std::uint8_t byte, int charSet) {
    return DecodeTable(CodePageForCharSet(charSet))[byte];
}

std::u32string DecodeToUtf32(std::string_view bytes, int charSet) {
    const int codePage = CodePageForCharSet(charSet);
    if (!IsMultiByteCodePage(codePage)) {
        const TCodePageTable& table = DecodeTable(codePage);
        std::u32string result;
        result.reserve(bytes.size());
        // Each byte gives exactly one character, U+FFFD included, so positions in the result match
        // positions in the bytes. The cast keeps bytes from 0x80 up from becoming negative indexes
        // where char is signed.
        for (const char c : bytes) result.push_back(table[static_cast<std::uint8_t>(c)]);
        return result;
    }
    TConverter converter = OpenConverter(codePage);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), status);
    std::u32string result;
    // Steps by whole code points, so a surrogate pair becomes one element. Positions do not match
    // the bytes on this path.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) result.push_back(static_cast<char32_t>(text.char32At(i)));
    return result;
}

std::string DecodeToUtf8(std::string_view bytes, int charSet) {
    // Going through UTF-32 gives both functions the same tables, with the symbol set and the 1252
    // holes treated alike.
    const std::u32string chars = DecodeToUtf32(bytes, charSet);
    icu::UnicodeString text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(chars.data()),
                                                            static_cast<int32_t>(chars.size()));
    std::string result;
    text.toUTF8String(result);
    return result;
}

bool EncodeChar(char32_t ch, int charSet, std::uint8_t& byte) {
    const int codePage = CodePageForCharSet(charSet);
    // In the symbol set a character below 0x100 is taken as the byte itself, and the private use
    // form is found in the reverse map: U+0041 and U+F041 both give 0x41.
    if (codePage == kSymbolCodePage && ch < 0x100) {
        byte = static_cast<std::uint8_t>(ch);
        return true;
    }
    const auto& reverse = ReverseTable(codePage);
    const auto found = reverse.find(ch);
    // Also the result for two-byte characters of a multi-byte page, whose table holds single bytes
    // only. The output byte is left untouched.
    if (found == reverse.end()) return false;
    byte = found->second;
    return true;
}

std::optional<TCharSetByte> FindCharSetByte(char32_t ch, int charSet) {
    std::uint8_t byte = 0;
    // For U+0416 asked in set 0, 1252 and then 1250 have no byte, and the Russian set answers with
    // 0xC6.
    if (EncodeChar(ch, charSet, byte) && byte >= 32) return TCharSetByte{charSet, byte};
    for (const int fallback : kFallbackCharSets)
        if (EncodeChar(ch, fallback, byte) && byte >= 32) return TCharSetByte{fallback, byte};
    return std::nullopt;
}

std::string EncodeFromUtf8(std::string_view utf8, int charSet, char replacement) {
    const int codePage = CodePageForCharSet(charSet);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string result;
    if (!IsMultiByteCodePage(codePage)) {
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
            std::uint8_t byte = 0;
            // One replacement is written per code point, so a character outside the basic plane
            // gives one mark, not two.
            result.push_back(EncodeChar(static_cast<char32_t>(text.char32At(i)), charSet, byte) ? static_cast<char>(byte) : replacement);
        }
        return result;
    }
    TConverter converter = OpenConverter(codePage);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), &replacement, 1, &status);
    // Four bytes per UTF-16 unit is more than these pages need, and the extra four keep the buffer
    // non-empty for empty text.
    std::vector<char> buffer(static_cast<std::size_t>(text.length()) * 4 + 4);
    // Cleared because ICU functions return at once when handed a failure, so a refused substitute
    // character would otherwise stop the conversion.
    status = U_ZERO_ERROR;
    const int32_t n = text.extract(buffer.data(), static_cast<int32_t>(buffer.size()), converter.get(), status);
    if (U_FAILURE(status)) throw EGeneralError("Text cannot be converted to code page " + std::to_string(codePage) + " - EncodeFromUtf8");
    result.assign(buffer.data(), static_cast<std::size_t>(n));
    return result;
}
