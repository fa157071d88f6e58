/*
 * Moves a document's caret, derives its shape and desk position from the font and line there, and
 * scrolls the view to it. SetCaret drives the sequence: it stores the position, may collapse the
 * selection, then updates shape, position and scrolling in that order, because the position
 * depends on the shape's ascent, descent and slant offset. The results are kept in the document,
 * which may have no view; the steps that need one are then skipped.
 */
#include "layout/caret.h"

#include <algorithm>

#include "layout/doc_positions.h"
#include "layout/page.h"
#include "layout/screen_x.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "model/units.h"

namespace {

TCharFormatingState CaretFont(TDocument& doc) {
    TCharFormatingState format = DefaultCharFormat();
    if (!doc.Selection.IsEmpty()) {
        const TDocPosition& s = doc.Selection.Start;
        MergeCharFormat(format, doc.GetParagraphs(s.ParIndex).GetCharFormatAt(s.CharIndex + 1));
    } else {
        MergeCharFormat(format, doc.CaretFormat.Char);
    }
    return format;
}

const TParLine& CaretLine(TDocument& doc) {
    return doc.GetParagraphs(doc.Caret.ParIndex).GetLines(doc.Caret.LineIndex);
}

bool IsHardBreakOrEnd(std::uint8_t c) { return c == scParagraphEnd || c == scLineBreak || c == scPageBreak; }

// A caret right after a break belongs before it, unless the break is the whole
// start of its line.
void MoveOffPrecedingBreak(TDocument& doc) {
    TDocPosition& caret = doc.Caret;
    const TParagraph& paragraph = doc.GetParagraphs(caret.ParIndex);
    bool moved = false;
    // LineIndex stays the same during the loop, so the caret cannot leave its line. If a line
    // starts at 10 and its break is at 14, a caret at 15 on that line moves to 14, while a caret
    // at 15 on a next line starting there stays.
    while (caret.CharIndex > CaretLine(doc).CharStart && IsHardBreakOrEnd(paragraph.PlainText()[caret.CharIndex - 1])) {
        --caret.CharIndex;
        moved = true;
    }
    if (moved) Locate(doc, caret, false);
}

bool CaretVisible(const TDocument& doc) {
    const TRect visible = doc.View()->VisibleDeskRect();
    return visible.Intersection(CaretArea(doc)) == CaretArea(doc);
}

// Start and End get the caret's position but opposite line hints; Anchor keeps the caret's own
// hint.
void CollapseToCaret(TDocument& doc) {
    doc.Selection.Start = doc.Caret;
    doc.Selection.Start.LineHint = kNeverPreviousLine;
    doc.Selection.End = doc.Caret;
    doc.Selection.End.LineHint = kPreferPreviousLine;
    doc.Anchor = doc.Caret;
}

// The position comes first, because ScrollToCaret works from CaretX and CaretY. Mode 2, used while
// typing, leaves extra room when scrolling sideways.
void ShowCaret(TDocument& doc, bool focused) {
    UpdateCaretPosition(doc);
    ScrollToCaret(doc, doc.HasDocState(dsTyping) ? 2 : 0);
    if (focused) doc.View()->ShowCaretAt({doc.CaretX, doc.CaretY});
}

}  // namespace

void UpdateCaretShape(TDocument& doc) {
    TCharFormatingState format = CaretFont(doc);
    std::int32_t size = format[caSize];
    // Raised and lowered script uses a smaller font, so the ascent and descent stored below are
    // the reduced ones, which UpdateCaretPosition scales up again.
    if (format[caScript] != 0) size = TFontManager::ScriptSize(size);
    const TSharedFont& font = FontManager().SelectFont(format, doc.HalfPointsToScreenFontHeight(size), false);
    TCaretShape& shape = doc.CaretShape;
    shape.FontAscent = font.Ascent;
    shape.FontDescent = font.Descent;
    shape.Bold = format[caBold] != 0;
    shape.Italic = format[caItalic] != 0;
    shape.CaretHeight = std::max(1, font.Ascent + font.Descent);
    const std::int32_t bold = shape.Bold ? 1 : 0;
    if (shape.Italic) {
        // A slanted caret needs about a quarter of its height as width, rounded up: height 20
        // gives 5 + 1 = 6, or 7 in bold.
        shape.CaretWidth = (shape.CaretHeight + 3) / 4 + 1 + bold;
        shape.SlantOffset = (std::max(0, font.Descent) + 3) / 4 + 1;
    } else {
        shape.CaretWidth = 2 + bold;
        shape.SlantOffset = 1;
    }
}

