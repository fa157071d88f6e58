/*
 * Pins down how a control word is cut from a byte source and then found in a sorted table. Most
 * tests send a literal through Parse, which reads it through a small window and hands back the
 * token with the unread rest; the token then goes to IndexOf for its place in a table, or to
 * ParamValue and ParamOrOne for its number. The tables are checked for order and size as well,
 * because the named indexes are positions in them. Each test builds its own sources, so no order
 * between tests matters.
 */
#include "formats/control_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/control_word_tables.h"
#include "foundation/errors.h"
#include "support/refilling_source.h"

namespace {

struct TParsed {
    TControlWordToken Token;
    std::string Rest;  // what the source holds after the word
};

// Rest is cut from the input at the source's final position, so it shows exactly what was
// consumed: "b0 x" stops at position 3 and leaves "x". Every parse made here also checks that no
// more than kReadWindowLookAhead bytes were wanted at once.
TParsed Parse(const std::string& input, std::size_t window = 32) {
    TRefillingSource source(input, window);
    TParsed parsed{ParseControlWord(source), {}};
    EXPECT_LE(source.MaxWanted, kReadWindowLookAhead);
    parsed.Rest = input.substr(source.Position());
    return parsed;
}

TEST(ControlWords, TablesAreSortedAndEveryWordFindsItsIndex) {
    const std::pair<const TControlWords*, std::span<const std::string_view>> tables[] = {
        {&ContextControlWordLookup(), ContextControlWords},
        {&TextControlWordLookup(), TextControlWords},
        {&DestinationControlWordLookup(), DestinationControlWords},
    };
    for (const auto& [lookup, words] : tables) {
        EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
        // Stops here on a wrong count, because the loop below asks the lookup for every index up
        // to the table's size.
        ASSERT_EQ(lookup->Count(), int(words.size()));
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(lookup->IndexOf(words[i]), int(i)) << words[i];
            EXPECT_EQ(lookup->Word(int(i)), words[i]);
        }
    }
    // The sizes are fixed on purpose of comparison: a word added to or taken from a table needs
    // its number changed here.
    EXPECT_EQ(ContextControlWords.size(), 54u);
    EXPECT_EQ(TextControlWords.size(), 89u);
    EXPECT_EQ(DestinationControlWords.size(), 81u);
}

// A word put into a sorted table moves all words behind it, so the named constants have to move
// too. The word "f" stands in two tables and has a constant for each.
TEST(ControlWords, NamedIndexesMatchTheTables) {
    EXPECT_EQ(TextControlWords[tw_expndtw], "expndtw");
    EXPECT_EQ(ContextControlWords[cw_f], "f");
    EXPECT_EQ(TextControlWords[tw_f], "f");
    EXPECT_EQ(DestinationControlWords[dw_do], "do");
    EXPECT_EQ(DestinationControlWords[dw_private1], "private1");
}

struct TLookupCase {
    const char* Input;
    const TControlWords& (*Table)();
    int Index;
};

TEST(ControlWords, LooksUpWordsCutFromTheInput) {
    // Upper case input finds lower case words. A match must be whole: "expn" and "expndt" are too
    // short and "expndtwx" is too long, so all give -1, while "expnd4" finds expnd although
    // expndtw begins the same way.
    const TLookupCase cases[] = {
        {"B", TextControlWordLookup, tw_b},
        {"b", TextControlWordLookup, tw_b},
        {"EXPNDTW20", TextControlWordLookup, tw_expndtw},
        {"expnd4", TextControlWordLookup, tw_expnd},
        {"expn", TextControlWordLookup, -1},
        {"expndt", TextControlWordLookup, -1},
        {"expndtwx", TextControlWordLookup, -1},
        {"uldashdd", TextControlWordLookup, tw_uldashdd},
        {"uldashd", TextControlWordLookup, tw_uldashd},
        {"fake", TextControlWordLookup, -1},
        {"f3", TextControlWordLookup, tw_f},
        {"f3", ContextControlWordLookup, cw_f},
        {"z", TextControlWordLookup, -1},
        {"qz", TextControlWordLookup, -1},
        {"fonttbl", DestinationControlWordLookup, dw_fonttbl},
        {"aftncn", DestinationControlWordLookup, dw_aftncn},
        {"xe", DestinationControlWordLookup, dw_xe},
        {"yr1999", ContextControlWordLookup, cw_yr},
        {"widowctrl", TextControlWordLookup, tw_widowctrl},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Table().IndexOf(Parse(c.Input).Token), c.Index) << c.Input;
    // An index means something only together with its own table; the same word has different ones.
    EXPECT_NE(ContextControlWordLookup().IndexOf("f"), TextControlWordLookup().IndexOf("f"));
}

