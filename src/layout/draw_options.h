#pragma once
// The user options that decide how pages and lines are drawn. The options
// holder of the shell fills this in; until it does, the defaults hold.
#include <cstdint>

#include "model/object_drawing.h"

struct TDrawOptions {
    std::int32_t MarginImgs = 1;        // paragraph marks in the margin: 0 rectangles, 1 pictures
    std::int32_t PictDrawing = pdNormal;
    bool MarginBorders = false;         // dotted lines along the margins
    bool StepLikeColumns = true;        // a block takes whole characters
    // Page numbers.
    bool ProvideNum = false;
    std::int32_t PageNumPos = 1;        // 0 top, 1 bottom
    std::int32_t PageNumAlign = 1;      // 0 left, 1 centred, 2 right, 3 inside, 4 outside
    std::int32_t PageNumFmt = 0;        // see FormatPageNumber
    std::int32_t StartFrom = 1;
    std::int32_t HideNums = 0;
};

const TDrawOptions& DrawOptions();
void SetDrawOptions(const TDrawOptions& options);
