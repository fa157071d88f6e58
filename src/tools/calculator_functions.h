#pragma once
// The calculator's named functions: number n (1..93) is described by string 7280 + n.
#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/evaluation_error.h"

enum class TFunctionKind : std::uint8_t {
    Math,        // evaluates its argument and computes
    Factor,      // a unit conversion: the argument times a factor
    FromNotation,  // takes its argument as a constant written in a notation
    ToNotation,    // gives its integer argument as a text in a notation
};

enum class TNotation : std::uint8_t { Binary, Octal, Hexadecimal, Roman };

struct TCalculatorFunction {
    int Number;
    std::string_view Identifier;
    TFunctionKind Kind;
    long double Factor = 0;   // Factor functions
    TNotation Notation = TNotation::Binary;  // notation functions
};

inline constexpr int kCalculatorFunctionCount = 93;
inline constexpr int kFunctionDescriptionBase = 7280;

// Matched without regard to case; nothing when the identifier names no function.
std::optional<TCalculatorFunction> FindCalculatorFunction(std::string_view identifier);
const TCalculatorFunction& CalculatorFunction(int number);  // 1..93

// A Math function applied to x. An argument outside the function's domain raises
// EEvaluationError marking `argument`.
long double ApplyMathFunction(int number, long double x, TTextRange argument);
