/*
 * Finds the character boundary nearest to a screen x by walking the line's boundaries from the
 * left, then caps it so that the end mark stays out of reach.
 */
#include "layout/hit_testing.h"

#include <algorithm>

#include "layout/par_line.h"
#include "layout/screen_x.h"

namespace {

std::int32_t NearestBoundary(const TParLine& line, std::int32_t x, std::int32_t zoom) {
    std::int32_t previous = 0;
    for (std::int32_t k = 0; k <= line.Count; ++k) {
        const std::int32_t bx = BoundaryScreenX(line, k, zoom);
        // With boundaries at 0, 10 and 20, x = 14 is 4 from 10 and 6 from 20 and gives 1; x = 15
        // is a tie and gives 2.
        if (bx >= x) return k > 0 && x - previous < bx - x ? k - 1 : k;
        previous = bx;
    }
    // An x right of every boundary falls to the line's end.
    return line.Count;
}

// The end mark ends the last line; the caret never goes past it.
std::int32_t LastBoundary(const TParLine& line) {
    return line.IsLastLine() ? std::max(0, line.Count - 1) : line.Count;
}

}  // namespace

std::int32_t CharIndexAtX(const TParLine& line, std::int32_t x, std::int32_t zoom) {
    return std::min(NearestBoundary(line, x, zoom), LastBoundary(line));
}

TCharRange CharRangeForX(const TParLine& line, std::int32_t x1, std::int32_t x2, std::int32_t zoom) {
    const std::int32_t last = LastBoundary(line);
    const std::int32_t a = std::min(NearestBoundary(line, std::min(x1, x2), zoom), last);
    const std::int32_t b = std::min(NearestBoundary(line, std::max(x1, x2), zoom), last);
    return {a, b};
}
