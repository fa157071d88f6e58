/*
 * Folds one change summary into another, with the whole-document flag staying set once raised.
 */
#include "editing/change_summary.h"

void MergeSummary(TChangeSummary& acc, const TChangeSummary& next) {
    acc.WholeDocument = acc.WholeDocument || next.WholeDocument;
    if (acc.WholeDocument) {
        acc.FirstPar = kNone;
    } else if (next.FirstPar != kNone && (acc.FirstPar == kNone || next.FirstPar < acc.FirstPar)) {
        // Page and paragraph are taken together: 5 followed by 3 gives 3 with its page, 5 followed
        // by 8 stays.
        acc.FirstPar = next.FirstPar;
        acc.FirstPage = next.FirstPage;
    }
    acc.SelStartPar = next.SelStartPar;
    acc.SelStartOffset = next.SelStartOffset;
    acc.SelEndPar = next.SelEndPar;
    acc.SelEndOffset = next.SelEndOffset;
    acc.CaretPar = next.CaretPar;
    acc.CaretOffset = next.CaretOffset;
    acc.CaretLineHint = next.CaretLineHint;
}
