/*
 * Changes the document's selection, invalidates the lines whose look changed and keeps CaretFormat
 * in step with it. The other ways to set a selection all lead to the first SetSelection, which
 * saves the old range before overwriting it, because both the repainting and the format update
 * work from the difference between old and new. Without a view the selection and formats are still
 * updated, but nothing is located or painted.
 */
#include "layout/selection.h"

#include <algorithm>

#include "layout/doc_positions.h"
#include "layout/page.h"
#include "model/document.h"
#include "model/selection_formats.h"

namespace {

bool Same(const TDocPosition& a, const TDocPosition& b) { return ComparePositions(a, b) == 0; }

// A Start at a paragraph's end and an End at a paragraph's start hold nothing
// of that paragraph; they move to the neighbour so that the range is tight.
void TightenEnds(const TDocument& doc, TDocSelection& s) {
    // A range from the end of paragraph 2 to the start of paragraph 4 becomes the whole of
    // paragraph 3. Each end moves by one paragraph at most.
    if (s.Start.ParIndex < doc.ParagraphCount() - 1 &&
        s.Start.CharIndex >= doc.GetParagraphs(s.Start.ParIndex).PlainLength()) {
        ++s.Start.ParIndex;
        s.Start.CharIndex = 0;
    }
    if (s.End.ParIndex > 0 && s.End.CharIndex == 0) {
        --s.End.ParIndex;
        s.End.CharIndex = doc.GetParagraphs(s.End.ParIndex).PlainLength();
    }
    // The two moves can cross: from the end of paragraph 2 to the start of paragraph 3, Start goes
    // to 3 and End to 2. Such a range held no text and becomes empty at Start.
    if (ComparePositions(s.End, s.Start) < 0) s.End = s.Start;
}

// Puts two positions in order, since a moved end may lie on either side of its old place.
TDocSelection Range(const TDocPosition& a, const TDocPosition& b) {
    TDocSelection r;
    r.Start = ComparePositions(a, b) <= 0 ? a : b;
    r.End = ComparePositions(a, b) <= 0 ? b : a;
    return r;
}

void RepaintChange(TDocument& doc, const TDocSelection& old, bool oldWasObject) {
    const TDocSelection& now = doc.Selection;
    if (oldWasObject && ComparePositions(now.Start, old.Start) <= 0 && ComparePositions(old.End, now.End) <= 0) {
        RepaintRange(doc, old);
        return;
    }
    // Ranges that merely touch count as apart, as they have no text in common.
    const bool apart = ComparePositions(old.End, now.Start) <= 0 || ComparePositions(now.End, old.Start) <= 0;
    if (old.IsEmpty() || now.IsEmpty() || apart) {
        if (!old.IsEmpty()) RepaintRange(doc, old);
        if (!now.IsEmpty()) RepaintRange(doc, now);
        return;
    }
    // For overlapping ranges only the stretch between an old end and its new place changes its
    // look: going from 5..10 to 5..14 repaints the lines of 10..14.
    if (!Same(old.Start, now.Start)) RepaintRange(doc, Range(old.Start, now.Start));
    if (!Same(old.End, now.End)) RepaintRange(doc, Range(old.End, now.End));
}

// Extending at one end narrows the old common format by the added part only.
void UpdateSelectionFormats(TDocument& doc, const TDocSelection& old) {
    const TDocSelection& now = doc.Selection;
    // An empty selection takes its formats from the caret, so Caret must already name a valid
    // paragraph. The dsKeepCaretFormat state holds back the character format only; the paragraph
    // format is always replaced.
    if (now.IsEmpty()) {
        TParagraph& paragraph = doc.GetParagraphs(doc.Caret.ParIndex);
        doc.CaretFormat.Par = paragraph.ParFormat;
        if (!doc.HasDocState(dsKeepCaretFormat)) doc.CaretFormat.Char = paragraph.GetCharFormatAt(doc.Caret.CharIndex);
        return;
    }
    TCaretFormat& format = doc.CaretFormat;
    // This shortcut works for growth only, and relies on CaretFormat still holding the old range's
    // common format. When the range shrinks, a mixed attribute may become uniform again, which no
    // intersection can show, so the last branch computes everything anew.
    if (!old.IsEmpty() && Same(old.Start, now.Start) && ComparePositions(now.End, old.End) > 0) {
        IntersectRangeCharFormat(doc, old.End, now.End, format.Char);
        TDocSelection added{old.End, now.End};
        IntersectParFormats(format.Par, SelectionParFormat(doc, added));
    } else if (!old.IsEmpty() && Same(old.End, now.End) && ComparePositions(now.Start, old.Start) < 0) {
        TCharFormatingState first = SelectionCharFormat(doc, {now.Start, old.Start});
        IntersectCharFormats(format.Char, first);
        IntersectParFormats(format.Par, SelectionParFormat(doc, {now.Start, old.Start}));
    } else {
        format.Par = SelectionParFormat(doc, now);
        format.Char = SelectionCharFormat(doc, now);
    }
}

}  // namespace

