/*
 * Carries an edit through to layout and screen. While an operation runs, the change calls go to
 * the reformatting manager, and the earliest paragraph and page it reports are gathered in the
 * summary. ApplySummary then takes that summary once: it paginates, places the caret, fits the
 * desk, sets the selection and repaints as little as the change allows. Without a view the same
 * model state is updated but nothing is painted.
 */
#include "editing/layout_change_applier.h"

#include <algorithm>

#include "editing/scoped_doc_state.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/page.h"
#include "layout/page_desk.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "layout/par_reformating_manager.h"
#include "layout/repaint_line.h"
#include "layout/selection.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph.h"

namespace {

// The page belongs to the paragraph reported with it, so the two are replaced together. On equal
// paragraphs the page reported first stays.
void TakeLayoutSummary(TChangeSummary& summary, const TLayoutSummary& layout) {
    if (layout.FirstPar == kNone) return;
    if (summary.FirstPar == kNone || layout.FirstPar < summary.FirstPar) {
        summary.FirstPar = layout.FirstPar;
        summary.FirstPage = layout.FirstPage;
    }
}

// The part of `range` in the paragraphs before `endPar`; empty when nothing is left.
TDocSelection ClippedBefore(const TDocument& doc, TDocSelection range, std::int32_t endPar) {
    // A range from paragraph 2 to paragraph 7 clipped at 5 ends in paragraph 4, at its full plain
    // length. Clamping to the paragraph count keeps the lookup valid when paragraphs have been
    // removed.
    endPar = std::min(endPar, doc.ParagraphCount());
    if (range.IsEmpty() || range.Start.ParIndex >= endPar) return {};
    if (range.End.ParIndex >= endPar) {
        range.End.ParIndex = endPar - 1;
        range.End.CharIndex = doc.GetParagraphs(endPar - 1).PlainLength();
    }
    return range;
}

bool SameRange(const TDocSelection& a, const TDocSelection& b) {
    return ComparePositions(a.Start, b.Start) == 0 && ComparePositions(a.End, b.End) == 0;
}

}  // namespace

TLayoutChangeApplier::TLayoutChangeApplier(TDocument& doc, TParReformatingManager& reformat,
                                           std::int32_t hiddenPageLimit)
    : HiddenPageLimit(hiddenPageLimit), Doc_(doc), Reformat_(reformat) {}

TCaretState TLayoutChangeApplier::Caret() const {
    // The line the caret is on is what places it again at a line boundary.
    return {Doc_.Caret.ParIndex, Doc_.Caret.CharIndex, Doc_.Caret.LineIndex};
}

TSelectionState TLayoutChangeApplier::Selection() const {
    const TDocSelection& s = Doc_.Selection;
    return {s.Start.ParIndex, s.Start.CharIndex, s.End.ParIndex, s.End.CharIndex};
}

std::int32_t TLayoutChangeApplier::FirstLinePage(std::int32_t par) const { return ::FirstLinePage(Doc_, par); }

void TLayoutChangeApplier::TextChanged(std::int32_t par, std::int32_t atChar, std::int32_t charDelta,
                                       bool singlePlainChar, TChangeSummary& summary, TLineRepaintList& lines) {
    TLineRepaintListSink sink(lines);
    TakeLayoutSummary(summary, Reformat_.TextChanged(par, atChar, charDelta, singlePlainChar, sink));
}

void TLayoutChangeApplier::ParagraphsChanged(std::int32_t first, std::int32_t last, TChangeSummary& summary) {
    TakeLayoutSummary(summary, Reformat_.ParagraphsChanged(first, last));
}

void TLayoutChangeApplier::ParagraphsInserted(std::int32_t at, std::int32_t count) {
    Reformat_.ParagraphsInserted(at, count);
}

void TLayoutChangeApplier::ParagraphsRemoved(std::int32_t at, std::int32_t count) {
    Reformat_.ParagraphsRemoved(at, count);
}

void TLayoutChangeApplier::PageParamsChanged() {
    if (Doc_.View() == nullptr) return;
    // The pages are gone until the summary is applied, so the caret must not
    // be shown while the desk follows the new page size.
    TScopedDocState noCaret(Doc_, dsCaretActive, false);
    // Setting the zoom to its present value makes the desk follow the page size; invalidating is
    // held back because the summary's repaint is still to come.
    TScopedDocState noRepaint(Doc_, dsNoInvalidateOnZoom);
    SetZoom(Doc_, Doc_.Zoom);
}

void TLayoutChangeApplier::StyleListChanged() {
    if (Doc_.View() != nullptr) Doc_.View()->RefreshFormatControls();
}

