// What surrounds a line's text: the paragraph marks in the margin, bar tabs,
// the selection or block and the dotted margin lines.
#include <algorithm>

#include "layout/block_part.h"
#include "layout/doc_positions.h"
#include "layout/draw_options.h"
#include "layout/line_drawer.h"
#include "layout/margin_pictures.h"
#include "layout/page.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/color_scheme.h"
#include "model/document.h"
#include "model/tab_manager.h"
#include "model/tab_table.h"
#include "platform/canvas.h"

// Adds to a line what is not text, in line coordinates. The marks, bars and highlights invert or
// XOR the pixels already there, so the order of drawing matters. Draw puts the margin marks down
// before the text scan and the bar tabs after it, then, on the screen only, the selection and the
// margin lines. With nothing selected, the selection step hands over to the block carried by the
// surface.
void TLineDrawer::DrawMarginMarks() {
    if (!Line_.IsFirstLine() || !Visible_) return;
    // The loop below uses the picture number as the index, so these flags must stay in the order
    // of the mp constants.
    const bool marks[3] = {ParFlag(Paragraph_, paKeepWithNext), ParFlag(Paragraph_, paKeepIntact),
                           ParFlag(Paragraph_, paPageBreakBefore)};
    if (!marks[0] && !marks[1] && !marks[2]) return;
    const std::int32_t leftMargin = Doc_.PageParams().ScreenLeftMargin;
    const std::int32_t cell = Line_.Ascent + Line_.Descent;
    if (DrawOptions().MarginImgs == 0) {
        const std::int32_t side = Doc_.LayoutToScreen(6);
        const std::int32_t y = Doc_.LayoutToScreen(Line_.SpaceBeforePx() + (cell - 6) / 2);
        Invert(TRect::FromSize(leftMargin - Doc_.LayoutToScreen(12), y, side, side));
        return;
    }
    const std::int32_t y = Doc_.LayoutToScreen(Line_.SpaceBeforePx() + (cell - 10) / 2);
    const std::int32_t w = Doc_.LayoutToScreen(kMarginPictureWidth), h = Doc_.LayoutToScreen(kMarginPictureHeight);
    // Pictures go from right to left, and a mark that is off takes no room. With the margin at 100
    // and a scale of 1, three marks start at 76, 63 and 50.
    std::int32_t x = leftMargin - Doc_.LayoutToScreen(24);
    for (int picture = mpKeepWithNext; picture <= mpPageBreakBefore; ++picture) {
        if (!marks[picture]) continue;
        const TRect source = TRect::FromSize(0, picture * kMarginPictureHeight, kMarginPictureWidth,
                                             kMarginPictureHeight);
        Canvas_.CopyPicture(MarginPictures(), source, ToSurface(TRect::FromSize(x, y, w, h)), TRasterOp::Xor);
        x -= Doc_.LayoutToScreen(12) + 1;
    }
}

void TLineDrawer::DrawBarTabs() {
    const std::int32_t table = ParAttr(Paragraph_, paTabTable);
    if (!IsDefinedAttribute(Paragraph_.ParFormat[paTabTable]) || table < 0 || table >= Doc_.TabTables().TabTableCount())
        return;
    const TTabTable& tabs = Doc_.TabTables().GetTabTables(table);
    const std::int32_t width = std::max(1, Doc_.TwipsToScreenX(20));
    for (std::int32_t i = tabs.Count() - 1; i >= 0; --i) {
        const TTabStop stop = tabs.GetTabStops(i);
        if (stop.Kind() != tkBar) continue;
        Invert(TRect::FromSize(Doc_.TwipsToScreenX(stop.Position()) + Doc_.PageParams().ScreenLeftMargin, 0, width,
                               H_));
    }
}

