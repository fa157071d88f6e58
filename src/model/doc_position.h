#pragma once
// A place in a document: a paragraph and a character boundary in its plain text,
// with the layout hints that placing the caret there needs.
#include <cstdint>
#include <limits>

// LineHint values: stay on the line that begins at the boundary, or prefer the
// line that ends there.
inline constexpr std::int32_t kNeverPreviousLine = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kPreferPreviousLine = std::numeric_limits<std::int32_t>::min();

struct TDocPosition {
    std::int32_t ParIndex = 0;
    std::int32_t CharIndex = 0;  // 0..length; length itself only ends a range
    std::int32_t LineHint = kNeverPreviousLine;
    std::int32_t PageIndex = 0;
    std::int32_t LineIndex = 0;
    std::int32_t X = 0;
};

// Positions are ordered by paragraph and character only: -1, 0 or 1.
inline int ComparePositions(const TDocPosition& a, const TDocPosition& b) {
    if (a.ParIndex != b.ParIndex) return a.ParIndex < b.ParIndex ? -1 : 1;
    if (a.CharIndex != b.CharIndex) return a.CharIndex < b.CharIndex ? -1 : 1;
    return 0;
}
