#pragma once
// Finding an expression around the caret, so that the calculator needs no selection.
#include <cstdint>
#include <optional>
#include <string_view>

struct TAutodetectedExpression {
    std::int32_t Start = 0;
    std::int32_t End = 0;  // exclusive
};

// `paragraph` is the caret's paragraph as single-line text without its end mark;
// the longest expression that evaluates and contains or touches the caret wins.
std::optional<TAutodetectedExpression> DetectExpressionAround(std::string_view paragraph, std::int32_t caret);
