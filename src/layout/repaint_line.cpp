/*
 * Finds the strip of the page desk that a line covers and has the view invalidate the part of it
 * that can be seen.
 */
#include "layout/repaint_line.h"

#include "layout/page.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"

namespace {

// A page's shadow is drawn to its right and bottom, its frame one pixel out.
constexpr int kFrameOutside = 1;
constexpr int kShadowOutside = 5;

TRect PageWithShadow(const TPage& page) {
    const TRect& r = page.DeskRect;
    return {r.Left - kFrameOutside, r.Top - kFrameOutside, r.Right + kShadowOutside, r.Bottom + kShadowOutside};
}

}  // namespace

// The line must be on a page, as Page is used without a test; RepaintLine checks this before it
// calls.
TRect LineDeskRect(const TDocument& doc, const TParLine& line) {
    const TRect& page = line.Page->DeskRect;
    return TRect::FromSize(page.Left, page.Top + doc.LayoutToScreen(line.Top), page.Width(),
                           doc.LayoutToScreen(line.Height) + 1);
}

void RepaintLine(TDocument& doc, std::int32_t par, std::int32_t line) {
    TDocumentView* view = doc.View();
    if (doc.IsHidden() || view == nullptr || par < 0 || par >= doc.ParagraphCount()) return;
    const TParagraph& paragraph = doc.GetParagraphs(par);
    // Each index is checked before it is used for a lookup, so a request that outlived its line
    // ends here quietly.
    if (!paragraph.IsLaidOut || line < 0 || line >= paragraph.LineCount()) return;
    const TParLine& l = paragraph.GetLines(line);
    if (l.Page == nullptr) return;
    const TRect visible = view->VisibleDeskRect();
    // A page showing only its shadow still passes this test; its strip then comes out empty and is
    // dropped below.
    if (!PageWithShadow(*l.Page).Intersects(visible)) return;
    const TRect strip = LineDeskRect(doc, l).Intersection(visible);
    if (!strip.IsEmpty()) view->InvalidateDeskRect(strip);
}
