/*
 * Pins down the expression language through tables of inputs: values first, then failures with
 * their place and message. Each row becomes a test of its own, run by the one parameterised body
 * of its table. Single tests at the end cover very large values, results that are text, deep
 * nesting and overlong names.
 */
#include "tools/expression_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct TValueCase {
    const char* Expression;
    long double Expected;
};

class EvaluatesTo : public ::testing::TestWithParam<TValueCase> {};

TEST_P(EvaluatesTo, Value) {
    const TValueCase& c = GetParam();
    const TExpressionEvaluationResult r = EvaluateExpression(c.Expression);
    ASSERT_TRUE(r.Success) << c.Expression << ": " << r.ErrorMessage;
    // The tolerance grows with the expected value but never falls below 1e-9: 1500 allows 1.5e-6,
    // while 0.002 allows 1e-9.
    EXPECT_NEAR(static_cast<double>(r.Value), static_cast<double>(c.Expected),
                1e-9 * std::fmax(1.0, std::fabs(static_cast<double>(c.Expected))))
        << c.Expression;
    EXPECT_FALSE(r.IsText) << c.Expression;
}

// These rows fix the less usual rules. Powers group from the left, so 2^3^2 is 8^2 = 64, and a
// leading minus applies after the power, so -2^2 is -4. A number before a bracket or a name
// multiplies, a colon divides and a comma can be the decimal sign. In "2e" no digits follow, so
// the "e" is the constant and not an exponent.
INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluatesTo, ::testing::Values(
    TValueCase{"2+3*4", 14}, TValueCase{"(2+3)*4", 20}, TValueCase{"2(3+4)", 14},
    TValueCase{"(1+1)(2+2)", 8}, TValueCase{"2pi", 6.283185307179586L}, TValueCase{"2 pi", 6.283185307179586L},
    TValueCase{"-2^2", -4}, TValueCase{"2^3^2", 64}, TValueCase{"10-2-3", 5}, TValueCase{"12/3/2", 2},
    TValueCase{"6:3", 2}, TValueCase{"1.5e3", 1500}, TValueCase{"1,5E3", 1500}, TValueCase{"2e-3", 0.002L},
    TValueCase{"5!", 120}, TValueCase{"0!", 1}, TValueCase{"  7  ", 7}, TValueCase{"E", 2.71828182845L},
    TValueCase{"2e", 2 * 2.71828182845L}));

// A percentage after an operator is taken of the left operand: 10% of 200 is 20, giving 220, 180,
// 200*20 = 4000 and 200/20 = 10. Alone, "50%" is simply 50.
INSTANTIATE_TEST_SUITE_P(Percentages, EvaluatesTo, ::testing::Values(
    TValueCase{"200+10%", 220}, TValueCase{"200-10%", 180}, TValueCase{"200*10%", 4000},
    TValueCase{"200/10%", 10}, TValueCase{"50%", 50}));

// Hexadecimal constants may be written with "$", "0x" or a final "h", and function names ignore
// case. trunc cuts towards zero, so -2.7 gives -2.
INSTANTIATE_TEST_SUITE_P(Functions, EvaluatesTo, ::testing::Values(
    TValueCase{"HexToDec($FF)", 255}, TValueCase{"HexToDec(0xff)", 255}, TValueCase{"hextodec(FFh)", 255},
    TValueCase{"BinToDec(101b)", 5}, TValueCase{"OctToDec(17)", 15}, TValueCase{"RomanToArabic(MCMXCIV)", 1994},
    TValueCase{"sqrt(16)+1", 5}, TValueCase{"cos(0)", 1}, TValueCase{"abs(-3)", 3},
    TValueCase{"trunc(-2.7)", -2}, TValueCase{"InchToCm(1)", 2.54L}, TValueCase{"2sqrt(4)", 4}, TValueCase{"2^(-1)", 0.5L}));

// The position counts from 0 in the expression; length 0 marks a place where something is missing
// rather than a faulty piece of text.
struct TErrorCase {
    const char* Expression;
    int ErrorPos;
    int ErrorLength;
    const char* MessagePart;
};

