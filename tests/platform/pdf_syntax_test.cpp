/*
 * Checks the functions that append PDF numbers and strings to a std::string by comparing the exact
 * text they leave. Tables drive the number cases with a fresh string for each row, while the last
 * test makes two calls on one string to show that output accumulates without a separator.
 */
#include "platform/pdf_syntax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct TRealCase {
    double Value;
    int Decimals;
    const char* Text;
};
constexpr TRealCase kReals[] = {
    {0, 4, "0"},        {612, 4, "612"},      {595.28, 4, "595.28"}, {-0.06, 8, "-0.06"},
    {1.0 / 3, 4, "0.3333"}, {2.99999, 4, "3"}, {0.00004, 4, "0"},     {1e15, 4, "1000000000000000"},
};

TEST(PdfSyntax, RealsHaveNoExponentAndNoTrailingZeros) {
    for (const auto& [value, decimals, text] : kReals) {
        std::string out;
        AppendReal(out, value, decimals);
        EXPECT_EQ(out, text) << value;
    }
}

struct THalvesCase {
    std::int64_t Halves;
    const char* Text;
};
// Values count halves, so 2401 reads 1200.5. With -1 the whole part is zero, so the minus sign
// can't come from it.
constexpr THalvesCase kHalves[] = {{0, "0"}, {7, "3.5"}, {-1, "-0.5"}, {-7, "-3.5"}, {-8, "-4"}, {2401, "1200.5"}};

TEST(PdfSyntax, HalfUnitsAreExact) {
    for (const auto& [halves, text] : kHalves) {
        std::string out;
        AppendHalves(out, halves);
        EXPECT_EQ(out, text) << halves;
    }
}

TEST(PdfSyntax, TextStringsAreUtf16WithAByteOrderMark) {
    std::string out;
    AppendTextString(out, "A\xC3\xA9\xF0\x9F\x98\x80");  // A, e acute, a character beyond the first plane
    EXPECT_EQ(out, "<FEFF004100E9D83DDE00>");
    out.clear();
    AppendInt(out, -2147483648LL);
    AppendHex4(out, 0x3A);
    EXPECT_EQ(out, "-2147483648003A");
}

}  // namespace
