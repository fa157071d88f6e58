#pragma once
// Which character boundary of a line lies under a screen x. x is measured, as
// BoundaryScreenX gives it, from the left edge of the page's text area.
#include <cstdint>

#include "model/text_boundaries.h"

class TParLine;

// The boundary nearest to x (0..Count, relative to the line): the first at or
// right of x, or the one before when x is strictly closer to it. On the
// paragraph's last line the end mark's right edge is never returned.
std::int32_t CharIndexAtX(const TParLine& line, std::int32_t x, std::int32_t zoom);
// The characters of the line between x1 and x2 (either order), each end
// snapped to its nearest boundary; the paragraph's end mark is left out.
TCharRange CharRangeForX(const TParLine& line, std::int32_t x1, std::int32_t x2, std::int32_t zoom);