// A missing parameter reads as 0 through ParamValue but as 1 through ParamOrOne. This is how a
// plain "b" can switch bold on while "b0" switches it off. Total includes the one space that ends
// a word.
struct TCutCase {
    const char* Input;
    const char* Word;
    bool HasParameter;
    std::int32_t Value;      // ParamValue
    std::int32_t OrOne;      // ParamOrOne
    std::uint64_t Total;     // TotalLength
    const char* Rest;
};

TEST(ControlWords, CutsWordParameterAndOneSpace) {
    // Each minus starts the number again: "li12-34x" drops the 12 and gives -34 after 7 bytes, and
    // "li-" counts as a parameter of 0. Values beyond 32 bits stop at the nearest limit, but their
    // digits are all consumed. The limit concerns the value and not the digit count, so 38 zeros
    // before 24 still give 24. Only one space is taken, and a line end is left in the rest.
    const TCutCase cases[] = {
        {"b0 x", "b", true, 0, 0, 3, "x"},
        {"b  x", "b", false, 0, 1, 2, " x"},
        {"b\\i", "b", false, 0, 1, 1, "\\i"},
        {"li-360 ", "li", true, -360, -360, 7, ""},
        {"fs", "fs", false, 0, 1, 2, ""},
        {"fs;", "fs", false, 0, 1, 2, ";"},
        {"Par\r\n", "par", false, 0, 1, 3, "\r\n"},
        {"li-", "li", true, 0, 0, 3, ""},
        {"li12-34x", "li", true, -34, -34, 7, "x"},
        {"li--5", "li", true, -5, -5, 5, ""},
        {"u-4", "u", true, -4, -4, 3, ""},
        {"fs2147483647", "fs", true, INT32_MAX, INT32_MAX, 12, ""},
        {"fs2147483648", "fs", true, INT32_MAX, INT32_MAX, 12, ""},
        {"fs99999999999999999999999", "fs", true, INT32_MAX, INT32_MAX, 25, ""},
        {"li-2147483648", "li", true, INT32_MIN, INT32_MIN, 13, ""},
        {"li-2147483649", "li", true, INT32_MIN, INT32_MIN, 13, ""},
        {"li-99999999999999999999", "li", true, INT32_MIN, INT32_MIN, 23, ""},
        {"fs0000000000000000000000000000000000000024", "fs", true, 24, 24, 42, ""},
    };
    for (const auto& c : cases) {
        const TParsed p = Parse(c.Input);
        EXPECT_EQ(p.Token.Word(), c.Word) << c.Input;
        EXPECT_EQ(p.Token.HasParameter, c.HasParameter) << c.Input;
        EXPECT_EQ(ParamValue(p.Token), c.Value) << c.Input;
        EXPECT_EQ(ParamOrOne(p.Token), c.OrOne) << c.Input;
        EXPECT_EQ(p.Token.TotalLength, c.Total) << c.Input;
        EXPECT_EQ(p.Rest, c.Rest) << c.Input;
    }
}

// A word length of 0 with the input untouched tells the caller that no word starts here, and it
// may read the same bytes another way. Empty input ends the same way.
TEST(ControlWords, WithoutALetterNothingIsConsumed) {
    for (const char* input : {"", "1", "*", "\\", "'e9"}) {
        const TParsed p = Parse(input);
        EXPECT_EQ(p.Token.WordLength, 0u) << input;
        EXPECT_EQ(p.Rest, input);
    }
}

