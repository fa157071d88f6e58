/*
 * Draws the visible pages of a document into a canvas and fills the desk around them. Paint goes
 * through the visible page indexes, has EnsurePage paginate when an index has no page yet, and
 * passes each page touching the invalid region to DrawPage. DrawPage lays a top band, the lines
 * and a bottom band under a clip, with a page number call at either end. Paint keeps a region of
 * the text area from which it subtracts pages, frames and shadows, so what is left at the end is
 * desk. When pagination asks for a restart, Paint returns early.
 */
#include "layout/page_painting.h"

#include "layout/draw_options.h"
#include "layout/line_drawing.h"
#include "layout/line_metrics.h"
#include "layout/page.h"
#include "layout/page_desk.h"
#include "layout/page_numbers.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "platform/canvas.h"

namespace {

constexpr int kShadow = 4;

TColor Role(int role) { return TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(role))); }

// A band across the page, split at the margins with dotted margin lines when
// they are shown; `deskOrigin` anchors the dots on the desk.
void FillBand(const TDocument& doc, TCanvas& canvas, TPoint origin, TPoint deskOrigin, std::int32_t top,
              std::int32_t bottom) {
    // `top` and `bottom` are offsets from the page's top; an empty or reversed band paints
    // nothing, margin lines included.
    if (bottom <= top) return;
    const TPageParams& p = doc.PageParams();
    canvas.FillRect({origin.X, origin.Y + top, origin.X + p.ScreenPageWidth, origin.Y + bottom}, Role(crPageBackground));
    if (!DrawOptions().MarginBorders) return;
    const TColor border = Role(crPageMarginBorder);
    // The dot phase is the page's canvas position less its desk position, so it follows the
    // scroll: with the text area at 0 and a scroll of 100, it is -100. Bands painted at different
    // times therefore keep their dots in step.
    const TDotPattern vertical{border, std::nullopt, origin.Y - deskOrigin.Y};
    const TDotPattern horizontal{border, Role(crPageBackground), origin.X - deskOrigin.X};
    const std::int32_t textTop = p.ScreenTopMargin, textBottom = p.ScreenPageHeight - p.ScreenBottomMargin;
    // The vertical lines reach one pixel past the text area at both ends to meet the horizontal
    // ones. With a top margin of 96, the band 0 to 96 gets the single row 95.
    const std::int32_t from = std::max(top, textTop - 1), to = std::min(bottom, textBottom + 1);
    if (from < to) {
        canvas.DottedVerticalLine(origin.X + p.ScreenLeftMargin - 1, origin.Y + from, origin.Y + to, vertical);
        canvas.DottedVerticalLine(origin.X + p.ScreenPageWidth - p.ScreenRightMargin, origin.Y + from, origin.Y + to,
                                  vertical);
    }
    // The half-open test gives a horizontal line to the band that contains its row; row 95 belongs
    // to a band ending at 96, not to one starting there.
    for (const std::int32_t y : {textTop - 1, textBottom})
        if (y >= top && y < bottom)
            canvas.DottedHorizontalLine(origin.X, origin.X + p.ScreenPageWidth, origin.Y + y, horizontal);
}

// The first line on the page of paragraph `fromPar`, less one, or 0.
std::int32_t FirstLineToDraw(const TPage& page, std::int32_t fromPar) {
    if (fromPar < 0) return 0;
    for (std::int32_t i = 0; i < page.LineCount(); ++i)
        if (page.GetPageLines(i).Paragraph->ParIndex >= fromPar) return i > 0 ? i - 1 : 0;
    // No line on this page qualifies, and a start equal to the line count makes the loop in
    // DrawPage draw none.
    return page.LineCount();
}

}  // namespace

