/*
 * Tests number parsing and formatting: integers in bases 2, 8 and 16, letter and Roman numbering,
 * and digit grouping. The tests walk tables of cases, and those for the bases keep a function
 * pointer in each row, so one loop serves several functions. Bad text is expected to throw
 * EGeneralError.
 */
#include "foundation/numbers.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace {
struct ParseCase {
    std::int32_t (*parse)(std::string_view);
    const char* text;
    std::int32_t value;
};
// Spaces are accepted after the sign and at the end. The limit is on the value, not on the number
// of digits: 40 binary digits with leading zeros still give 1.
const ParseCase kParsed[] = {
    {ParseHex, "-1f", -31},        {ParseHex, "+ FF ", 255},     {ParseHex, "7fffffff", 2147483647},
    {ParseHex, "-7FFFFFFF", -2147483647}, {ParseBinary, "101", 5}, {ParseOctal, "777", 511},
    {ParseBinary, "0000000000000000000000000000000000000001", 1},
};

struct FailCase {
    std::int32_t (*parse)(std::string_view);
    const char* text;
};
// A space before the sign or between digits is refused, and so is text without a digit. Hex
// 80000000 is 2147483648, one more than an int32_t holds.
const FailCase kFailing[] = {
    {ParseBinary, "102"}, {ParseOctal, " "}, {ParseOctal, ""}, {ParseHex, "-"}, {ParseHex, "80000000"},
    {ParseHex, " -1"}, {ParseHex, "1 2"}, {ParseOctal, "8"}, {ParseHex, "g"},
};
}  // namespace

TEST(Numbers, ParseInBases) {
    for (auto [parse, text, value] : kParsed) EXPECT_EQ(parse(text), value) << text;
}

TEST(Numbers, ParseFailuresAreInvalidIntegers) {
    for (auto [parse, text] : kFailing) {
        try {
            parse(text);
            // Reached only if parse returned; without this line a wrongly accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EGeneralError& e) {
            EXPECT_STREQ(e.what(), "Invalid integer constant") << text;
        }
    }
}

TEST(Numbers, FormatInBases) {
    struct Case { std::string (*format)(std::int32_t); std::int32_t n; const char* text; };
    // Negative numbers print as a minus and the magnitude, not as two's complement digits. The
    // lowest value is the edge, as its magnitude 2147483648 does not fit an int32_t.
    const Case cases[] = {
        {FormatHex, 0, "0"}, {FormatHex, 255, "FF"}, {FormatHex, -31, "-1F"},
        {FormatHex, -2147483647 - 1, "-80000000"}, {FormatBinary, 5, "101"}, {FormatOctal, -8, "-10"},
        {FormatBinary, -2147483647 - 1, "-10000000000000000000000000000000"},
    };
    for (auto [format, n, text] : cases) EXPECT_EQ(format(n), text) << n;
}

TEST(Numbers, FormatLetters) {
    struct Case { std::int32_t n; const char* text; };
    // Past Z the letter is repeated rather than counted on as AB: 28 is 26 + 2, so B twice, and 53
    // is 2 * 26 + 1, so A three times.
    const Case cases[] = {{0, ""}, {-5, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {28, "BB"}, {53, "AAA"}};
    for (auto [n, text] : cases) EXPECT_EQ(FormatLetters(n), text) << n;
}

TEST(Numbers, RomanNumerals) {
    struct Case { std::int32_t n; const char* text; };
    const Case cases[] = {{1994, "MCMXCIV"}, {499, "CDXCIX"}, {0, ""}, {4, "IV"}, {8, "VIII"},
                          {3888, "MMMDCCCLXXXVIII"}, {4000, "MMMM"}};
    for (auto [n, text] : cases) {
        EXPECT_EQ(FormatRoman(n), text) << n;
        EXPECT_EQ(ParseRoman(text), n) << text;
    }
    EXPECT_EQ(ParseRoman("xiv"), 14);
    EXPECT_EQ(ParseRoman("IIX"), 10);
    // Unlike ParseHex, ParseRoman refuses a trailing space.
    EXPECT_THROW(ParseRoman("XIV "), EGeneralError);
    EXPECT_THROW(ParseRoman("ab"), EGeneralError);
}

TEST(Numbers, FormatGroupedUsesSpaces) {
    struct Case { std::int64_t n; const char* text; };
    // INT64_MIN has no positive counterpart in int64_t, so it shows that the sign is handled
    // without overflow.
    const Case cases[] = {{0, "0"}, {999, "999"}, {1000, "1 000"}, {1234567, "1 234 567"}, {-12345, "-12 345"},
                          {INT64_MIN, "-9 223 372 036 854 775 808"}};
    for (auto [n, text] : cases) EXPECT_EQ(FormatGrouped(n), text) << n;
}
