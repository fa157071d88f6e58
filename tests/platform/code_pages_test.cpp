/*
 * Checks the mapping between Windows character sets, code pages, languages and locale names, and
 * the conversion of bytes and strings through them. Most cases sit in tables that a test loops
 * over, printing the row's key on failure. The ANSI code page, default language and OEM code page
 * are settings that outlast a test, so the fixture puts the first two back to 1252 and US English
 * before each one.
 */
#include "platform/code_pages.h"

#include <gtest/gtest.h>

namespace {

class CodePages : public ::testing::Test {
protected:
    void SetUp() override {
        SetAnsiCodePage(1252);
        SetDefaultLanguage("en-US");
    }
};

struct CharSetCase { int charSet; int codePage; };
// Set 1 (default) and set 255 (OEM) have no fixed page: their 1252 and 437 hold because SetUp
// chose 1252 and en-US.
constexpr CharSetCase kCharSets[] = {
    {0, 1252}, {1, 1252}, {2, kSymbolCodePage}, {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254},
    {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}, {222, 874}, {128, 932}, {129, 949},
    {134, 936}, {136, 950}, {255, 437}, {77, 1252},
};

TEST_F(CodePages, CharSetToCodePage) {
    for (auto [charSet, codePage] : kCharSets) EXPECT_EQ(CodePageForCharSet(charSet), codePage) << charSet;
}

TEST_F(CodePages, DefaultSetFollowsTheProgramsAnsiCodePage) {
    // Only the default set may move with this setting. Byte 0xC0 then reads as Cyrillic A through
    // 1251, while the ANSI set stays on 1252 and still gives A with grave.
    SetAnsiCodePage(1251);
    EXPECT_EQ(CodePageForCharSet(kDefaultCharSet), 1251);
    EXPECT_EQ(CodePageForCharSet(kAnsiCharSet), 1252);
    EXPECT_EQ(DecodeByte(0xC0, kDefaultCharSet), U'\u0410');
    EXPECT_EQ(DecodeByte(0xC0, kAnsiCharSet), U'\u00C0');
}

TEST_F(CodePages, CodePageToCharSet) {
    EXPECT_EQ(CharSetForCodePage(1251), 204);
    EXPECT_EQ(CharSetForCodePage(1252), 0);
    // 65001 is UTF-8, which has no character set of its own, so the default set stands in.
    EXPECT_EQ(CharSetForCodePage(65001), kDefaultCharSet);
}

struct ByteCase { int charSet; std::uint8_t byte; char32_t ch; };
// The edge rows: 0x81 is unassigned in 1252 and passes through as the control character U+0081.
// Symbol bytes land in the private use area at 0xF000 plus the byte, so 0xB7 gives U+F0B7. In
// Shift-JIS 0x82 is the first half of a two-byte character, so alone it decodes to U+FFFD.
constexpr ByteCase kBytes[] = {
    {0, 0x41, U'A'},         {0, 0x80, U'\u20AC'},    {0, 0x96, U'\u2013'},    {0, 0x97, U'\u2014'},
    {0, 0xB6, U'\u00B6'},    {0, 0x81, U'\u0081'},    {0, 0x9F, U'\u0178'},    {204, 0xE0, U'\u0430'},
    {204, 0xA8, U'\u0401'},  {238, 0x8A, U'\u0160'},  {161, 0xC1, U'\u0391'},  {162, 0xDD, U'\u0130'},
    {177, 0xE0, U'\u05D0'},  {178, 0xC7, U'\u0627'},  {186, 0xC0, U'\u0104'},  {222, 0xA1, U'\u0E01'},
    {255, 0xC4, U'\u2500'},  {255, 0x82, U'\u00E9'},  {2, 0xB7, U'\uF0B7'},    {2, 0x41, U'\uF041'},
    {128, 0x41, U'A'},       {128, 0x82, U'\uFFFD'},
};

TEST_F(CodePages, DecodeByte) {
    for (auto [charSet, byte, ch] : kBytes)
        EXPECT_EQ(static_cast<std::uint32_t>(DecodeByte(byte, charSet)), static_cast<std::uint32_t>(ch))
            << charSet << " " << int(byte);
}

TEST_F(CodePages, EncodeCharIsTheInverse) {
    for (auto [charSet, byte, ch] : kBytes) {
        // U+FFFD stands for a failed decode and has no byte to return to; the Shift-JIS rows are
        // left out of the round trip altogether.
        if (ch == U'\uFFFD' || charSet == 128) continue;
        std::uint8_t back = 0;
        ASSERT_TRUE(EncodeChar(ch, charSet, back)) << charSet << " " << int(byte);
        EXPECT_EQ(back, byte) << charSet;
    }
    std::uint8_t byte = 0;
    // Cyrillic has no place in 1252, and the single-character encoder reports that by returning
    // false, where the string encoder below writes a question mark.
    EXPECT_FALSE(EncodeChar(U'\u0430', kAnsiCharSet, byte));
}

TEST_F(CodePages, Strings) {
    EXPECT_EQ(DecodeToUtf8("Caf\xE9 \x80", kAnsiCharSet), "Caf\u00E9 \u20AC");
    // Zhe is missing from 1252 and becomes '?', while the characters around it survive.
    EXPECT_EQ(EncodeFromUtf8("Caf\u00E9 \u20AC \u0416", kAnsiCharSet), "Caf\xE9 \x80 ?");
    EXPECT_EQ(EncodeFromUtf8("\u041F\u0440\u0438", kRussianCharSet), "\xCF\xF0\xE8");
    // Multi-byte sets convert whole strings.
    EXPECT_EQ(DecodeToUtf8("\x93\xFA\x96\x7B", kShiftJisCharSet), "\u65E5\u672C");
    EXPECT_EQ(EncodeFromUtf8("\u65E5\u672C", kShiftJisCharSet), "\x93\xFA\x96\x7B");
    EXPECT_EQ(DecodeToUtf32("\xB0\xA1", kHangulCharSet), U"\uAC00");
}

TEST_F(CodePages, LanguageSettingsArePinnedForTests) {
    EXPECT_EQ(AnsiCodePage(), 1252);
    EXPECT_EQ(DefaultLanguage(), "en-US");
    EXPECT_EQ(DefaultLanguageName(), "English (United States)");
    EXPECT_EQ(DefaultLanguageId(), 1033);
    // Language identifiers are Windows LANGIDs: 1033 is 0x0409 for US English, and Russian is
    // 0x0419.
    SetDefaultLanguage("ru-RU");
    EXPECT_EQ(DefaultLanguageId(), 0x0419);
}

struct CharSetByteCase { char32_t ch; int preferred; int charSet; std::uint8_t byte; };
// The last row also pins the search order: 1252 and 1254 hold e acute at 0xE9 too, yet the East
// European set has to be the one returned.
constexpr CharSetByteCase kCharSetBytes[] = {
    {U'\u00E9', kAnsiCharSet, kAnsiCharSet, 0xE9},          // the preferred set holds it
    {U'\u0416', kAnsiCharSet, kRussianCharSet, 0xC6},       // Cyrillic Zhe
    {U'\u03B2', kAnsiCharSet, kGreekCharSet, 0xE2},         // beta
    {U'\u0142', kAnsiCharSet, kEastEuropeCharSet, 0xB3},    // Polish l with stroke
    {U'\u011F', kAnsiCharSet, kTurkishCharSet, 0xF0},       // Turkish soft g
    {U'\u05D0', kRussianCharSet, kHebrewCharSet, 0xE0},     // alef
    {U'\u00E9', kRussianCharSet, kEastEuropeCharSet, 0xE9}, // the first fallback that holds it
};

TEST_F(CodePages, FindCharSetByteTriesThePreferredSetThenTheCommonOnes) {
    for (auto [ch, preferred, charSet, byte] : kCharSetBytes) {
        const auto found = FindCharSetByte(ch, preferred);
        // A fatal check, because the lines below dereference the result.
        ASSERT_TRUE(found) << int(ch);
        EXPECT_EQ(found->CharSet, charSet) << int(ch);
        EXPECT_EQ(found->Byte, byte) << int(ch);
    }
    // No single-byte set holds an ideograph, the less-or-equal sign, or a control byte as text.
    for (const char32_t ch : {U'\u4E2D', U'\u2264', U'\u0009'}) EXPECT_FALSE(FindCharSetByte(ch, kAnsiCharSet)) << int(ch);
}

TEST_F(CodePages, SymbolFontEncodingHoldsGreekAndMathematicalSigns) {
    // Here bytes stand for real Unicode characters, unlike the symbol character set above, which
    // gives private use codes. Two characters may share a byte: Greek Delta (U+0394) and the
    // increment sign (U+2206) both encode to 0x44.
    struct { char32_t ch; std::uint8_t byte; } const cases[] = {
        {U'\u03B1', 0x61}, {U'\u0394', 0x44}, {U'\u2206', 0x44}, {U'\u2264', 0xA3}, {U'\u2191', 0xAD},
        {U'\u221E', 0xA5}, {U'\u2211', 0xE5}, {U'\u2200', 0x22}, {U'1', 0x31},
    };
    for (auto [ch, byte] : cases) {
        std::uint8_t found = 0;
        ASSERT_TRUE(EncodeSymbolFontChar(ch, found)) << int(ch);
        EXPECT_EQ(found, byte) << int(ch);
    }
    EXPECT_EQ(DecodeSymbolFontByte(0x61), U'\u03B1');
    EXPECT_EQ(DecodeSymbolFontByte(0xA3), U'\u2264');
    EXPECT_EQ(DecodeSymbolFontByte(0x21), U'!');
    EXPECT_EQ(DecodeSymbolFontByte(0x60), U'\uFFFD');
    std::uint8_t byte = 0;
    // Latin 'a' must be refused although 0x61 is a valid byte, because in this encoding that byte
    // is alpha.
    for (const char32_t ch : {U'a', U'\u2010', U'\u2167', U'\u4E2D'}) EXPECT_FALSE(EncodeSymbolFontChar(ch, byte)) << int(ch);
}

struct LocaleCase { const char* locale; int codePage; };
// Language alone does not settle the page: Serbian is 1251 by default but 1250 when the locale
// names the Latin script.
constexpr LocaleCase kLocales[] = {
    {"en_US", 1252}, {"de_DE", 1252}, {"ru_RU", 1251}, {"pl_PL", 1250}, {"el_GR", 1253}, {"tr_TR", 1254},
    {"he_IL", 1255}, {"ar_EG", 1256}, {"lt_LT", 1257}, {"vi_VN", 1258}, {"th_TH", 874}, {"ja_JP", 932},
    {"ko_KR", 949}, {"zh_CN", 936}, {"zh_TW", 950}, {"sr_RS", 1251}, {"sr_Latn_RS", 1250},
    {"uk_UA", 1251}, {"bg_BG", 1251}, {"cs_CZ", 1250}, {"sk_SK", 1250}, {"hu_HU", 1250}, {"sl_SI", 1250},
    {"hr_HR", 1250}, {"ro_RO", 1250}, {"et_EE", 1257}, {"lv_LV", 1257}, {"fr_FR", 1252}, {"pt_BR", 1252},
};

TEST_F(CodePages, AnsiCodePageOfALocale) {
    for (auto [locale, codePage] : kLocales) EXPECT_EQ(AnsiCodePageForLocale(locale), codePage) << locale;
}

struct OemCase { int ansi; const char* language; int oem; };
// The language is needed because one ANSI page can pair with several OEM pages: 1252 goes with 437
// for US English but 850 for German and British English. For Vietnamese and Thai both pages are
// the same.
constexpr OemCase kOemPairs[] = {
    {1252, "en-US", 437}, {1252, "de-DE", 850}, {1252, "en-GB", 850}, {1251, "ru-RU", 866}, {1250, "pl-PL", 852},
    {1253, "el-GR", 737}, {1254, "tr-TR", 857}, {1255, "he-IL", 862}, {1256, "ar-EG", 720}, {1257, "lt-LT", 775},
    {1258, "vi-VN", 1258}, {874, "th-TH", 874},
};

TEST_F(CodePages, OemCodePageIsTheOneWindowsPairsWithTheAnsiOne) {
    for (auto [ansi, language, oem] : kOemPairs) EXPECT_EQ(OemCodePageFor(ansi, language), oem) << ansi << " " << language;
    EXPECT_EQ(OemCodePage(), 437) << "the tests' US English";
    SetAnsiCodePage(1251);
    SetDefaultLanguage("ru-RU");
    EXPECT_EQ(OemCodePage(), 866);
    EXPECT_EQ(CodePageForCharSet(kOemCharSet), 866);
    EXPECT_EQ(CharSetForCodePage(866), kOemCharSet);
    EXPECT_EQ(DecodeByte(0x80, kOemCharSet), U'\u0410');
    SetOemCodePage(855);
    EXPECT_EQ(OemCodePage(), 855) << "a setting wins";
    // Zero drops the explicit setting, so the page is derived from 1251 and Russian again. SetUp
    // does not reset this setting, so without the call 855 would carry over into later tests.
    SetOemCodePage(0);
    EXPECT_EQ(OemCodePage(), 866);
}

struct PosixCase { const char* name; const char* locale; };
// The encoding after the dot and a modifier such as @euro are dropped, but @latin and @cyrillic
// turn into a script part between language and country. C and POSIX count as US English.
constexpr PosixCase kPosixNames[] = {
    {"ru_RU.UTF-8", "ru_RU"}, {"de_DE.ISO-8859-1@euro", "de_DE"}, {"sr_RS@latin", "sr_Latn_RS"},
    {"sr_RS.UTF-8@cyrillic", "sr_Cyrl_RS"}, {"C", "en_US"}, {"POSIX", "en_US"}, {"C.UTF-8", "en_US"},
    {"pl", "pl"}, {"", "en_US"},
};

TEST_F(CodePages, PosixLocaleNamesAsTheEnvironmentHoldsThem) {
    for (auto [name, locale] : kPosixNames) EXPECT_EQ(LocaleIdOfPosixName(name), locale) << name;
    // The page comes from the language, so the KOI8-U named in the locale has no influence and
    // Ukrainian still gives 1251.
    EXPECT_EQ(AnsiCodePageForLocale(LocaleIdOfPosixName("uk_UA.KOI8-U")), 1251);
}

}  // namespace