TLayoutChangeApplier::TShownPages TLayoutChangeApplier::ShownPages() const {
    TShownPages shown;
    shown.Scroll = ScrollPosition(Doc_);
    shown.First = FirstVisiblePage(Doc_);
    // The last visible page can lie beyond the pages made so far, so it is clamped before its
    // rectangle is asked for.
    shown.Last = std::min(LastVisiblePage(Doc_), Doc_.PageCount() - 1);
    shown.FirstRect = PageDeskRect(Doc_, shown.First);
    shown.LastRect = PageDeskRect(Doc_, shown.Last);
    shown.ShownPageCount = Doc_.ShownPageCount;
    return shown;
}

// With a window, pagination may stop one page beyond the last visible one: if page 3 is the last
// in view, the limit is 4.
std::int32_t TLayoutChangeApplier::PaginationLimit() const {
    return Doc_.View() != nullptr ? LastVisiblePage(Doc_) + 1 : HiddenPageLimit;
}

void TLayoutChangeApplier::Repaginate(const TChangeSummary& summary) {
    const TLayoutSummary changed{summary.FirstPar, summary.FirstPage};
    Reformat_.Repaginate(changed, summary.WholeDocument, PaginationLimit());
}

void TLayoutChangeApplier::FitDeskToPages() {
    if (Doc_.View() == nullptr) return;
    // A lower page count is taken over only when pagination is complete. With 10 pages shown and 6
    // made so far, the desk stays at 10, as the rest may still come.
    if (Doc_.PageCount() > Doc_.ShownPageCount || Doc_.HasDocState(dsPagesComplete)) {
        TScopedDocState applying(Doc_, dsApplyingChange);
        SetShownPageCount(Doc_, Doc_.PageCount());
    }
}

// The caret position is set even without a view; shape, screen position and scrolling need one. It
// must run after pagination, since the position is located in the new lines, and it may scroll,
// which ApplySummary checks for afterwards.
void TLayoutChangeApplier::PlaceCaret(const TChangeSummary& summary, bool typing) {
    {
        TScopedDocState applying(Doc_, dsApplyingChange);
        Doc_.Caret = LocatedPosition(Doc_, summary.CaretPar, summary.CaretOffset, summary.CaretLineHint);
    }
    TDocumentView* view = Doc_.View();
    if (view == nullptr) return;
    if (view->HasFocus()) view->DestroyCaret();
    UpdateCaretShape(Doc_);
    UpdateCaretPosition(Doc_);
    ScrollToCaret(Doc_, typing ? 2 : 0);
}

void TLayoutChangeApplier::SelectFrom(const TChangeSummary& summary) {
    // The old selection may name paragraphs that are gone; what it covered is
    // repainted by the caller.
    TScopedDocState quiet(Doc_, dsNoSelectionRepaint);
    // The end offset is passed before the end paragraph, the reverse of the order used for the
    // start.
    SetSelection(Doc_, summary.SelStartPar, summary.SelStartOffset, 0, summary.SelEndOffset, summary.SelEndPar);
}

void TLayoutChangeApplier::RepaintChangedLines(const TChangeSummary& summary, const TLineRepaintList& lines) {
    if (lines.Count() == 0) return;
    // When a first changed paragraph is known, RepaintFromFirstParagraph sets the selection
    // instead, so doing it here as well would lose the old range it compares with.
    const bool select = summary.SelStartPar != kNone && summary.FirstPar == kNone;
    const TDocSelection old = Doc_.Selection;
    if (select) SelectFrom(summary);
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const TParLineRepaintInfo& info = lines.GetLineRepaintInfos(i);
        // The line is about to be painted whole, so an object repaint still waiting for it is
        // dropped first.
        Doc_.Objects().DropRepaint(info.ParIndex, info.LineIndex);
        RepaintLine(Doc_, info.ParIndex, info.LineIndex);
    }
    if (!select) return;
    const std::int32_t end = Doc_.ParagraphCount();
    RepaintRange(Doc_, ClippedBefore(Doc_, Doc_.Selection, end));
    // The old range may reach into paragraphs that no longer exist, so it is clipped to the
    // present count before painting.
    if (!SameRange(old, Doc_.Selection)) RepaintRange(Doc_, ClippedBefore(Doc_, old, end));
}

