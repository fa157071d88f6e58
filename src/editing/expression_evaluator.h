#pragma once
// What editing needs of the calculator: an expression's value, or where the
// expression is at fault, and the result's text in the calculator's settings.
#include <cstdint>
#include <string>
#include <string_view>

struct TEvaluation {
    bool Ok = false;
    double Value = 0;
    // On failure: the characters of the expression at fault.
    std::int32_t ErrorPos = 0;
    std::int32_t ErrorLength = 0;
};

class TExpressionEvaluator {
public:
    virtual ~TExpressionEvaluator() = default;
    // Evaluates quietly: nothing is shown, inserted or copied.
    virtual TEvaluation Evaluate(std::string_view expression) = 0;
    virtual std::string FormatResult(double value) = 0;
    // A result has been delivered (the calculator beeps when set to).
    virtual void ResultDelivered() = 0;
};
