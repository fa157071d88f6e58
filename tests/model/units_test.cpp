/*
 * Pins down integer divisions that differ in how they treat halves, negative values and overflow,
 * so that none is swapped for another. Each function has a table of inputs and exact results, and
 * the conversion to eighths and back is also run over a range of both signs.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/errors.h"

namespace {

struct ConvertCase { std::int64_t value, multiplier, divisor; std::int32_t result; };
// Results outside 32 bits are clamped to the nearest limit. The last two products do not fit in 64
// bits either, so the clamping must not rely on a plain 64-bit multiplication.
constexpr ConvertCase kConvert[] = {
    {1440, 96, 1440, 96},
    {7, 96, 1440, 0},     // remainder 672 is below half of 1440
    {8, 96, 1440, 1},     // remainder 768 adds one
    {15, 96, 1440, 1},    // remainder exactly half (1440) rounds up
    {-7, 96, 1440, 0},    // negative results truncate toward zero
    {-8, 96, 1440, 0},
    {-15, 96, 1440, -1},
    {-16, 96, 1440, -1},
    {5, 1, 2, 3},         // odd divisor: half of 5 is reached at 3
    {2, 1, 5, 0},
    {3, 1, 5, 1},
    {std::numeric_limits<std::int32_t>::max(), 2880, 1440, std::numeric_limits<std::int32_t>::max()},
    {std::numeric_limits<std::int64_t>::max(), 4, 3, std::numeric_limits<std::int32_t>::max()},
    {std::numeric_limits<std::int64_t>::min(), 4, 3, std::numeric_limits<std::int32_t>::min()},
};

struct MulDivCase { std::int32_t a, b, c, result; };
// The sign is that of the exact quotient: -5 * -1 / -2 is -2.5 and becomes -3.
constexpr MulDivCase kMulDiv[] = {
    {96, 10, 100, 10}, {96, 150, 100, 144}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {5, -1, 2, -3},
    {-5, -1, -2, -3}, {4, 1, 3, 1}, {-4, 1, 3, -1}, {1, 1440, 96, 15},
    {std::numeric_limits<std::int32_t>::max(), 2, 1, std::numeric_limits<std::int32_t>::max()},
};

struct HalfEvenCase { std::int64_t numerator, denominator, result; };
// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
constexpr HalfEvenCase kHalfEven[] = {
    {5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {31680, 5, 6336}, {3, 5, 1}, {2, 5, 0},
    {-3, 5, -1}, {-2, 5, 0},
};

struct EighthsCase { std::int32_t eighths, pixels; };
// Halves go up, not away from zero: 4 gives 1 but -4 gives 0, and -12 gives -1. Adding 4 before
// dividing the largest value would overflow 32 bits.
constexpr EighthsCase kFromEighths[] = {
    {0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 1}, {11, 1}, {12, 2},
    {-1, 0}, {-3, 0}, {-4, 0}, {-5, -1}, {-8, -1}, {-12, -1}, {-13, -2}, {-16, -2},
    {std::numeric_limits<std::int32_t>::max(), 268435456},
    {std::numeric_limits<std::int32_t>::min(), -268435456},
};

}  // namespace

TEST(Units, ConvertUnitsRoundsHalfUpAndTruncatesNegatives) {
    for (auto [value, multiplier, divisor, result] : kConvert)
        EXPECT_EQ(ConvertUnits(value, multiplier, divisor), result) << value << "*" << multiplier << "/" << divisor;
}

TEST(Units, MulDivRoundsHalfAwayFromZero) {
    for (auto [a, b, c, result] : kMulDiv) EXPECT_EQ(MulDiv(a, b, c), result) << a << "*" << b << "/" << c;
    EXPECT_THROW(MulDiv(1, 1, 0), EGeneralError);
}

TEST(Units, RoundHalfEven) {
    for (auto [n, d, result] : kHalfEven) EXPECT_EQ(RoundHalfEvenDiv(n, d), result) << n << "/" << d;
}

TEST(Units, FromEighthsRoundsToNearestPixel) {
    for (auto [eighths, pixels] : kFromEighths) EXPECT_EQ(FromEighths(eighths), pixels) << eighths;
}

TEST(Units, EighthsAreExactInverses) {
    for (std::int32_t n = -300; n <= 300; ++n) {
        EXPECT_EQ(ToEighths(n), 8 * n);
        EXPECT_EQ(FromEighths(ToEighths(n)), n);
    }
    // Eight times this value does not fit, so it is clamped, and the way back no longer returns
    // the number.
    EXPECT_EQ(ToEighths(std::numeric_limits<std::int32_t>::max()), std::numeric_limits<std::int32_t>::max());
}
