#pragma once
// Where a character boundary of a line stands on the screen. The caret, the
// drawing of text and selections, and hit testing all use this one rule, so
// at every zoom the caret sits exactly on the boundary that is drawn.
#include <cstdint>

class TParLine;

// The line's first boundary (eighths of a layout pixel) at `zoom` percent, in
// screen pixels from the left edge of the page's text area.
std::int32_t LineStartScreenX(std::int32_t firstBoundary, std::int32_t zoom);
// x(k) = x(0) + ((P[k] - P[0]) * zoom) div 800: the zoom is applied to the
// precise distance from the line start before anything is rounded.
std::int32_t BoundaryScreenX(std::int32_t firstBoundary, std::int32_t boundary, std::int32_t zoom);
// The second term alone, for callers that place every boundary of a line.
std::int32_t BoundaryOffsetX(std::int32_t firstBoundary, std::int32_t boundary, std::int32_t zoom);
std::int32_t BoundaryScreenX(const TParLine& line, std::int32_t k, std::int32_t zoom);
