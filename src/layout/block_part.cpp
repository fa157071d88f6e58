/*
 * Converts two screen x values into a character range of one line, measured from the left margin.
 */
#include "layout/block_part.h"

#include <algorithm>

#include "layout/hit_testing.h"
#include "layout/par_line.h"
#include "model/document.h"

TCharRange BlockPartOfLine(const TDocument& doc, const TParLine& line, std::int32_t x1, std::int32_t x2) {
    const std::int32_t left = doc.PageParams().ScreenLeftMargin;
    TCharRange part = CharRangeForX(line, x1 - left, x2 - left, doc.MarginZoom);
    // The break is the line's last character: with Count 5, both ends are capped at 4.
    if (line.EndsWithHardBreak()) {
        const std::int32_t beforeBreak = line.Count - 1;
        part.From = std::min(part.From, beforeBreak);
        part.To = std::min(part.To, beforeBreak);
    }
    return part;
}
