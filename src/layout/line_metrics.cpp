/*
 * Turns a line's stored layout-pixel metrics into screen pixels on demand, correcting for the
 * rounding that scaling each value separately brings.
 */
#include "layout/line_metrics.h"

#include <algorithm>

#include "layout/page.h"
#include "layout/par_line.h"
#include "model/document.h"

std::int32_t ScreenHeight(const TDocument& doc, const TParLine& line, const TParLine* next) {
    std::int32_t h = doc.LayoutToScreen(line.Height);
    // The line's top and the next one's are rounded separately, so their difference can exceed the
    // rounded height.
    if (next != nullptr) h = std::max(h, doc.LayoutToScreen(next->Top) - doc.LayoutToScreen(line.Top));
    return std::max(1, h);
}

std::int32_t ScreenHeight(const TDocument& doc, const TParLine& line) {
    const TParLine* next = nullptr;
    if (line.Page != nullptr) {
        const std::int32_t k = line.Page->IndexOfLine(line);
        if (k >= 0 && k + 1 < line.Page->LineCount()) next = &line.Page->GetPageLines(k + 1);
    }
    return ScreenHeight(doc, line, next);
}

std::int32_t ScreenBaseline(const TDocument& doc, const TParLine& line) {
    const std::int32_t above = line.SpaceBeforePx() + line.Ascent;
    std::int32_t b = doc.LayoutToScreen(above);
    if (doc.Zoom != 100) {
        const std::int64_t r1 = (std::int64_t{above} * doc.Zoom) % 100;
        const std::int64_t r2 = (std::int64_t{line.Descent} * doc.Zoom) % 100;
        // At 110% zoom, 16 above leaves a remainder of 60 and a descent of 7 leaves 70, so the
        // baseline moves up one pixel.
        if (r1 >= 50 && r1 < r2) --b;
    }
    return b;
}

std::int32_t RaiseOffset(const TDocument& doc, const TParLine& line, std::int32_t offset) {
    const std::int32_t maxRaise = static_cast<std::uint16_t>(line.MaxRaise);
    // With MaxRaise 6, text at offset 2 stands 4 points (80 twips) down, and text at -3 stands 9.
    return doc.TwipsToScreenY(static_cast<std::int32_t>(20 * (std::int64_t{maxRaise} - offset)));
}
