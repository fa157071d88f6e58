/*
 * Passes expressions on to EvaluateExpression and returns success, value and error range, with the
 * value converted to double.
 */
#include "tools/calculator_evaluator.h"

#include "tools/expression_evaluation.h"

TEvaluation TCalculatorEvaluator::Evaluate(std::string_view expression) {
    const TExpressionEvaluationResult result = EvaluateExpression(expression);
    return {result.Success, static_cast<double>(result.Value), result.ErrorPos, result.ErrorLength};
}

// The leading :: is needed because this member hides the free function.
std::string TCalculatorEvaluator::FormatResult(double value) { return ::FormatResult(value, Settings_().Format); }

void TCalculatorEvaluator::ResultDelivered() {
    if (Settings_().Beep && Beep_) Beep_();
}