void UpdateCaretPosition(TDocument& doc) {
    const TDocPosition& caret = doc.Caret;
    const TParLine& line = CaretLine(doc);
    const TPage& page = doc.GetPages(caret.PageIndex);
    const TCaretShape& shape = doc.CaretShape;
    // Keeps the boundary within the line even when CharIndex lies outside it.
    const std::int32_t k = std::clamp(caret.CharIndex - line.CharStart, 0, line.Count);
    doc.CaretX = page.DeskRect.Left + doc.PageParams().ScreenLeftMargin + BoundaryScreenX(line, k, doc.Zoom) -
                 shape.SlantOffset;
    const std::int32_t base = page.DeskRect.Top + doc.LayoutToScreen(line.SpaceBeforePx() + line.Top + line.Ascent);
    const TCharFormatingState format = CaretFont(doc);
    switch (format[caScript]) {
    // The top is placed where the full-size ascent would reach: a reduced ascent of 13 scales to
    // 20, so the caret starts 20 above the baseline.
    case 1: doc.CaretY = base - MulDiv(shape.FontAscent, 100, 65); break;
    case 2:
        // Here the bottom edge is fixed instead: adding the ascent and descent to CaretY gives the
        // baseline plus the scaled descent.
        doc.CaretY = base + MulDiv(shape.FontDescent, 100, 65) - shape.FontAscent - shape.FontDescent;
        break;
    default: doc.CaretY = base - shape.FontAscent; break;
    }
    // The offsets are scaled by 20 to twips. Text at the line's highest raise is not shifted; with
    // MaxRaise 6 and an offset of 2, the caret moves down by 80 twips.
    doc.CaretY += doc.TwipsToScreenY(20 * (line.MaxRaise - format[caVerticalOffset]));
}

TRect CaretArea(const TDocument& doc) {
    // Pads the caret by 10 on the left and right and by 2 above and below, so scrolling this area
    // into view keeps the caret off the window's edge.
    return TRect::FromSize(doc.CaretX - 10, doc.CaretY - 2, doc.CaretShape.CaretWidth + 20,
                           doc.CaretShape.CaretHeight + 4);
}

void SetCaret(TDocument& doc, const TDocPosition& position, int options) {
    const TDocPosition old = doc.Caret;
    doc.Caret = position;
    // With nothing selected there is nothing to collapse, and dropping the flag lets the same-line
    // shortcut below apply.
    if (doc.Selection.IsEmpty()) options &= ~scoCollapse;
    if ((options & scoCollapse) != 0) CollapseToCaret(doc);
    TDocumentView* view = doc.View();
    const bool adjust = doc.Selection.IsEmpty() || view == nullptr || view->AdjustsCaret();
    if ((options & scoKeepAfterBreak) == 0 && adjust) MoveOffPrecedingBreak(doc);

    // Shortcut for a move within one line: the caret is only repositioned, without refreshing its
    // format or shape. The paragraph and page are compared too, since a line index counts within
    // its paragraph. If the caret would not be fully visible, the full path below runs and
    // scrolls.
    if ((options & (scoSameLine | scoCollapse)) == scoSameLine && doc.Caret.LineIndex == old.LineIndex &&
        doc.Caret.ParIndex == old.ParIndex && doc.Caret.PageIndex == old.PageIndex &&
        !doc.HasDocState(dsCaretFormatChanged) && view != nullptr) {
        UpdateCaretPosition(doc);
        if (CaretVisible(doc)) {
            if (view->HasFocus()) view->ShowCaretAt({doc.CaretX, doc.CaretY});
            return;
        }
    }
    // Has to run before UpdateCaretShape, which reads CaretFormat when nothing is selected.
    if (doc.Selection.IsEmpty() && !doc.HasDocState(dsKeepCaretFormat)) {
        TParagraph& paragraph = doc.GetParagraphs(doc.Caret.ParIndex);
        doc.CaretFormat = {paragraph.ParFormat, paragraph.GetCharFormatAt(doc.Caret.CharIndex)};
        doc.DocState.Exclude(dsCaretFormatChanged);
    }
    const bool focused = view != nullptr && view->HasFocus();
    // CreateCaret takes the shape, so a focused view drops the old caret and gets a new one once
    // the shape is up to date.
    if (focused) view->DestroyCaret();
    if (!doc.HasDocState(dsKeepCaretShape)) UpdateCaretShape(doc);
    if (focused) view->CreateCaret(doc.CaretShape);
    ShowCaret(doc, focused);
    if (view != nullptr) view->RefreshFormatControls();
}

