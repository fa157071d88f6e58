#pragma once
// The calculator's evaluation of an arithmetic expression written in the text
// (single-line ANSI text), and the formatting of its result.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/evaluation_error.h"

struct TExpressionEvaluationResult {
    bool Success = false;
    long double Value = 0;
    // The outermost operation wrote its value in another notation (DecToHex, ...).
    bool IsText = false;
    std::string Text;
    // On failure: the part of the expression at fault, and the message that says why.
    std::int32_t ErrorPos = 0;
    std::int32_t ErrorLength = 0;
    std::string ErrorMessage;
};

TExpressionEvaluationResult EvaluateExpression(std::string_view text);