// Needs summary.FirstPar to be set, and `before` taken ahead of pagination.
void TLayoutChangeApplier::RepaintFromFirstParagraph(const TChangeSummary& summary, const TShownPages& before) {
    const std::int32_t firstPar = summary.FirstPar;
    Doc_.Objects().DropRepaintsFrom(firstPar);
    // Turns the last visible page index into a page count: with page 4 last in view, 5 pages are
    // wanted, and if only 3 exist creation starts at index 3.
    const std::int32_t wanted = LastVisiblePage(Doc_) + 1;
    if (wanted >= Doc_.PageCount() && !Doc_.HasDocState(dsPagesComplete)) {
        const std::int32_t from = Doc_.PageCount();
        CreatePages(Doc_, from, wanted, from);
        FitDeskToPages();
    }
    const TDocSelection old = Doc_.Selection;
    if (summary.SelStartPar != kNone) SelectFrom(summary);
    // Taken after the page creation and selection above, so that the comparison sees the desk as
    // it now stands. Everything is repainted only if both the page count and the view differ; a
    // document growing below the window does not cause it.
    const TShownPages now = ShownPages();
    if (now.ShownPageCount != before.ShownPageCount && !now.SameView(before)) {
        RepaintAll(Doc_);
        return;
    }
    // The pages from the first changed paragraph on are repainted whole; only
    // the selection before it needs its own repaint.
    const TDocSelection oldBefore = ClippedBefore(Doc_, old, firstPar);
    const TDocSelection nowBefore = ClippedBefore(Doc_, Doc_.Selection, firstPar);
    if (!SameRange(oldBefore, nowBefore)) {
        RepaintRange(Doc_, oldBefore);
        RepaintRange(Doc_, nowBefore);
    }
    // Starts at the earlier of the page reported with the change and the page where the paragraph
    // now begins. If it was reported on page 5 but has moved up to page 4, painting starts at 4;
    // either value alone could leave a stale page.
    std::int32_t page = summary.FirstPage;
    const std::int32_t movedTo = ::FirstLinePage(Doc_, firstPar);
    if (movedTo != kNone && (page == kNone || movedTo < page)) page = movedTo;
    if (page != kNone && now.Last >= page) RepaintPages(page, now.Last, firstPar);
}

// The order matters: the old view is recorded before pagination changes it, the caret is located
// in the finished lines, and only then is the scroll position compared. A scroll makes the old
// picture useless, so everything is repainted.
void TLayoutChangeApplier::ApplySummary(const TChangeSummary& summary, const TLineRepaintList& lines, bool typing) {
    const bool windowed = Doc_.View() != nullptr;
    const TShownPages before = windowed ? ShownPages() : TShownPages{};
    // A whole-document change paginates even when no first paragraph was recorded.
    if (summary.FirstPar != kNone || summary.WholeDocument) Repaginate(summary);
    PlaceCaret(summary, typing);
    FitDeskToPages();
    if (!windowed) {
        if (summary.SelStartPar != kNone) SelectFrom(summary);
        SetCaret(Doc_, Doc_.Caret, 0);
        return;
    }
    if (summary.WholeDocument || ScrollPosition(Doc_) != before.Scroll) {
        if (summary.SelStartPar != kNone) SelectFrom(summary);
        RepaintAll(Doc_);
    } else {
        RepaintChangedLines(summary, lines);
        if (summary.FirstPar != kNone) RepaintFromFirstParagraph(summary, before);
    }
    // Repainting may have made more pages, so the desk is fitted again before the caret is set for
    // the last time.
    FitDeskToPages();
    SetCaret(Doc_, Doc_.Caret, 0);
}

// The first page is painted from the first line of `fromPar` that lies on it, later pages whole.
// If that paragraph starts on page 2 and runs on to page 3, a call with first 3 begins at its
// first line on page 3. With `fromPar` out of range, or no line of it on the page, the first page
// is painted from its top.
void TLayoutChangeApplier::RepaintPages(std::int32_t first, std::int32_t last, std::int32_t fromPar) {
    TDocumentView* view = Doc_.View();
    if (view == nullptr || first < 0 || first >= Doc_.PageCount()) return;
    last = std::min(last, Doc_.PageCount() - 1);
    const TRect visible = view->VisibleDeskRect();
    const TRect& firstRect = Doc_.GetPages(first).DeskRect;
    std::int32_t top = firstRect.Top;
    if (fromPar >= 0 && fromPar < Doc_.ParagraphCount()) {
        const TParagraph& paragraph = Doc_.GetParagraphs(fromPar);
        for (const auto& line : paragraph.Lines)
            if (line->Page == &Doc_.GetPages(first)) {
                top = firstRect.Top + Doc_.LayoutToScreen(line->Top);
                break;
            }
    }
    const TRect from{firstRect.Left, top, firstRect.Right, firstRect.Bottom};
    // Each rectangle is cut to the visible part of the desk, so pages out of view cost no
    // invalidation.
    if (from.Intersects(visible)) view->InvalidateDeskRect(from.Intersection(visible));
    for (std::int32_t i = first + 1; i <= last; ++i) {
        const TRect& r = Doc_.GetPages(i).DeskRect;
        if (r.Intersects(visible)) view->InvalidateDeskRect(r.Intersection(visible));
    }
}
