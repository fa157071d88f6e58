#pragma once
// Page numbers: which pages show one, the number they show and its text, and
// where on the page it stands.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/region.h"

class TCanvas;
class TDocument;
struct TDrawOptions;

// The formats of page numbers, as the page-numbering dialog offers them.
enum TPageNumberFormat : std::int32_t {
    pnDecimal = 0,
    pnLowerLetters = 1,
    pnUpperLetters = 2,
    pnLowerRoman = 3,
    pnUpperRoman = 4,
};
std::string FormatPageNumber(std::int32_t format, std::int64_t number);

// The number page `pageIndex` (from 0) shows: pageIndex + 2 - startFrom, once
// the first startFrom + hideNums - 1 pages are passed; none before. Worked out
// in 64 bits, so that no option value can overflow it.
std::optional<std::int64_t> PageNumberOf(std::int64_t pageIndex, std::int64_t startFrom, std::int64_t hideNums);

// Draws the number of page `pageIndex` in its margin when the options provide
// numbers at `top` (true) or the bottom; `page` is the page's rectangle on the
// canvas. Drawn only where it meets `invalid`, when given.
void DrawPageNumber(TDocument& doc, TCanvas& canvas, std::int32_t pageIndex, const TRect& page, bool top,
                    const TDrawOptions& options, const TRegion* invalid);
