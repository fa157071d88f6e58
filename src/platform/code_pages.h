#pragma once
// Text bytes of a run are in the code page of the run's font character set.
// This is the one place where bytes meet Unicode: layout, drawing, the
// clipboard and the file formats all decode and encode through it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Character sets as fonts and documents name them.
inline constexpr int kAnsiCharSet = 0;
inline constexpr int kDefaultCharSet = 1;
inline constexpr int kSymbolCharSet = 2;
inline constexpr int kShiftJisCharSet = 128;
inline constexpr int kHangulCharSet = 129;
inline constexpr int kGb2312CharSet = 134;
inline constexpr int kChineseBig5CharSet = 136;
inline constexpr int kGreekCharSet = 161;
inline constexpr int kTurkishCharSet = 162;
inline constexpr int kVietnameseCharSet = 163;
inline constexpr int kHebrewCharSet = 177;
inline constexpr int kArabicCharSet = 178;
inline constexpr int kBalticCharSet = 186;
inline constexpr int kRussianCharSet = 204;
inline constexpr int kThaiCharSet = 222;
inline constexpr int kEastEuropeCharSet = 238;
inline constexpr int kOemCharSet = 255;

// The symbol set has no code page of its own; this number stands for it.
inline constexpr int kSymbolCodePage = 42;

// The code page of a character set (1 is the program's ANSI code page, 255 its
// OEM code page; unknown sets fall back to the ANSI one).
int CodePageForCharSet(int charSet);
// The character set of a code page; kDefaultCharSet for one no set names.
int CharSetForCodePage(int codePage);
// True for the code pages in which a character may take two bytes.
bool IsMultiByteCodePage(int codePage);

// The program's "system" ANSI code page, OEM code page and default language.
// They default from the user's locale (1252, 437 and English (United States)
// where nothing better is known) and may be set by the options or by tests.
// The OEM code page, unless set, is the one Windows pairs with the ANSI code
// page and the language.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);
int OemCodePage();
void SetOemCodePage(int codePage);  // 0: the pair of the ANSI code page again
std::string DefaultLanguage();                 // BCP 47 tag, "en-US"
void SetDefaultLanguage(const std::string& tag);
std::string DefaultLanguageName();             // "English (United States)"
std::uint16_t DefaultLanguageId();             // Windows language identifier, 1033 for en-US
// The code page a locale's language writes in, as Windows chooses it.
int AnsiCodePageForLocale(std::string_view localeId);
// The DOS code page Windows pairs with an ANSI code page: 866 for 1251, 852 for
// 1250, ...; for 1252, 437 in US English and 850 elsewhere.
int OemCodePageFor(int ansiCodePage, std::string_view languageTag);
// The ICU locale of a POSIX locale name as LC_ALL, LC_CTYPE or LANG hold it:
// "ru_RU.UTF-8" is "ru_RU", "sr_RS@latin" is "sr_Latn_RS", "C" is "en_US".
std::string LocaleIdOfPosixName(std::string_view name);

// One byte of a single-byte code page per entry; U+FFFD where the byte has
// no character (and for the lead bytes of a multi-byte code page).
using TCodePageTable = std::array<char32_t, 256>;
const TCodePageTable& DecodeTable(int codePage);

char32_t DecodeByte(std::uint8_t byte, int charSet);
// Whole strings, multi-byte code pages included; the result is UTF-8.
std::string DecodeToUtf8(std::string_view bytes, int charSet);
std::u32string DecodeToUtf32(std::string_view bytes, int charSet);
// Characters the code page cannot hold become `replacement`.
std::string EncodeFromUtf8(std::string_view utf8, int charSet, char replacement = '?');
// The byte of one character in a single-byte set; false when it has none.
bool EncodeChar(char32_t ch, int charSet, std::uint8_t& byte);

// A printable byte (never a control byte) of a single-byte set for `ch`: in
// `charSet` when that set holds the character, else in the first of the common
// sets (Central European, Cyrillic, Greek, Turkish, Baltic, Hebrew, Arabic,
// Thai) that does; nothing when none holds it (CJK ideographs, most symbols).
struct TCharSetByte {
    int CharSet;
    std::uint8_t Byte;
};
std::optional<TCharSetByte> FindCharSetByte(char32_t ch, int charSet);

// The Symbol font's own encoding puts Greek letters and mathematical signs at
// Latin byte codes. The byte of a character there (false when the font lacks
// it) and the character of a byte (U+FFFD for none).
bool EncodeSymbolFontChar(char32_t ch, std::uint8_t& byte);
char32_t DecodeSymbolFontByte(std::uint8_t byte);
