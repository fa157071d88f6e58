#pragma once
// The text of a numeric edit: a fixed-point number with n digits after the
// decimal separator and a unit after it ("1.5 cm"). The value is the number
// times 10^n.
#include <cstdint>
#include <optional>
#include <string>

// The text reduced to an integer text scaled by 10^n: the tail and trailing
// spaces removed, digits beyond n cut off (no rounding), missing ones padded
// with zeros; empty when the text holds no digit. `separator` is the locale's.
std::string NumericValueText(const std::string& text, const std::string& tail, int digitsAfter, char separator);
// The value of a text, when it is a number that fits 32 bits.
std::optional<std::int32_t> ParseNumericText(const std::string& text, const std::string& tail, int digitsAfter,
                                             char separator);
// `value` written with n decimals, trailing zeros and a bare separator removed, then the tail.
std::string FormatNumericValue(std::int32_t value, const std::string& tail, int digitsAfter, char separator);
// A step of the up/down arrows: value + step - (value mod |step|), the
// remainder signed like the value, kept within min..max. From 105 a step of -10 gives 90, of +10 gives 110.
std::int32_t SteppedValue(std::int32_t value, std::int32_t step, std::int32_t min, std::int32_t max);
