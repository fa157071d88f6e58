/*
 * Checks the way from an integer to the text of a numeric edit and back, and the stepping of such
 * a value within its limits. The integer counts units of the last decimal place, so with two
 * decimals 150 stands for 1.5.
 */
#include "platform/numeric_edit_text.h"

#include <gtest/gtest.h>

namespace {

struct TFormatCase {
    std::int32_t Value;
    const char* Text;
};

TEST(NumericEditText, FormatValueWithTwoDecimalsAndAUnit) {
    constexpr TFormatCase cases[] = {{150, "1.5 cm"}, {100, "1 cm"}, {5, "0.05 cm"}, {-5, "-0.05 cm"}, {0, "0 cm"},
                                     {-150, "-1.5 cm"}, {123456, "1234.56 cm"}};
    for (auto [value, text] : cases) EXPECT_EQ(FormatNumericValue(value, " cm", 2, '.'), text) << value;
    EXPECT_EQ(FormatNumericValue(42, "%", 0, '.'), "42%");
}

struct TValueTextCase {
    const char* Text;
    const char* Integer;
};

TEST(NumericEditText, ValueTextScalesByTheDecimals) {
    // Missing decimals are filled with zeros and surplus ones are cut, not rounded: 1.239 gives
    // 123. A comma is accepted although the separator passed is a point, and text without a number
    // gives an empty string.
    constexpr TValueTextCase cases[] = {
        {",5", "050"},         {"2", "200"},   {"1.239 cm", "123"}, {"abc", ""},  {"-.5 cm", "-050"},
        {"1,5", "150"},       {"3 cm  ", "300"}, {"", ""},          {"7.", "700"},
    };
    for (auto [text, integer] : cases) EXPECT_EQ(NumericValueText(text, " cm", 2, '.'), integer) << text;
    EXPECT_EQ(ParseNumericText("-.5 cm", " cm", 2, '.'), -50);
    EXPECT_FALSE(ParseNumericText("abc", " cm", 2, '.'));
    // Too large for 32 bits, so there is no value instead of a wrapped one.
    EXPECT_FALSE(ParseNumericText("99999999999", "", 0, '.'));
    EXPECT_FALSE(ParseNumericText("1x2", "", 0, '.'));
}

struct TStepCase {
    std::int32_t Value, Step, Expected;
};

TEST(NumericEditText, StepsGoToTheNextGridLine) {
    // The results match cutting the value towards zero to a multiple of the step and then adding
    // the step: 105 becomes 100 and then 90, 5 becomes 0 and then -10.
    constexpr TStepCase cases[] = {{105, -10, 90}, {105, 10, 110}, {100, 10, 110}, {100, -10, 90},
                                   {5, -10, -10},  {995, 10, 1000}, {-105, -10, -110}};
    for (auto [value, step, expected] : cases) EXPECT_EQ(SteppedValue(value, step, 0 - 1000, 1000), expected) << value;
    // The step would lead to -10, so the lower limit 2 is the result.
    EXPECT_EQ(SteppedValue(5, -10, 2, 1000), 2);
    EXPECT_EQ(SteppedValue(995, 100, 0, 1000), 1000);
}

}  // namespace
