/*
 * Turns a navigation key into a new caret position, then either moves the caret there or stretches
 * the selection to it. NavigateByKey picks the position to start from, lets one helper per key
 * work out the target and hands that to MoveCaretTo, the one place here that writes caret, anchor
 * and selection. Helpers build a target from a paragraph, a character index and a line hint,
 * because the index at a line wrap fits two lines. Vertical keys also share the x in TDesiredX,
 * which the caller must pass again with each key. Paging may lay out paragraphs, make pages or
 * scroll the view on the way.
 */
#include "view/caret_moves.h"

#include <algorithm>
#include <cmath>

#include "editing/scoped_doc_state.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/hit_testing.h"
#include "layout/line_layout.h"
#include "layout/page.h"
#include "layout/page_desk.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "layout/screen_x.h"
#include "layout/selection.h"
#include "model/document.h"
#include "model/model_options.h"
#include "model/paragraph_tags.h"
#include "model/paragraph_text.h"
#include "view/doc_hit_test.h"

namespace {

// The index of the paragraph's final character, its end mark, used as the furthest caret index: a
// PlainLength of 6 gives 5.
std::int32_t EndMark(const TDocument& doc, std::int32_t par) { return doc.GetParagraphs(par).PlainLength() - 1; }

TDocPosition Located(TDocument& doc, std::int32_t par, std::int32_t offset, std::int32_t hint = kNeverPreviousLine) {
    return LocatedPosition(doc, par, offset, hint);
}

TDocPosition DocumentStart(TDocument& doc) { return Located(doc, 0, 0); }
TDocPosition DocumentEnd(TDocument& doc) {
    const std::int32_t last = doc.ParagraphCount() - 1;
    return Located(doc, last, EndMark(doc, last));
}

TParLine& LineOf(TDocument& doc, const TDocPosition& p) { return doc.GetParagraphs(p.ParIndex).GetLines(p.LineIndex); }

// The clamp includes Count itself, so the boundary after the line's last character has an x too.
std::int32_t XOf(TDocument& doc, const TDocPosition& p) {
    const TParLine& line = LineOf(doc, p);
    return BoundaryScreenX(line, std::clamp(p.CharIndex - line.CharStart, 0, line.Count), doc.Zoom);
}

// The boundary of `line` whose left edge is nearest to x, shown on that line.
TDocPosition OnLineAtX(TDocument& doc, std::int32_t par, const TParLine& line, std::int32_t x) {
    // With CharStart 10 and Count 8, an x far to the right gives k = 8, index 18, where the next
    // line starts. Cutting k to 7 puts the caret at 17, on the line that was aimed at.
    std::int32_t k = CharIndexAtX(line, x, doc.Zoom);
    // The boundary after a line's last character belongs to the next line, unless this is the paragraph's last.
    if (!line.IsLastLine() && k == line.Count && line.Count > 0) k = line.Count - 1;
    return Located(doc, par, line.CharStart + k, line.Index);
}

// Crosses into the previous paragraph's last line when `p` is on its paragraph's first. An empty
// result means the document's first line, and the caller decides what happens there.
std::optional<TDocPosition> LineAbove(TDocument& doc, const TDocPosition& p, std::int32_t x) {
    if (p.LineIndex > 0) {
        TParagraph& paragraph = doc.GetParagraphs(p.ParIndex);
        return OnLineAtX(doc, p.ParIndex, paragraph.GetLines(p.LineIndex - 1), x);
    }
    if (p.ParIndex == 0) return std::nullopt;
    TParagraph& previous = doc.GetParagraphs(p.ParIndex - 1);
    // The neighbour may not have its lines yet, so it is laid out before LineCount is asked for.
    EnsureLaidOut(doc, previous);
    return OnLineAtX(doc, p.ParIndex - 1, previous.GetLines(previous.LineCount() - 1), x);
}

std::optional<TDocPosition> LineBelow(TDocument& doc, const TDocPosition& p, std::int32_t x) {
    TParagraph& paragraph = doc.GetParagraphs(p.ParIndex);
    if (p.LineIndex + 1 < paragraph.LineCount()) return OnLineAtX(doc, p.ParIndex, paragraph.GetLines(p.LineIndex + 1), x);
    if (p.ParIndex + 1 >= doc.ParagraphCount()) return std::nullopt;
    TParagraph& next = doc.GetParagraphs(p.ParIndex + 1);
    // As in LineAbove, layout has to come before the first line is read.
    EnsureLaidOut(doc, next);
    return OnLineAtX(doc, p.ParIndex + 1, next.GetLines(0), x);
}

TDocPosition CharLeft(TDocument& doc, const TDocPosition& p, bool ctrl) {
    const bool words = ModelOptions().AddressesAsWords();
    if (ctrl) {
        if (p.CharIndex > 0)
            return Located(doc, p.ParIndex, WordLeft(TParagraphText(doc.GetParagraphs(p.ParIndex)), p.CharIndex, words));
        if (p.ParIndex == 0) return p;
        const std::int32_t par = p.ParIndex - 1;
        // The word search goes on from the end mark of the previous paragraph, so a single key
        // press both crosses the paragraph border and looks for a word there.
        return Located(doc, par, WordLeft(TParagraphText(doc.GetParagraphs(par)), EndMark(doc, par), words));
    }
    if (p.CharIndex > 0) return Located(doc, p.ParIndex, p.CharIndex - 1);
    if (p.ParIndex == 0) return p;
    // From index 0 one step left lands before the previous paragraph's end mark, not after it.
    return Located(doc, p.ParIndex - 1, EndMark(doc, p.ParIndex - 1));
}

TDocPosition CharRight(TDocument& doc, const TDocPosition& p, bool ctrl) {
    const bool last = p.ParIndex + 1 >= doc.ParagraphCount();
    if (ctrl) {
        const std::int32_t right = WordRight(TParagraphText(doc.GetParagraphs(p.ParIndex)), p.CharIndex,
                                             ModelOptions().AddressesAsWords());
        // A result that does not advance, or that passes the end mark, means no further stop in
        // this paragraph. The caret then goes to the start of the next one, or to the end mark in
        // the last.
        if (right > p.CharIndex && right <= EndMark(doc, p.ParIndex)) return Located(doc, p.ParIndex, right);
        return last ? Located(doc, p.ParIndex, EndMark(doc, p.ParIndex)) : Located(doc, p.ParIndex + 1, 0);
    }
    if (p.CharIndex < EndMark(doc, p.ParIndex)) return Located(doc, p.ParIndex, p.CharIndex + 1);
    return last ? p : Located(doc, p.ParIndex + 1, 0);
}

TDocPosition LineEnd(TDocument& doc, const TDocPosition& p) {
    const TParLine& line = LineOf(doc, p);
    std::int32_t end = line.CharStart + line.Count;
    const std::uint8_t lastChar = line.LastChar();
    // The caret stops before a paragraph end or line break: CharStart 20 and Count 6 give 26,
    // lowered to 25.
    if (line.Count > 0 && (lastChar == scParagraphEnd || lastChar == scLineBreak)) --end;
    // On a wrapped line `end` equals the next line's CharStart. The line index goes along as the
    // hint to tell the two places apart.
    return Located(doc, p.ParIndex, end, line.Index);
}

TDocPosition PageStart(TDocument& doc, std::int32_t pageIndex) {
    TPage& page = doc.GetPages(pageIndex);
    if (page.LineCount() == 0) return DocumentEnd(doc);
    // A page can begin in the middle of a paragraph, so the target is the first line's own
    // CharStart rather than index 0.
    const TParLine& line = page.GetPageLines(0);
    return Located(doc, doc.IndexOfParagraph(*line.Paragraph), line.CharStart, line.Index);
}

TDocPosition OtherPage(TDocument& doc, const TDocPosition& p, bool down) {
    if (!down) return p.PageIndex > 0 ? PageStart(doc, p.PageIndex - 1) : DocumentStart(doc);
    // Pages are made on demand. On the last page made so far, more are requested before the
    // absence of a next page is taken as the document's end.
    if (p.PageIndex + 1 >= doc.PageCount() && !doc.HasDocState(dsPagesComplete))
        CreatePages(doc, doc.PageCount(), p.PageIndex + 1, doc.PageCount());
    return p.PageIndex + 1 < doc.PageCount() ? PageStart(doc, p.PageIndex + 1) : DocumentEnd(doc);
}

// Scrolls by 90 % of the window and keeps the caret where it stood in the window.
TDocPosition ScrollPage(TDocument& doc, const TDocPosition& p, bool down, std::int32_t x) {
    const TRect visible = doc.View() != nullptr ? doc.View()->VisibleDeskRect() : TRect{};
    // A window 600 pixels high scrolls by 540, so a strip of the old view stays visible.
    const std::int32_t step = static_cast<std::int32_t>(std::lround(0.9 * visible.Height()));
    const TPoint before = ScrollPosition(doc);
    ScrollTo(doc, {before.X, before.Y + (down ? step : -step)});
    // The distance is measured after scrolling, as the view may stop short of the full step. The
    // caret moves by what was really scrolled, and when that is nothing it goes to the document's
    // end or start.
    const std::int32_t moved = ScrollPosition(doc).Y - before.Y;
    if (moved == 0) return down ? DocumentEnd(doc) : DocumentStart(doc);
    const TRect& page = doc.GetPages(p.PageIndex).DeskRect;
    // `x` counts from the text area's left edge, so page edge and margin are added to get desk
    // coordinates. Half the caret height moves the point from the caret's top edge into the line.
    const TPoint target{page.Left + doc.PageParams().ScreenLeftMargin + x,
                        doc.CaretY + moved + doc.CaretShape.CaretHeight / 2};
    const TDocHitInfo hit = HitTest(doc, target);
    return hit.Pos;
}

bool KeepsDesiredX(TNavigationKey key) {
    return key == TNavigationKey::Up || key == TNavigationKey::Down || key == TNavigationKey::PageUp ||
           key == TNavigationKey::PageDown;
}

// Keys that go backward leave a selection from its start, the others from its end.
bool CollapsesToStart(TNavigationKey key) {
    return key == TNavigationKey::Left || key == TNavigationKey::Up || key == TNavigationKey::Home ||
           key == TNavigationKey::PageUp;
}

}  // namespace

