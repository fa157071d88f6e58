#pragma once
// The calculator as editing sees it: the rectangular block sum evaluates each
// line's part through it.
#include <functional>

#include "editing/expression_evaluator.h"
#include "tools/calculator_settings.h"

class TCalculatorEvaluator final : public TExpressionEvaluator {
public:
    // `settings` is asked at every call, so changed options take effect at once.
    TCalculatorEvaluator(std::function<TCalculatorSettings()> settings, std::function<void()> beep)
        : Settings_(std::move(settings)), Beep_(std::move(beep)) {}

    TEvaluation Evaluate(std::string_view expression) override;
    std::string FormatResult(double value) override;
    void ResultDelivered() override;

private:
    std::function<TCalculatorSettings()> Settings_;
    std::function<void()> Beep_;
};
