/*
 * Ties the re-layout queue, the change applier and the undo history to one document, and passes
 * finished idle-time layout to the history as a change summary.
 */
#include "editing/document_editing.h"

#include "model/document.h"

// Each member uses ones built before it, down to the sink on the history's own repaint list, so
// the declaration order matters.
TDocumentEditing::TDocumentEditing(TDocument& doc, std::int32_t hiddenPageLimit)
    : Doc_(doc),
      Reformat_(doc),
      Applier_(doc, Reformat_, hiddenPageLimit),
      History_(doc, Applier_),
      Lines_(History_.Context().LineRepaints) {}

TPendingResult TDocumentEditing::ProcessPending(const TReformatClock& clock,
                                                std::chrono::steady_clock::duration budget) {
    return Reformat_.ProcessPending(*this, clock, budget);
}

void TDocumentEditing::ApplyPendingLayout(const TLayoutSummary& layout) {
    // The selection fields stay kNone, which keeps the current selection.
    TChangeSummary summary;
    summary.FirstPar = layout.FirstPar;
    summary.FirstPage = layout.FirstPage;
    summary.CaretPar = Doc_.Caret.ParIndex;
    summary.CaretOffset = Doc_.Caret.CharIndex;
    summary.CaretLineHint = Doc_.Caret.LineIndex;
    // The caret stays where it is, and so does the format typing continues with.
    Doc_.DocState.Include(dsKeepCaretFormat);
    History_.ApplySummary(summary);
}
