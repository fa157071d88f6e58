#include "model/units.h"

#include <algorithm>
#include <limits>

#include "foundation/errors.h"

namespace {

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A product that leaves 64 bits only arises from nonsense input; its quotient
// is far outside 32 bits, so saturating the product keeps the clamped result right.
std::int64_t SaturatedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::int32_t ConvertUnits(std::int64_t value, std::int64_t multiplier, std::int64_t divisor) {
    const std::int64_t product = SaturatedProduct(value, multiplier);
    std::int64_t quotient = product / divisor;
    if (product >= 0 && product % divisor >= divisor - divisor / 2) ++quotient;
    return Clamp32(quotient);
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) throw EGeneralError("Division by zero - MulDiv");
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t divisor = c < 0 ? -std::int64_t{c} : c;
    const std::int64_t dividend = c < 0 ? -product : product;
    const std::int64_t magnitude = dividend < 0 ? -dividend : dividend;
    std::int64_t quotient = magnitude / divisor;
    if (2 * (magnitude % divisor) >= divisor) ++quotient;
    return Clamp32(dividend < 0 ? -quotient : quotient);
}

std::int64_t RoundHalfEvenDiv(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {  // floor division, so the remainder is in 0..denominator-1
        --quotient;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

std::int32_t ToEighths(std::int32_t n) { return Clamp32(std::int64_t{n} * 8); }

std::int32_t FromEighths(std::int32_t v) {
    // Floor division of v + 4: halves round up on both sides of zero.
    const std::int64_t shifted = std::int64_t{v} + 4;
    return static_cast<std::int32_t>(shifted >= 0 ? shifted / 8 : -((-shifted + 7) / 8));
}
