// Finishing a broken line: alignment within the text width, then its metrics
// in layout pixels and its height under the paragraph's spacing rules.
#include <algorithm>

#include "layout/line_layout.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/units.h"

namespace {

// Room left on the line, not counting the line's end mark nor up to two trailing spaces.
std::int32_t FreeSpace(const TParLine& line) {
    // Boundary i is the left edge of character i, so once the end mark and spaces are stepped over
    // it gives the right edge of the text that counts: "ab  " takes i from 4 to 2. An overfull
    // line yields 0, so alignment never pulls it left.
    std::int32_t i = line.Count;
    const std::uint8_t last = line.LastChar();
    if (i > 0 && (last == scParagraphEnd || last == scLineBreak || last == scPageBreak)) --i;
    for (int k = 0; k < 2 && i > 0 && line.CharAt(i - 1) == ' '; ++k) --i;
    return std::max(0, line.Paragraph->TextWidth - line.GetPreciseCharPositions(i));
}

void ShiftAll(TParLine& line, std::int32_t delta) {
    if (delta == 0) return;
    // Count characters have Count + 1 boundaries; the closing one must move too, or the last
    // character would change width.
    for (std::int32_t i = 0; i <= line.Count; ++i) line.ShiftPreciseCharPosition(i, delta);
}

// The free space goes into the spaces, after the last tab when there is one;
// the last character keeps its width.
void Justify(TParLine& line, std::int32_t free) {
    if (line.IsLastLine() || line.EndsWithHardBreak() || line.Count < 2) return;
    std::int32_t start = 0;
    while (start < line.Count && line.CharAt(start) == ' ') ++start;
    // Text up to the last tab already stands at its stops and must not move. A tab as the last
    // character leaves start at Count, so no spaces are found.
    for (std::int32_t j = start; j < line.Count; ++j)
        if (line.CharAt(j) == scTab) start = j + 1;
    std::int64_t spaces = 0;
    for (std::int32_t j = start; j <= line.Count - 2; ++j) spaces += line.CharAt(j) == ' ';
    if (spaces == 0) return;
    const std::int32_t oldLast = line.GetPreciseCharPositions(line.Count - 1);
    const std::int32_t oldEnd = line.GetPreciseCharPositions(line.Count);
    std::int64_t met = 0;
    std::int32_t extra = 0;
    for (std::int32_t h = start + 1; h <= line.Count - 1; ++h) {
        if (line.CharAt(h - 1) == ' ') {
            ++met;
            // Rounding the running total keeps errors from piling up: 10 units over 3 spaces give
            // shifts of 3, 7 and 10, so the last space lands exactly on free.
            extra = static_cast<std::int32_t>(RoundHalfEvenDiv(std::int64_t{free} * met, spaces));
        }
        line.ShiftPreciseCharPosition(h, extra);
    }
    line.SetPreciseCharPositions(line.Count, oldEnd + line.GetPreciseCharPositions(line.Count - 1) - oldLast);
}

void Align(TParLine& line) {
    const std::int32_t free = FreeSpace(line);
    switch (ParAttr(*line.Paragraph, paAlignment)) {
    case 1: ShiftAll(line, free / 2); break;
    case 2: ShiftAll(line, free); break;
    case 3: Justify(line, free); break;
    default: break;
    }
}

std::int32_t SpacedHeight(const TDocument& doc, const TParLine& line) {
    const TParagraph& p = *line.Paragraph;
    const std::int32_t s = ParAttr(p, paLineSpacing);
    const bool multiple = ParAttr(p, paSpacingMultiple) == 1;
    std::int32_t height;
    // At s = 240 nothing is added. At 360, Ascent 20, TextAscent 12 and Descent 4 give 24 + 16 *
    // 120 / 240 = 32; any ascent above the text's own is not scaled.
    if (multiple)
        height = std::max(1, line.Ascent + line.Descent + MulDiv(line.TextAscent + line.Descent, s - 240, 240));
    else if (s < 0)
        height = doc.TwipsToLayout(-s);
    else
        height = std::max(line.Ascent + line.Descent, doc.TwipsToLayout(s));
    // A negative s fixes the height, so raised and lowered text adds nothing to it.
    if (multiple || s > 0) height += line.OffsetsHeight;
    if (line.IsFirstLine()) height += line.SpaceBefore;
    if (line.IsLastLine()) height += doc.TwipsToLayout(ParAttr(p, paSpaceAfter));
    return height;
}

}  // namespace

// Runs once per breaking of the line: the metrics are converted from eighths in place, and a
// second call would divide them again. SpacedHeight reads the converted metrics, OffsetsHeight and
// SpaceBefore, so it must come last.
void FinishLine(const TDocument& doc, TParLine& line) {
    if (line.Count >= 1) line.SetCharPositionItalic(0, line.GetCharPositionItalic(1));
    Align(line);
    line.Ascent = FromEighths(line.Ascent);
    line.Descent = FromEighths(line.Descent);
    line.TextAscent = FromEighths(line.TextAscent);
    line.OffsetsHeight = doc.TwipsToLayout(20 * (line.MaxRaise + line.MaxLower));
    line.SpaceBefore = line.IsFirstLine() ? doc.TwipsToLayout(ParAttr(*line.Paragraph, paSpaceBefore)) : 0;
    line.Height = SpacedHeight(doc, line);
}
