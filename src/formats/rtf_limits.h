#pragma once
// The ranges of the values a document read from a file may give the model.
#include <algorithm>
#include <cstdint>

inline constexpr std::int32_t kMinFontSize = 1;      // half-points
inline constexpr std::int32_t kMaxFontSize = 3276;   // 1638 points
inline constexpr std::int32_t kMaxTwips24 = (1 << 23) - 1;
inline constexpr std::int32_t kMinZoom = 10;
inline constexpr std::int32_t kMaxZoom = 500;

// Indents, spacing, expansion and offsets are signed values within 24 bits.
inline std::int32_t ClampTo24Bits(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kMaxTwips24, kMaxTwips24));
}
