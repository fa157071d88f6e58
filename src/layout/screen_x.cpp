/*
 * Converts precise character boundaries into screen pixels by adding the zoomed distance from the
 * line start to the line's own rounded start.
 */
#include "layout/screen_x.h"

#include "layout/par_line.h"
#include "model/units.h"

namespace {

// Division in C++ cuts towards zero, so a negative inexact quotient is lowered by one: -1 over 800
// gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int32_t LineStartScreenX(std::int32_t firstBoundary, std::int32_t zoom) {
    return FromEighths(zoom == 100 ? firstBoundary : ConvertUnits(firstBoundary, zoom, 100));
}

std::int32_t BoundaryOffsetX(std::int32_t firstBoundary, std::int32_t boundary, std::int32_t zoom) {
    const std::int64_t distance = std::int64_t{boundary} - firstBoundary;
    // The divisor is 8 eighths times 100 percent: a distance of 100 at zoom 150 gives 15000 / 800,
    // so 18.
    return static_cast<std::int32_t>(FloorDiv(distance * zoom, 800));
}

std::int32_t BoundaryScreenX(std::int32_t firstBoundary, std::int32_t boundary, std::int32_t zoom) {
    return LineStartScreenX(firstBoundary, zoom) + BoundaryOffsetX(firstBoundary, boundary, zoom);
}

std::int32_t BoundaryScreenX(const TParLine& line, std::int32_t k, std::int32_t zoom) {
    return BoundaryScreenX(line.GetPreciseCharPositions(0), line.GetPreciseCharPositions(k), zoom);
}
