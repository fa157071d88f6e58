#include "model/text_boundaries.h"

#include <gtest/gtest.h>

#include <string>

#include "model/paragraph_text.h"
#include "platform/code_pages.h"
#include "platform/letter_classes.h"

namespace {

constexpr std::int32_t kEnglish = 1033;

// Plain text of a paragraph: the text and its end mark.
TParagraphText Par(const std::string& text, std::int32_t language = kEnglish) {
    return TParagraphText(text + '\x02', language);
}

struct RangeCase {
    const char* text;
    std::int32_t at;
    TCharRange expected;
};

TEST(TextBoundaries, WordAt) {
    const RangeCase cases[] = {
        {"hello world", 2, {0, 5}},
        {"hello world", 5, {0, 5}},      // right after a word: that word
        {"hello world", 6, {6, 11}},
        {"hello world", 0, {0, 5}},
        {"a, b", 1, {0, 1}},
        {"a, b", 2, {2, 2}},             // between two separators: nothing
        {"...", 1, {1, 1}},              // punctuation only
        {"'''", 1, {1, 1}},              // non-separators that are no letters: nothing
        {"''ab", 0, {0, 0}},             // the word starts after the position
        {"''ab", 3, {2, 4}},             // leading quotes are not part of the word
        {"x1y2", 2, {0, 4}},
        {"", 0, {0, 0}},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(WordAt(Par(c.text), c.at, false), c.expected) << c.text << " @" << c.at;
}

TEST(TextBoundaries, AddressAt) {
    const RangeCase cases[] = {
        {"mail anna@host.com now", 7, {5, 18}},
        {"mail anna@host.com. now", 7, {5, 18}},  // a trailing full stop is not part of it
        {"see www.example.org/a?b=1 too", 10, {4, 25}},
        {"mail anna@host.c now", 7, {7, 7}},     // no full stop followed by two letters
        {"plain words", 2, {2, 2}},
        {"(a@b.de)", 3, {1, 7}},                 // brackets around it are dropped
        {"x a@b.de", 1, {1, 1}},                 // the position is outside
    };
    for (const RangeCase& c : cases) EXPECT_EQ(AddressAt(Par(c.text), c.at), c.expected) << c.text << " @" << c.at;
}

TEST(TextBoundaries, WordAtTakesAddressesWithTheOption) {
    const TParagraphText text = Par("write to anna@host.com soon");
    EXPECT_EQ(WordAt(text, 12, true), (TCharRange{9, 22}));
    EXPECT_EQ(WordAt(text, 12, false), (TCharRange{9, 13}));
    EXPECT_EQ(WordAt(Par("anna@host.c"), 2, true), (TCharRange{0, 4}));
}

struct MoveCase {
    const char* text;
    std::int32_t at;
    std::int32_t left, right;
};

TEST(TextBoundaries, WordLeftAndRight) {
    const MoveCase cases[] = {
        {"one two three", 6, 4, 7},
        {"one two three", 4, 0, 7},    // left from a word start goes to the previous word
        {"one two three", 3, 0, 7},    // right: spaces, then the word
        {"one two three", 13, 8, 13},  // at the end mark nothing is further right
        {"a, b", 4, 3, 4},
        {"a,, b", 3, 1, 5},            // separators move as one run
        {"a,, b", 1, 0, 3},
        {"ab\x03" "cd", 3, 2, 5},      // a line break stops the run on its own
        {"ab\x03" "cd", 2, 0, 3},
        {"", 0, 0, 0},
    };
    for (const MoveCase& c : cases) {
        const TParagraphText text = Par(c.text);
        EXPECT_EQ(WordLeft(text, c.at, false), c.left) << c.text << " @" << c.at;
        EXPECT_EQ(WordRight(text, c.at, false), c.right) << c.text << " @" << c.at;
    }
}

TEST(TextBoundaries, WordMovesJumpAddressesWithTheOption) {
    const TParagraphText text = Par("to anna@host.com ok");
    EXPECT_EQ(WordRight(text, 3, true), 16);
    EXPECT_EQ(WordRight(text, 3, false), 7);
    EXPECT_EQ(WordLeft(text, 16, true), 3);
    EXPECT_EQ(WordLeft(text, 16, false), 13);
}

TEST(TextBoundaries, SentenceAt) {
    const RangeCase cases[] = {
        {"One. Two? Three", 1, {0, 4}},
        {"One. Two? Three", 4, {5, 9}},    // the space after a full stop begins the next one
        {"One. Two? Three", 6, {5, 9}},
        {"One. Two? Three", 12, {10, 15}}, // the last one ends with the paragraph
        {"3.5 kg. Next", 1, {0, 7}},       // a full stop inside a number ends nothing
        {"Done.", 2, {0, 5}},
        {"   ", 1, {3, 3}},
        {"", 0, {0, 0}},
    };
    for (const RangeCase& c : cases) EXPECT_EQ(SentenceAt(Par(c.text), c.at), c.expected) << c.text << " @" << c.at;
}

struct LetterCase {
    std::int32_t language;
    std::uint8_t byte;
    bool letterOrDigit;
};

// The byte is read in the language's own code page, whatever the process uses.
TEST(LetterClasses, LettersAndDigitsFollowTheLanguage) {
    const LetterCase cases[] = {
        {1033, 'a', true},  {1033, '7', true},  {1033, ',', false},
        {1033, 0xB8, false},  // cedilla in Windows-1252
        {1049, 0xB8, true},   // yo in Windows-1251
        {1049, 0xE0, true},   // a in Windows-1251
        {1032, 0xE1, true},   // alpha in Windows-1253
        {1032, 0xB6, false},  // Greek tonos alone is no letter
        {1033, 0xE9, true},   // e acute
        {0x0439, 0xB8, false},  // a language without an ANSI code page reads Windows-1252
        {0, 'Q', true},
    };
    for (const int systemCodePage : {1252, 1251}) {
        SetAnsiCodePage(systemCodePage);
        for (const LetterCase& c : cases)
            EXPECT_EQ(IsLetterOrDigitInLanguage(c.byte, c.language), c.letterOrDigit)
                << c.language << " " << int(c.byte) << " system " << systemCodePage;
    }
    SetAnsiCodePage(1252);
}

TEST(LetterClasses, WordAtUsesTheLanguageOfTheText) {
    // "\xB8x": yo and x in Russian, cedilla and x in English.
    EXPECT_EQ(WordAt(Par("\xB8x", 1049), 0, false), (TCharRange{0, 2}));
    EXPECT_EQ(WordAt(Par("\xB8x", 1033), 1, false), (TCharRange{1, 2}));
}

}  // namespace