class FailsWith : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(FailsWith, MessageAndPlace) {
    const TErrorCase& c = GetParam();
    const TExpressionEvaluationResult r = EvaluateExpression(c.Expression);
    ASSERT_FALSE(r.Success) << c.Expression;
    EXPECT_EQ(r.ErrorPos, c.ErrorPos) << c.Expression;
    EXPECT_EQ(r.ErrorLength, c.ErrorLength) << c.Expression;
    EXPECT_NE(r.ErrorMessage.find(c.MessagePart), std::string::npos) << c.Expression << ": " << r.ErrorMessage;
}

// The marked part is what the user has to change: the argument "-1" in "sqrt(-1)", the operand
// "2.5" before "!", but all of "10^5000" when the result overflows. "sin" without brackets is
// looked up as a constant. A minus directly after "^" is refused, while 2^(-1) is accepted above.
INSTANTIATE_TEST_SUITE_P(Errors, FailsWith, ::testing::Values(
    TErrorCase{"10/0", 3, 1, "division by zero"},
    TErrorCase{"sin 30", 0, 3, "unknown constant \"sin\""},
    TErrorCase{"foo(1)", 0, 3, "unknown function \"foo\""},
    TErrorCase{"2^-1", 2, 0, "expression expected"},
    TErrorCase{"OctToDec(9)", 9, 1, "not a valid constant in octal notation"},
    TErrorCase{"1+DecToBin(5)", 2, 8, "cannot be used as parameter"},
    TErrorCase{"DecToHex(5000000000)", 9, 10, "argument must be in range"},
    TErrorCase{"2.5!", 0, 3, "must be an integer"},
    TErrorCase{"1001!", 0, 4, "[0, 1000]"},
    TErrorCase{"(-8)^0.5", 0, 4, "[0, +~)"},
    TErrorCase{"sqrt(-1)", 5, 2, "argument must be in range"},
    TErrorCase{"", 0, 0, "expression expected"},
    TErrorCase{"2*", 2, 0, "expression expected"},
    TErrorCase{"(1+2", 4, 0, "\")\" expected"},
    TErrorCase{"10^5000", 0, 7, "overflow"}));

TEST(ExpressionEvaluation, ThousandFactorialNeedsExtendedPrecision) {
    const TExpressionEvaluationResult r = EvaluateExpression("1000!");
    ASSERT_TRUE(r.Success) << r.ErrorMessage;
    // 1000! has 2568 digits, far beyond the range of double, so the logarithm is taken on the
    // extended value and only the result is narrowed.
    EXPECT_NEAR(static_cast<double>(std::log10(r.Value)), 2567.6046, 1e-3);
}

TEST(ExpressionEvaluation, NotationResultsAreTexts) {
    struct TCase {
        const char* Expression;
        const char* Text;
    };
    for (const TCase& c : {TCase{"DecToBin(5)", "101"}, TCase{"DecToHex(255)", "FF"}, TCase{"DecToOct(8)", "10"},
                           TCase{"ArabicToRoman(1994)", "MCMXCIV"}}) {
        const TExpressionEvaluationResult r = EvaluateExpression(c.Expression);
        ASSERT_TRUE(r.Success) << c.Expression << ": " << r.ErrorMessage;
        // Results in another notation come in Text, not Value; "101" would otherwise be taken for
        // the number one hundred and one.
        EXPECT_TRUE(r.IsText);
        EXPECT_EQ(r.Text, c.Text);
    }
}

TEST(ExpressionEvaluation, DeepNestingIsRefusedAsStackOverflow) {
    // Balanced brackets, so the depth of 5000 is the only reason to refuse. The evaluator must
    // return an error rather than exhaust the real stack.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    const TExpressionEvaluationResult r = EvaluateExpression(deep);
    ASSERT_FALSE(r.Success);
    EXPECT_NE(r.ErrorMessage.find("stack overflow"), std::string::npos) << r.ErrorMessage;
}

TEST(ExpressionEvaluation, LongNamesAreCutInMessages) {
    const std::string name(200, 'x');
    const TExpressionEvaluationResult r = EvaluateExpression(name);
    ASSERT_FALSE(r.Success);
    // The name alone has 200 characters, so a message under 120 proves that it was shortened, and
    // the dots show the cut.
    EXPECT_LT(r.ErrorMessage.size(), 120u);
    EXPECT_NE(r.ErrorMessage.find("..."), std::string::npos);
}

}  // namespace
