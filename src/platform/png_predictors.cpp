/*
 * Filters rows of raw samples as PNG does, choosing the filter for each row on its own. Every
 * filter is tried through Cost, which computes the filtered bytes without storing them, and the
 * winner is then computed again into the output.
 */
#include "platform/png_predictors.h"

#include <array>
#include <cstdlib>

namespace {

// The values are PNG's filter-type numbers and are written as they are in front of each row.
enum TFilter : std::uint8_t { fNone = 0, fSub = 1, fUp = 2, fAverage = 3, fPaeth = 4 };

// Picks the neighbour (left, above, above left) closest to a + b - c, with ties going to a, then
// b. For 10, 20 and 15 the estimate is 15, so c wins.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

// The filtered byte i of a row, given the row, the one above (zeros for the first) and the filter.
std::uint8_t Filtered(TFilter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t i,
                      std::size_t bpp) {
    // Left of the first pixel there is nothing, which counts as 0.
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = above[i];
    const int c = i >= bpp ? above[i - bpp] : 0;
    switch (filter) {
    case fNone: return row[i];
    // Differences wrap modulo 256, which a reader undoes by adding: 5 - 10 is stored as 251, and
    // Cost counts that as 5.
    case fSub: return std::uint8_t(row[i] - a);
    case fUp: return std::uint8_t(row[i] - b);
    case fAverage: return std::uint8_t(row[i] - (a + b) / 2);
    case fPaeth: return std::uint8_t(row[i] - Paeth(a, b, c));
    }
    return row[i];
}

// The smallest sum of the bytes read as signed values: the usual guess at
// what compresses best.
std::uint64_t Cost(TFilter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes,
                   std::size_t bpp) {
    std::uint64_t cost = 0;
    for (std::size_t i = 0; i < rowBytes; ++i) cost += std::uint64_t(std::abs(int(std::int8_t(Filtered(filter, row, above, i, bpp)))));
    return cost;
}

}  // namespace

std::vector<std::uint8_t> ApplyPngPredictors(std::span<const std::uint8_t> samples, std::size_t rowBytes,
                                             std::size_t rows, std::size_t bytesPerPixel) {
    std::vector<std::uint8_t> out;
    out.reserve((rowBytes + 1) * rows);
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = samples.data() + y * rowBytes;
        // Neighbours come from the unfiltered samples, so one row's choice never affects the next.
        const std::uint8_t* above = y > 0 ? row - rowBytes : zeros.data();
        TFilter best = fNone;
        std::uint64_t bestCost = UINT64_MAX;
        for (const TFilter filter : {fNone, fSub, fUp, fAverage, fPaeth}) {
            const std::uint64_t cost = Cost(filter, row, above, rowBytes, bytesPerPixel);
            // Strictly less, so on a tie the earlier filter in the list stays.
            if (cost < bestCost) {
                best = filter;
                bestCost = cost;
            }
        }
        out.push_back(best);
        for (std::size_t i = 0; i < rowBytes; ++i) out.push_back(Filtered(best, row, above, i, bytesPerPixel));
    }
    return out;
}