void TLineDrawer::DrawSelection() {
    const TDocSelection& selection = Doc_.Selection;
    if (selection.IsEmpty()) {
        DrawBlock();
        return;
    }
    if (IsSingleObjectSelected(Doc_) && selection.Start.ParIndex == ParIndex_ &&
        selection.Start.CharIndex >= Line_.CharStart && selection.End.CharIndex <= Line_.CharStart + Line_.Count)
        return;
    // A selection that merely touches the line's first or last boundary leaves nothing to draw. On
    // a line of 20 characters starting at 40, a selection from 45 to 70 gives s = 5 and e = 20.
    TDocSelection range;
    range.Start = {.ParIndex = ParIndex_, .CharIndex = Line_.CharStart};
    range.End = {.ParIndex = ParIndex_, .CharIndex = Line_.CharStart + Line_.Count};
    TDocSelection in;
    if (!IntersectRanges(selection, range, in) || in.IsEmpty()) return;
    const std::int32_t s = in.Start.CharIndex - Line_.CharStart, e = in.End.CharIndex - Line_.CharStart;
    const std::int32_t x1 = X(s), x2 = X(e);
    // The flag is read at the boundary after the first selected character and at the one after the
    // last. The range is not empty, so s + 1 never exceeds e.
    const bool italicStart = Line_.GetCharPositionItalic(s + 1), italicEnd = Line_.GetCharPositionItalic(e);
    if (!italicStart && !italicEnd) {
        // Selected characters without width on the screen still show, as a bar three pixels wide.
        Invert(x1 == x2 ? TRect{x1 - 1, 0, x1 + 2, H_} : TRect{x1, 0, x2, H_});
        return;
    }
    // The slanted edges cross the baseline at the boundaries with a slope of 1 in 4.
    const std::int32_t up = B_ / 4;
    // Each shift is a quarter of the distance to the baseline: with 16 pixels above and 8 below,
    // the top corner moves 4 right and the bottom corner 2 left.
    const std::int32_t down = Doc_.LayoutToScreen(Line_.Height - Line_.SpaceBeforePx() - Line_.Ascent) / 4;
    TPoint corners[4] = {{x1, 0}, {x2, 0}, {x2, H_}, {x1, H_}};
    if (italicStart) corners[0].X += up, corners[3].X -= down;
    if (italicEnd) corners[1].X += up, corners[2].X -= down;
    for (TPoint& p : corners) p = ToSurface(p);
    Canvas_.InvertPolygon(corners);
}

void TLineDrawer::DrawBlock() {
    const TBlockExtent* block = Surface_.Block;
    if (block == nullptr || block->X1 == block->X2) return;
    const TDocPosition start{.ParIndex = ParIndex_, .CharIndex = Line_.CharStart};
    if (ComparePositions(start, block->First) < 0 || ComparePositions(block->Last, start) < 0) return;
    if (!DrawOptions().StepLikeColumns) {
        // The two x values may come in either order, and the rectangle needs the smaller first.
        Invert({std::min(block->X1, block->X2), 0, std::max(block->X1, block->X2), H_});
        return;
    }
    const TCharRange chars = BlockPartOfLine(Doc_, Line_, block->X1, block->X2);
    if (chars.IsEmpty()) return;
    Invert({X(chars.From), 0, X(chars.To), H_});
}

void TLineDrawer::DrawMarginLines() {
    if (!DrawOptions().MarginBorders || Line_.Page == nullptr) return;
    const TPageParams& p = Doc_.PageParams();
    const TRect& desk = Line_.Page->DeskRect;
    const std::int32_t ty = Doc_.LayoutToScreen(Line_.Top);
    // Dots are anchored on the desk, so that lines, bands and pages join up.
    const TPoint surfaceOnDesk{desk.Left - Surface_.Origin.X, desk.Top + ty - Surface_.Origin.Y};
    const TColor border = RoleColor(crPageMarginBorder);
    const TDotPattern horizontal{border, RoleColor(crPageBackground), -surfaceOnDesk.X};
    const TDotPattern vertical{border, std::nullopt, -surfaceOnDesk.Y};
    const TPoint o = Surface_.Origin;
    if (ty < p.ScreenTopMargin)
        Canvas_.DottedHorizontalLine(o.X, o.X + p.ScreenPageWidth, o.Y + p.ScreenTopMargin - ty - 1, horizontal);
    // Both vertical lines lie just outside the text: on a page 800 wide with margins of 100, they
    // take columns 99 and 700.
    Canvas_.DottedVerticalLine(o.X + p.ScreenLeftMargin - 1, o.Y, o.Y + H_, vertical);
    Canvas_.DottedVerticalLine(o.X + p.ScreenPageWidth - p.ScreenRightMargin, o.Y, o.Y + H_, vertical);
    // The extra 1 lets a line ending one pixel short of the margin draw the border too. With the
    // border at 900, a line at 880 of height 19 qualifies and draws it at its row 20.
    if (ty + Doc_.LayoutToScreen(Line_.Height) + 1 >= p.ScreenPageHeight - p.ScreenBottomMargin)
        Canvas_.DottedHorizontalLine(o.X, o.X + p.ScreenPageWidth, o.Y + p.ScreenPageHeight - p.ScreenBottomMargin - ty,
                                     horizontal);
}
