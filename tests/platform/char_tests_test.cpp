/*
 * Checks that a byte counts as a letter or digit by its meaning in the given character set, and
 * that the decimal separator follows the default language.
 */
#include "platform/char_tests.h"

#include <gtest/gtest.h>

#include "platform/code_pages.h"

namespace {

struct CharCase {
    std::uint8_t byte;
    int charSet;
    bool letter, digit;
};

TEST(CharTests, TheByteIsDecodedInItsOwnSet) {
    const CharCase cases[] = {
        {'7', kAnsiCharSet, false, true},    {'x', kAnsiCharSet, true, false},
        {0xE9, kAnsiCharSet, true, false},   // é
        {0xB2, kAnsiCharSet, false, false},  // superscript two is a number, not a digit
        {0xE9, kGreekCharSet, true, false},  // iota
        {0xE9, kRussianCharSet, true, false},
        {0xF7, kAnsiCharSet, false, false},  // division sign
        {0xF7, kRussianCharSet, true, false},  // che
    };
    for (const CharCase& c : cases) {
        // The cast makes a failure print the byte as a number, 233 for 0xE9, and not as a
        // character.
        EXPECT_EQ(IsLetterChar(c.byte, c.charSet), c.letter) << int(c.byte) << " in " << c.charSet;
        EXPECT_EQ(IsDigitChar(c.byte, c.charSet), c.digit) << int(c.byte) << " in " << c.charSet;
    }
}

TEST(CharTests, DecimalSeparatorOfTheDefaultLanguage) {
    SetAnsiCodePage(1252);
    // German writes a decimal comma, so the answer has to change with the language while the code
    // page stays 1252.
    SetDefaultLanguage("de-DE");
    EXPECT_EQ(DecimalSeparatorByte(kAnsiCharSet), ',');
    SetDefaultLanguage("en-US");
    EXPECT_EQ(DecimalSeparatorByte(kAnsiCharSet), '.');
}

}  // namespace
