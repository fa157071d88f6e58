#include "foundation/locale_info.h"

#include <gtest/gtest.h>

TEST(LocaleInfo, CodePagesAndCharsets) {
    struct Case { TLocaleId id; int codePage; int charset; };
    const Case cases[] = {
        {0x0409, 1252, 0},   {0x0809, 1252, 0},   {0x0419, 1251, 204}, {0x0405, 1250, 238},
        {0x0408, 1253, 161}, {0x041F, 1254, 162}, {0x040D, 1255, 177}, {0x0401, 1256, 178},
        {0x0425, 1257, 186}, {0x042A, 1258, 163}, {0x041E, 874, 222},  {0x0411, 932, 128},
        {0x0804, 936, 134},  {0x0412, 949, 129},  {0x0404, 950, 136},  {0x081A, 1250, 238},
        {0x0C1A, 1251, 204}, {0x042B, 0, kDefaultCharset}, {0x7C09, 0, kDefaultCharset},
    };
    for (auto [id, codePage, charset] : cases) {
        EXPECT_EQ(LocaleAnsiCodePage(id), codePage) << std::hex << id;
        EXPECT_EQ(LocaleCharset(id, false), charset) << std::hex << id;
    }
    // Armenian has no ANSI code page; with the fallback it takes the system's.
    EXPECT_NE(LocaleCharset(0x042B, true), kDefaultCharset);
}

TEST(LocaleInfo, LanguageNames) {
    EXPECT_EQ(LanguageName(0x0409), "English (United States)");
    EXPECT_EQ(LanguageName(0x0809), "English (United Kingdom)");
    EXPECT_EQ(LanguageName(0x0407), "German (Germany)");
    // An unknown sublanguage has no name: it ends the list of a language's variants.
    EXPECT_EQ(LanguageName(0x7C09), "");
    EXPECT_EQ(LanguageName(0), "");
}

TEST(LocaleInfo, LettersInTheLanguageCodePage) {
    struct Case { TLocaleId id; std::uint8_t byte; bool alphaNumeric; };
    const Case cases[] = {
        {0x0409, 'a', true}, {0x0409, '7', true}, {0x0409, ' ', false}, {0x0409, 0xE9, true},  // é
        {0x0409, 0xD7, false},                                                                 // ×
        {0x0419, 0xE0, true},  // Cyrillic а in 1251
        {0x0419, 0xB9, false}, // № in 1251
        {0x0408, 0xE1, true},  // Greek α in 1253
        {0x0411, 0x82, false}, // a lead byte in 932
    };
    for (auto [id, byte, alphaNumeric] : cases)
        EXPECT_EQ(IsAlphaNumericInLocale(id, byte), alphaNumeric) << std::hex << id << " " << int(byte);
}
