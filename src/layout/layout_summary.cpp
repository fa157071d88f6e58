/*
 * Tracks the earliest paragraph from which pages must be made again, together with the page its
 * first line was on.
 */
#include "layout/layout_summary.h"

#include "layout/page.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"

void MergeLayoutSummary(TLayoutSummary& acc, const TLayoutSummary& next) {
    if (next.FirstPar == kNoLayoutIndex) return;
    // The whole record is copied so that the page stays with its paragraph; on a tie `acc` is
    // kept.
    if (acc.FirstPar == kNoLayoutIndex || next.FirstPar < acc.FirstPar) acc = next;
}

std::int32_t FirstLinePage(const TDocument& doc, std::int32_t par) {
    if (par < 0 || par >= doc.ParagraphCount()) return kNoLayoutIndex;
    const TParagraph& paragraph = doc.GetParagraphs(par);
    if (!paragraph.IsLaidOut || paragraph.LineCount() == 0) return kNoLayoutIndex;
    const TPage* page = paragraph.GetLines(0).Page;
    return page == nullptr ? kNoLayoutIndex : page->PageIndex;
}

void MarkLayoutChanged(const TDocument& doc, TLayoutSummary& summary, std::int32_t par) {
    if (par < 0 || par >= doc.ParagraphCount()) {
        // An index outside the document wipes what was recorded before, leaving no first
        // paragraph.
        summary = TLayoutSummary{};
        return;
    }
    while (par > 0 && ParFlag(doc.GetParagraphs(par - 1), paKeepWithNext)) --par;
    // The page is looked up after the walk back, so it belongs to the run's first paragraph.
    const std::int32_t page = FirstLinePage(doc, par);
    summary.FirstPar = page == kNoLayoutIndex ? kNoLayoutIndex : par;
    summary.FirstPage = page;
}