void DrawPage(TPage& page, const TPaintTarget& target, TPoint origin, std::int32_t fromPar) {
    TDocument& doc = page.Doc;
    TCanvas& canvas = *target.Canvas;
    const TPageParams& p = doc.PageParams();
    const bool printing = doc.HasDocState(dsPrinting);
    const TRect pageRect = TRect::FromSize(origin.X, origin.Y, p.ScreenPageWidth, p.ScreenPageHeight);
    const TPoint deskOrigin{page.DeskRect.Left, page.DeskRect.Top};
    const TRegion* invalid = printing ? nullptr : &target.Invalid;
    {
        // The inner block bounds the life of the clip, so the second page number call runs after
        // the scope has ended.
        TRegion clip(pageRect);
        if (!printing) clip.Intersect(target.Invalid);
        TClipScope scope(canvas, clip);
        if (!printing) FillBand(doc, canvas, origin, deskOrigin, 0, p.ScreenTopMargin);
        DrawPageNumber(doc, canvas, page.PageIndex, pageRect, true, DrawOptions(), invalid);
        TLineDrawTarget lineTarget{&canvas, target.TextArea, pageRect, target.Block};
        // A page without lines keeps this value, and the closing band then covers everything below
        // the top margin.
        std::int32_t bottom = p.ScreenTopMargin;
        for (std::int32_t i = FirstLineToDraw(page, fromPar); i < page.LineCount(); ++i) {
            const TParLine& line = page.GetPageLines(i);
            const TParLine* next = i + 1 < page.LineCount() ? &page.GetPageLines(i + 1) : nullptr;
            const std::int32_t y = origin.Y + doc.LayoutToScreen(line.Top);
            const std::int32_t h = ScreenHeight(doc, line, next);
            if (!printing) {
                // Lines run from top to bottom: one above the text area is skipped, but the first
                // one below it ends the loop.
                if (y + h <= target.TextArea.Top) continue;
                if (y >= target.TextArea.Bottom) break;
                if (!target.Invalid.Intersects(TRect::FromSize(origin.X, y, p.ScreenPageWidth, h))) continue;
            }
            DrawLine(doc, line, lineTarget, origin.X, y, next);
        }
        // The bottom is taken from the page's last line, not from the last one drawn, because the
        // loop may have skipped lines or stopped early.
        if (!printing && page.LineCount() > 0) {
            const TParLine& last = page.GetPageLines(page.LineCount() - 1);
            bottom = doc.LayoutToScreen(last.Top) + ScreenHeight(doc, last, nullptr);
        }
        if (!printing) FillBand(doc, canvas, origin, deskOrigin, bottom, p.ScreenPageHeight);
    }
    DrawPageNumber(doc, canvas, page.PageIndex, pageRect, false, DrawOptions(), invalid);
}

namespace {

// Makes pages up to `last`; false when the page count changed the desk and
// painting must start again.
bool EnsurePage(TDocument& doc, std::int32_t index, std::int32_t last) {
    if (index < doc.PageCount() || doc.HasDocState(dsPagesComplete)) return true;
    doc.SetDocStateFlag(dsPaintPaginating);
    // Cleared before pages are made and read after the shown page count is set, so a restart seen
    // below was requested in between.
    doc.DocState.Exclude(dsPaintRestart);
    CreatePages(doc, doc.PageCount(), last, doc.PageCount());
    // On completion the count is passed on even if it has not grown, since it is now final.
    if (doc.PageCount() > doc.ShownPageCount || doc.HasDocState(dsPagesComplete)) SetShownPageCount(doc, doc.PageCount());
    const bool restart = doc.HasDocState(dsPaintRestart);
    doc.PopDocStateFlags(1);
    return !restart;
}

}  // namespace

void Paint(TDocument& doc, const TPaintTarget& target) {
    TCanvas& canvas = *target.Canvas;
    // Each return below pops this one state change; a new exit has to do the same.
    doc.ClearDocStateFlag(dsCaretActive);
    TRegion rest(target.TextArea);
    const TPoint scroll = ScrollPosition(doc);
    // Turns desk coordinates into canvas ones: with the text area at 20 and a scroll of 100, dx is
    // -80, and desk position 100 lands on 20.
    const std::int32_t dx = target.TextArea.Left - scroll.X, dy = target.TextArea.Top - scroll.Y;
    const std::int32_t last = LastVisiblePage(doc);
    for (std::int32_t i = FirstVisiblePage(doc); i <= last; ++i) {
        if (!EnsurePage(doc, i, last)) {
            doc.PopDocStateFlags(1);
            return;
        }
        // EnsurePage also returns true when pagination is complete, so the document may end before
        // the last visible index.
        if (i >= doc.PageCount()) break;
        TPage& page = doc.GetPages(i);
        const TRect r = page.DeskRect.Offset(dx, dy);
        rest.Subtract(r.Inflated(1, 1));
        if (target.Invalid.Intersects(r)) DrawPage(page, target, {r.Left, r.Top}, -1);
        // The frame is the one-pixel ring left when the page is taken out of its inflated
        // rectangle.
        TRegion decoration(r.Inflated(1, 1));
        decoration.Subtract(r);
        // For a page from 0,0 to 100,200 the bottom shadow spans x 4 to 105 and y 201 to 205, and
        // the right one x 101 to 105 and y 4 to 205.
        decoration.Union(TRect{r.Left + kShadow, r.Bottom + 1, r.Right + 1 + kShadow, r.Bottom + 1 + kShadow});
        decoration.Union(TRect{r.Right + 1, r.Top + kShadow, r.Right + 1 + kShadow, r.Bottom + 1 + kShadow});
        rest.Subtract(decoration);
        decoration.Intersect(target.Invalid);
        canvas.FillRegion(decoration, Role(crPageBorderAndShadow));
    }
    rest.Intersect(target.Invalid);
    canvas.FillRegion(rest, Role(crInterpageSpace));
    doc.PopDocStateFlags(1);
}
