/*
 * Breaks a paragraph's text into lines and answers questions about the result, such as which line
 * holds a character. LayoutParagraph throws the old lines away and builds all of them from the
 * text, while LayoutLine breaks one existing line again in place. They are linked by the
 * paragraph's LineStates: the first records the breaker's format after a line that has a
 * successor, and the second loads it through the line's StateOffset to start with the right
 * format.
 */
#include <memory>

#include "layout/line_breaker.h"
#include "layout/line_layout.h"
#include "layout/line_states.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/tab_manager.h"
#include "model/units.h"

namespace {

// Only the right indent is taken off here; the left and first-line indents enter through
// LeftStart.
std::int32_t ParagraphTextWidth(const TDocument& doc, const TParagraph& p) {
    return doc.TwipsToLayout(ToEighths(doc.PageParams().TextWidth - ParAttr(p, paRightIndent)));
}

}  // namespace

void LayoutParagraph(TDocument& doc, TParagraph& paragraph) {
    paragraph.DiscardLayout();
    paragraph.NormaliseContent();
    FontManager();  // the built-in formats name their fonts once the manager exists
    paragraph.TextWidth = ParagraphTextWidth(doc, paragraph);
    TLineBreaker breaker(doc, paragraph, doc.TabTables().PrepareEffective(paragraph));
    breaker.SetFormat(DefaultLayoutFormat());
    const std::int32_t end = paragraph.Content().Length();
    std::int32_t start = 0, charStart = 0, stateOffset = -1;
    for (;;) {
        auto line = std::make_unique<TParLine>(paragraph);
        line->Index = paragraph.LineCount();
        line->ByteStart = start;
        line->CharStart = charStart;
        line->StateOffset = stateOffset;
        const bool finished = breaker.Break(*line, start, end);
        start += line->ByteLength;
        charStart += line->Count;
        // A line that took no bytes would start again at the same place for ever, so it ends the
        // loop. It is stored first, so even an empty paragraph has one line.
        const bool stuck = line->ByteLength == 0;
        paragraph.Lines.push_back(std::move(line));
        if (finished || stuck || start >= end) break;
        // The format at the end of this line is the one the next line starts with, so the offset
        // is carried into the next round. The first line keeps -1.
        stateOffset = RecordLineState(paragraph.LineStates, breaker.Format());
    }
    for (std::int32_t i = paragraph.LineCount() - 1; i >= 0; --i) FinishLine(doc, paragraph.GetLines(i));
    paragraph.IsLaidOut = true;
}

void EnsureLaidOut(TDocument& doc, TParagraph& paragraph) {
    if (!paragraph.IsLaidOut) LayoutParagraph(doc, paragraph);
}

bool LayoutLine(TDocument& doc, TParLine& line) {
    TParagraph& paragraph = *line.Paragraph;
    TLineBreaker breaker(doc, paragraph, doc.TabTables().PrepareEffective(paragraph));
    TCharFormatingState start = LoadLineState(paragraph.LineStates, line.StateOffset);
    start[caSize] = ToEighths(start[caSize]);
    breaker.SetFormat(start);
    // Broken into a copy, so that a failure leaves the line untouched.
    TParLine trial(paragraph);
    trial.Index = line.Index;
    trial.ByteStart = line.ByteStart;
    trial.CharStart = line.CharStart;
    trial.StateOffset = line.StateOffset;
    breaker.Break(trial, line.ByteStart, line.ByteStart + line.ByteLength);
    // The line must still hold exactly the same bytes. If the break falls elsewhere, text would
    // have to move to or from a neighbour, and the caller is told so by false.
    if (trial.Count < 1 || trial.ByteLength != line.ByteLength) return false;
    line.Positions.swap(trial.Positions);
    line.Count = trial.Count;
    line.Ascent = trial.Ascent;
    line.Descent = trial.Descent;
    line.TextAscent = trial.TextAscent;
    line.MaxRaise = trial.MaxRaise;
    line.MaxLower = trial.MaxLower;
    FinishLine(doc, line);
    return true;
}

std::int32_t LeftStart(const TDocument& doc, const TParLine& line) {
    const TParagraph& p = *line.Paragraph;
    std::int32_t twips = ParAttr(p, paLeftIndent);
    const bool first = line.Index == 0 || (line.Index == 1 && p.GetLines(0).IsLonePageBreak());
    if (first) twips += ParAttr(p, paFirstIndent);
    return doc.TwipsToLayout(ToEighths(twips));
}

std::int32_t LineIndexOfChar(const TParagraph& paragraph, std::int32_t charIndex, std::int32_t hint,
                             bool preferPrevious) {
    std::int32_t low = 0, high = paragraph.LineCount() - 1;
    while (low < high) {
        // The middle is rounded up because low = mid must make progress: with low 3 and high 4,
        // rounding down would give 3 again and never end.
        const std::int32_t mid = low + (high - low + 1) / 2;
        if (paragraph.GetLines(mid).CharStart <= charIndex) low = mid;
        else high = mid - 1;
    }
    if (low > 0 && charIndex == paragraph.GetLines(low).CharStart && hint < low &&
        (preferPrevious || !paragraph.GetLines(low - 1).EndsWithHardBreak()))
        return low - 1;
    return low;
}
