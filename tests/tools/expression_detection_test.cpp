#include "tools/expression_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Detected(std::string_view paragraph, std::int32_t caret) {
    const auto found = DetectExpressionAround(paragraph, caret);
    return found ? std::string(paragraph.substr(found->Start, found->End - found->Start)) : "<none>";
}

TEST(ExpressionDetection, FindsTheExpressionAtTheCaret) {
    struct TCase {
        const char* Paragraph;
        std::int32_t Caret;
        const char* Expression;
    };
    // In the cases that find something, the caret stands directly behind the expression. In "the
    // 12*3" the "e" could be read as a constant, yet it must stay out.
    for (const TCase& c : {
             TCase{"2+3*4", 5, "2+3*4"},
             TCase{"total 12*3", 10, "12*3"},
             TCase{"the 12*3", 8, "12*3"},
             TCase{"costs 2(3+4) now", 12, "2(3+4)"},
             TCase{"x = 5! ok", 6, "5!"},
             TCase{"no numbers here", 5, "<none>"},
             TCase{"", 0, "<none>"},
         }) {
        EXPECT_EQ(Detected(c.Paragraph, c.Caret), c.Expression) << c.Paragraph;
    }
}

TEST(ExpressionDetection, ToleratesACaretOutsideTheText) {
    // Offsets beyond either end, here 99 and -4 in a text of three characters, must still find the
    // expression.
    EXPECT_EQ(Detected("1+1", 99), "1+1");
    EXPECT_EQ(Detected("1+1", -4), "1+1");
}

}  // namespace