void SetCaretAt(TDocument& doc, std::int32_t parIndex, std::int32_t charIndex, int options, std::int32_t hint) {
    SetCaret(doc, LocatedPosition(doc, parIndex, charIndex, hint), options);
}

namespace {

// The new left or top of a window span [low, low + size) that brings [a, b) into view.
struct TAxis {
    std::int32_t Low, Size;
};

// In mode 2 a move goes a fifth of the window further: with a window from 0 to 500 and an area
// ending at 520, the new left is 20 + 100 = 120. Moves to the left omit this in view kind 2, and
// an area wider than the window is aligned at its left edge.
std::int32_t ScrollHorizontally(const TDocument& doc, const TRect& area, TAxis w, int mode) {
    const std::int32_t extra = mode == 2 ? w.Size / 5 : 0;
    if (area.Left < w.Low) return area.Left - (doc.ViewKind != 2 ? extra : 0);
    if (area.Right > w.Low + w.Size)
        return area.Width() > w.Size ? area.Left : w.Low + area.Right - (w.Low + w.Size) + extra;
    return w.Low;
}

// Mode 1 keeps the area's bottom within the upper half of the window: with the window at 0, height
// 400 and a bottom at 300, the new top is 100. An area taller than the window is aligned at its
// top in the other modes.
std::int32_t ScrollVertically(const TRect& area, TAxis h, int mode, bool anticipatory) {
    std::int32_t top = h.Low;
    if (area.Top < h.Low) top = area.Top;
    else if (mode == 1 && area.Bottom > h.Low + h.Size / 2) top = area.Bottom - h.Size / 2;
    else if (area.Bottom > h.Low + h.Size) top = area.Height() > h.Size ? area.Top : h.Low + area.Bottom - (h.Low + h.Size);
    if (anticipatory && top != h.Low) {
        // Keep a third of what the caret leaves free on the side it is moving towards.
        const std::int32_t margin = std::max(0, h.Size - area.Height()) / 3;
        // With a window 400 high and an area 40 high, the margin is 120, so after moving down the
        // area ends 120 above the window's lower edge.
        top = top < h.Low ? area.Top - margin : area.Bottom + margin - h.Size;
    }
    return top;
}

}  // namespace

void ScrollToCaret(TDocument& doc, int mode) {
    TDocumentView* view = doc.View();
    if (view == nullptr || doc.HasDocState(dsMouseSelecting)) return;
    const TRect visible = view->VisibleDeskRect();
    const TRect area = CaretArea(doc);
    // Mode 1 continues even for a visible caret, because it may still have to move to the upper
    // half.
    if (mode != 1 && visible.Intersection(area) == area) return;
    std::int32_t left = ScrollHorizontally(doc, area, {visible.Left, visible.Width()}, mode);
    std::int32_t top = ScrollVertically(area, {visible.Top, visible.Height()}, mode, view->AnticipatoryScrolling());
    const TPoint extent = view->DeskExtent();
    // The inner max keeps the upper limit at 0 when the window is larger than the desk; std::clamp
    // requires a lower bound no greater than the upper.
    left = std::clamp(left, 0, std::max(0, extent.X - visible.Width()));
    top = std::clamp(top, 0, std::max(0, extent.Y - visible.Height()));
    if (left != visible.Left || top != visible.Top) view->ScrollTo({left, top});
}
