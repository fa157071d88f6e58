#pragma once
// Unit conversions and their rounding, defined once for the whole program.
// Page geometry is kept in twips, font sizes in half-points, vertical offsets in
// whole points; layout works in pixels of the screen's vertical resolution
// without zoom, and in eighths of those pixels inside a line.
#include <cstdint>

inline constexpr std::int32_t kTwipsPerInch = 1440;

// value * multiplier / divisor with a 64-bit product: a non-negative quotient
// rounds half up, a negative one is truncated toward zero; the result is
// clamped to 32 bits. The divisor must be positive.
std::int32_t ConvertUnits(std::int64_t value, std::int64_t multiplier, std::int64_t divisor);

// a * b / c rounded to nearest, halves away from zero, clamped to 32 bits.
// Raises EGeneralError when c is 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// numerator / denominator rounded to nearest, halves to even (denominator > 0).
std::int64_t RoundHalfEvenDiv(std::int64_t numerator, std::int64_t denominator);

// Eighths of a layout pixel and back; exact inverses for every value, and
// FromEighths rounds to the nearest pixel (halves up) for negative values too.
std::int32_t ToEighths(std::int32_t n);
std::int32_t FromEighths(std::int32_t v);