// Words and parameters that straddle the window's edge come out as if the input
// were all in memory: the source is refilled, never read beyond.
TEST(ControlWords, WordsAtTheWindowEdgeAreCutWhole) {
    for (std::size_t window : {1u, 2u, 5u, 31u, 32u}) {
        for (std::size_t pad = 0; pad < 8; ++pad) {
            const std::string input = std::string(pad, ' ') + "expndtw-1234 rest";
            TRefillingSource source(input, window);
            // The padding is passed first because a word has to start with a letter. It goes byte
            // by byte, which works even with a window of 1, and each pad length starts the word at
            // another place.
            for (std::size_t i = 0; i < pad; ++i) {
                source.Unread(1);
                source.Consume(1);
            }
            const TControlWordToken token = ParseControlWord(source);
            EXPECT_EQ(TextControlWordLookup().IndexOf(token), tw_expndtw) << window << " " << pad;
            EXPECT_EQ(ParamValue(token), -1234) << window << " " << pad;
            EXPECT_EQ(input.substr(source.Position()), "rest") << window << " " << pad;
        }
    }
}

TEST(ControlWords, LongRunsAreConsumedWholeAndMatchNothing) {
    // The length is counted in full though the word is too long to keep, and the parameter and the
    // space behind it are still read. The run must not be taken for the word "b" it begins with.
    const TParsed letters = Parse(std::string(100000, 'b') + "1 x");
    EXPECT_TRUE(letters.Token.Overlong());
    EXPECT_EQ(letters.Token.WordLength, 100000u);
    EXPECT_EQ(TextControlWordLookup().IndexOf(letters.Token), -1);
    EXPECT_EQ(ParamValue(letters.Token), 1);
    EXPECT_EQ(letters.Rest, "x");

    const std::string longest = "autosavedorigname";
    EXPECT_EQ(DestinationControlWordLookup().IndexOf(Parse(longest).Token), dw_autosavedorigname);
    // A word of exactly kMaxControlWordLength letters is still kept whole; only a longer one is
    // overlong.
    const TParsed exact = Parse(std::string(kMaxControlWordLength, 'a'));
    EXPECT_FALSE(exact.Token.Overlong());
    EXPECT_EQ(exact.Token.Word().size(), kMaxControlWordLength);

    // The first run of digits reaches the upper limit, then the minus starts anew and the second
    // run ends at the lower one.
    const TParsed digits = Parse("fs" + std::string(100000, '9') + "-" + std::string(100000, '7') + " y");
    EXPECT_EQ(ParamValue(digits.Token), INT32_MIN);
    EXPECT_EQ(digits.Rest, "y");
}

TEST(ControlWords, MemorySourceReadsTheWholeBlock) {
    const std::string input = "Strike0 rest";
    // The span only points into input, so the string has to outlive the source. "Strike0" and its
    // space make the 8 bytes of the final position.
    TMemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    const TControlWordToken token = ParseControlWord(source);
    EXPECT_EQ(TextControlWordLookup().IndexOf(token), tw_strike);
    EXPECT_EQ(ParamOrOne(token), 0);
    EXPECT_EQ(source.Position(), 8u);
}

// The constructor demands strictly rising words, so equal neighbours are refused as well. A
// capital is refused even in a table of one word: parsed words come in lower case and could never
// match it.
TEST(ControlWords, RefusesAnUnsortedTable) {
    const std::string_view unsorted[] = {"b", "a"};
    const std::string_view badLetter[] = {"A"};
    const std::string_view duplicate[] = {"fs", "fs"};
    EXPECT_THROW(TControlWords{unsorted}, EGeneralError);
    EXPECT_THROW(TControlWords{badLetter}, EGeneralError);
    EXPECT_THROW(TControlWords{duplicate}, EGeneralError);
}

}  // namespace
