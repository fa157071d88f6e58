/*
 * Forces page size and margins into range in place, leaving the derived fields as they were.
 */
#include "model/page_params.h"

#include <algorithm>

#include "model/units.h"

namespace {

std::int32_t MaxMargin(std::int32_t side) {
    return static_cast<std::int32_t>(RoundHalfEvenDiv(std::int64_t{side} * 2, 5));
}

}  // namespace

void ValidatePageParams(TPageParams& p) {
    p.PageWidth = std::clamp(p.PageWidth, kMinPageSize, kMaxPageSize);
    p.PageHeight = std::clamp(p.PageHeight, kMinPageSize, kMaxPageSize);
    // Taken from the clamped sides: a width of 12240 allows margins up to 4896, leaving at least a
    // fifth for text.
    const std::int32_t maxVertical = MaxMargin(p.PageHeight), maxHorizontal = MaxMargin(p.PageWidth);
    p.TopMargin = std::clamp(p.TopMargin, 0, maxVertical);
    p.BottomMargin = std::clamp(p.BottomMargin, 0, maxVertical);
    p.LeftMargin = std::clamp(p.LeftMargin, 0, maxHorizontal);
    p.RightMargin = std::clamp(p.RightMargin, 0, maxHorizontal);
}