void MoveCaretTo(TDocument& doc, const TDocPosition& position, bool extend) {
    if (!extend) {
        // Copied first, because SetCaret collapses the selection and the old range is still needed
        // for repainting.
        const TDocSelection old = doc.Selection;
        SetCaret(doc, position, scoCollapse);
        doc.Anchor = doc.Caret;
        // Collapsing leaves the old range shown inverted until it is drawn again.
        if (!old.IsEmpty()) RepaintRange(doc, old);
        return;
    }
    // The anchor is the end that stays put. With the caret at 10, two Shift+Right select 10 to 12,
    // and three Shift+Left then turn that into 9 to 10, still around 10.
    const TDocPosition anchor = doc.Selection.IsEmpty() ? doc.Caret : doc.Anchor;
    SetSelection(doc, anchor, position, 0);
    // Written after SetSelection so that the anchor read above stands whatever that call leaves
    // behind. The caret then goes to the moving end.
    doc.Anchor = anchor;
    SetCaret(doc, position, scoKeepAfterBreak);
}

void NavigateByKey(TDocument& doc, TNavigationKey key, bool ctrl, bool shift, TDesiredX& desired) {
    if (!KeepsDesiredX(key)) desired.X.reset();
    TDocPosition from = doc.Caret;
    if (!shift && !doc.Selection.IsEmpty()) {
        const TDocSelection s = doc.Selection;
        const TDocPosition& end = CollapsesToStart(key) ? s.Start : s.End;
        // A selection may end beyond the end mark, where the caret cannot stand, hence the limit.
        from = Located(doc, end.ParIndex, std::min(end.CharIndex, EndMark(doc, end.ParIndex)), end.LineHint);
        // Plain Left or Right only drops the selection: with 4 to 9 selected, Right puts the caret
        // at 9, not 10.
        if ((key == TNavigationKey::Left || key == TNavigationKey::Right) && !ctrl) {
            const TScopedDocState typing(doc, dsTyping);
            MoveCaretTo(doc, from, false);
            return;
        }
    }
    // Measured only by the first key of a vertical series. Starting at x 200, a short line may
    // hold the caret at 80, yet the next long line takes it back to 200.
    if (KeepsDesiredX(key) && !desired.X) desired.X = XOf(doc, from);
    const std::int32_t x = desired.X.value_or(0);
    TDocPosition to = from;
    switch (key) {
    case TNavigationKey::Left: to = CharLeft(doc, from, ctrl); break;
    case TNavigationKey::Right: to = CharRight(doc, from, ctrl); break;
    case TNavigationKey::Up:
        if (ctrl) {
            // Inside a paragraph this goes to its own start; a second press, now from index 0,
            // goes to the paragraph before.
            const std::int32_t par = from.CharIndex > 0 || from.ParIndex == 0 ? from.ParIndex : from.ParIndex - 1;
            to = Located(doc, par, 0);
        } else if (auto above = LineAbove(doc, from, x)) {
            to = *above;
        } else if (shift) {
            // Without Shift the caret stays where it is on the first line; with Shift the rest of
            // that line joins the selection.
            to = DocumentStart(doc);
        }
        break;
    case TNavigationKey::Down:
        if (ctrl) to = from.ParIndex + 1 < doc.ParagraphCount() ? Located(doc, from.ParIndex + 1, 0) : DocumentEnd(doc);
        else if (auto below = LineBelow(doc, from, x)) to = *below;
        else if (shift) to = DocumentEnd(doc);
        break;
    case TNavigationKey::Home: to = ctrl ? DocumentStart(doc) : Located(doc, from.ParIndex, LineOf(doc, from).CharStart, from.LineIndex); break;
    case TNavigationKey::End: to = ctrl ? DocumentEnd(doc) : LineEnd(doc, from); break;
    case TNavigationKey::PageUp: to = ctrl ? OtherPage(doc, from, false) : ScrollPage(doc, from, false, x); break;
    case TNavigationKey::PageDown: to = ctrl ? OtherPage(doc, from, true) : ScrollPage(doc, from, true, x); break;
    }
    const bool sideways = key == TNavigationKey::Left || key == TNavigationKey::Right;
    // Sideways moves scroll as typing does: as little as possible.
    std::optional<TScopedDocState> typing;
    // Held in an optional outside the `if` so that the state lasts through MoveCaretTo.
    if (sideways) typing.emplace(doc, dsTyping);
    MoveCaretTo(doc, to, shift);
}
