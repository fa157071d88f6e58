/*
 * Checks the text made from a number, in fixed and in exponent form, and that the C library's
 * numeric locale has no influence on it.
 */
#include "tools/result_format.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(ResultFormat, FixedAndScientific) {
    struct TCase {
        long double Value;
        TResultFormat Format;
        const char* Text;
    };
    // A value that rounds to zero loses its sign, so -0.0000001 gives "0". With the format {3, 2,
    // '.'} the six digits of 123456 are too many, and it becomes "1.23E+005".
    const TResultFormat standard;
    for (const TCase& c : {
             TCase{14, standard, "14"},
             TCase{1.0L / 3, standard, "0.333333"},
             TCase{6.283185307179586L, standard, "6.283185"},
             TCase{-0.0000001L, standard, "0"},
             TCase{1e12L, standard, "1.000000E+012"},
             TCase{-2.5e15L, standard, "-2.500000E+015"},
             TCase{1e-7L, TResultFormat{10, 8, '.'}, "0.0000001"},
             TCase{2.5L, TResultFormat{10, 6, ','}, "2,5"},
             TCase{123456L, TResultFormat{3, 2, '.'}, "1.23E+005"},
         }) {
        EXPECT_EQ(FormatResult(c.Value, c.Format), c.Text) << static_cast<double>(c.Value);
    }
}

TEST(ResultFormat, IgnoresTheNumericLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the string returned by this
    // one.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
    EXPECT_EQ(FormatResult(2.5L, TResultFormat{}), "2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