void SetSelection(TDocument& doc, TDocPosition start, TDocPosition end, int options) {
    // The anchor is chosen before the ends are swapped, so a backward selection keeps the end it
    // began from: with start 20 and end 5 the range becomes 5..20 and the anchor stays 20. While
    // either end given equals the anchor of a non-empty selection, it is left alone.
    if (doc.Selection.IsEmpty() || (!Same(start, doc.Anchor) && !Same(end, doc.Anchor))) doc.Anchor = start;
    if (ComparePositions(end, start) < 0) std::swap(start, end);
    const TDocSelection old = doc.Selection;
    // Has to be asked while the document still holds the old selection.
    const bool oldWasObject = IsSingleObjectSelected(doc);
    TDocSelection& s = doc.Selection;
    s.Start = start;
    s.End = end;
    TightenEnds(doc, s);
    // A position between two lines fits both; the start belongs with the text after it and the end
    // with the text before it, hence the different hints, set before Locate is called.
    s.Start.LineHint = kNeverPreviousLine;
    s.End.LineHint = kPreferPreviousLine;
    TDocumentView* view = doc.View();
    if (view != nullptr) {
        Locate(doc, s.Start, false);
        Locate(doc, s.End, false);
        if (!doc.HasDocState(dsNoSelectionRepaint)) {
            if ((options & ssoNoOldRepaint) != 0) RepaintRange(doc, s);
            else RepaintChange(doc, old, oldWasObject);
        }
    }
    UpdateSelectionFormats(doc, old);
    if (view == nullptr) return;
    if ((options & ssoNoToolbarRefresh) == 0) view->RefreshFormatControls();
    view->MarkStatusForRefresh();
}

// The end is passed character first and paragraph second, the reverse of the start.
void SetSelection(TDocument& doc, std::int32_t startPar, std::int32_t startChar, int options, std::int32_t endChar,
                  std::int32_t endPar) {
    SetSelection(doc, {.ParIndex = startPar, .CharIndex = startChar}, {.ParIndex = endPar, .CharIndex = endChar},
                 options);
}

void SelectAll(TDocument& doc) {
    const TDocSelection all = WholeDocumentRange(doc);
    SetSelection(doc, all.Start, all.End, 0);
}

void CollapseSelection(TDocument& doc) {
    if (!doc.Selection.IsEmpty()) SetSelection(doc, TDocPosition{}, TDocPosition{}, 0);
}

void RepaintRange(TDocument& doc, const TDocSelection& range) {
    TDocumentView* view = doc.View();
    if (view == nullptr) return;
    const TRect visible = view->VisibleDeskRect();
    for (std::int32_t p = range.Start.ParIndex; p <= range.End.ParIndex; ++p) {
        TParagraph& paragraph = doc.GetParagraphs(p);
        if (!paragraph.IsLaidOut) continue;
        const std::int32_t from = p == range.Start.ParIndex ? range.Start.CharIndex : 0;
        const std::int32_t to = p == range.End.ParIndex ? range.End.CharIndex : paragraph.PlainLength();
        for (std::int32_t i = 0; i < paragraph.LineCount(); ++i) {
            const TParLine& line = paragraph.GetLines(i);
            // Skips lines that end at or before `from` or start after `to`. A line starting
            // exactly at `to` is still taken.
            if (line.CharStart + line.Count <= from || line.CharStart > to) continue;
            if (line.Page == nullptr) return;  // lines beyond the made pages are not shown
            const TRect& page = line.Page->DeskRect;
            const TRect r{page.Left, page.Top + doc.LayoutToScreen(line.Top), page.Right,
                          page.Top + doc.LayoutToScreen(line.Top + line.Height)};
            // Leaves the whole function, not just this paragraph: later lines are taken to lie
            // further down the desk.
            if (r.Top >= visible.Bottom) return;
            const TRect shown = r.Intersection(visible);
            if (!shown.IsEmpty()) view->InvalidateDeskRect(shown);
        }
    }
}
