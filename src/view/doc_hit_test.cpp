/*
 * Translates between points on the desk and places in the document. HitTest narrows a point down
 * to a page, a line, the nearest character boundary and the character cell, then collects what
 * lies there in one TDocHitInfo. Object and handle tests come last, since a handle overrides part
 * of the earlier result. SelectedObjectRect and BoundaryDeskRect go the other way, from a position
 * to a desk rectangle. Horizontal positions within a line count from the text area's left edge, so
 * page edge and left margin are added or subtracted at each crossing.
 */
#include "view/doc_hit_test.h"

#include <algorithm>
#include <cstdlib>

#include "layout/doc_positions.h"
#include "layout/hit_testing.h"
#include "layout/line_metrics.h"
#include "layout/page.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "layout/screen_x.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/object_sizes.h"
#include "model/model_options.h"
#include "model/paragraph_tags.h"
#include "model/paragraph_text.h"

namespace {

// The selection bar's width in layout pixels, at 100 %.
constexpr std::int32_t kSelectionBarPx = 10;

// Pages are searched in order; a point below the last page made waits for more pages.
std::int32_t PageUnder(TDocument& doc, TPoint desk, bool& inside) {
    while (true) {
        std::int32_t nearest = -1;
        std::int64_t best = 0;
        for (std::int32_t i = 0; i < doc.PageCount(); ++i) {
            const TRect& r = doc.GetPages(i).DeskRect;
            if (r.Contains(desk)) {
                inside = true;
                return i;
            }
            // Right and Bottom lie outside the rectangle, hence the + 1: a point exactly at Bottom
            // is 1 away, not 0.
            const std::int64_t dy = desk.Y < r.Top ? r.Top - desk.Y : desk.Y >= r.Bottom ? desk.Y - r.Bottom + 1 : 0;
            const std::int64_t dx = desk.X < r.Left ? r.Left - desk.X : desk.X >= r.Right ? desk.X - r.Right + 1 : 0;
            // Vertical distance outweighs horizontal: a page level with the point but 500 pixels
            // aside scores 500, one a single pixel above it scores 65536. The 64-bit type is
            // needed because a dy of 40000 already exceeds 32 bits.
            const std::int64_t distance = dy * 65536 + dx;
            if (nearest < 0 || distance < best) nearest = i, best = distance;
        }
        const bool below = doc.PageCount() == 0 || desk.Y >= doc.GetPages(doc.PageCount() - 1).DeskRect.Bottom;
        if (!below || doc.HasDocState(dsPagesComplete)) {
            inside = false;
            return nearest;
        }
        // The count before the call shows whether a page was added. If none was, another round
        // would find the same and the loop would not end, so the nearest page is returned, or -1
        // when there are no pages.
        const std::int32_t count = doc.PageCount();
        CreatePages(doc, count, count, count);
        if (doc.PageCount() == count) {
            inside = false;
            return nearest;
        }
    }
}

// The line of the page under the desk y, and where y lies against the page's lines.
std::int32_t LineUnder(TDocument& doc, const TPage& page, std::int32_t y, THitArea& area) {
    area = haText;
    for (std::int32_t i = 0; i < page.LineCount(); ++i) {
        const TParLine& line = page.GetPageLines(i);
        const TParLine* next = i + 1 < page.LineCount() ? &page.GetPageLines(i + 1) : nullptr;
        const std::int32_t top = page.DeskRect.Top + doc.LayoutToScreen(line.Top);
        // Lines are tested from the top down, so a point above line i has already passed the lines
        // before it. A gap between two lines therefore counts as the lower one, and only i = 0
        // means above the text.
        if (y < top) {
            if (i == 0) area = haAboveText;
            return i;
        }
        if (y < top + ScreenHeight(doc, line, next)) return i;
    }
    area = haBelowText;
    // Gives -1 for a page without lines; HitTest turns such pages away before calling.
    return page.LineCount() - 1;
}

bool IsSpaceCode(std::uint8_t c) { return c == ' ' || c == scNonbreakingSpace; }

// The cell of character k of a line on its page, as an object there is drawn.
TRect ObjectCell(TDocument& doc, const TParLine& line, const TPage& page, std::int32_t k) {
    // Reads boundary k + 1 as well, so k must be less than the line's Count.
    const std::int32_t left = BoundaryScreenX(line, k, doc.Zoom), right = BoundaryScreenX(line, k + 1, doc.Zoom);
    const std::int32_t originX = page.DeskRect.Left + doc.PageParams().ScreenLeftMargin;
    // The space before the line is left out at the top, while the bottom is that of the whole
    // line.
    const std::int32_t top = page.DeskRect.Top + doc.LayoutToScreen(line.Top + line.SpaceBeforePx());
    return {originX + left, top, originX + right, page.DeskRect.Top + doc.LayoutToScreen(line.Top) + ScreenHeight(doc, line)};
}

void HitObject(TDocument& doc, TDocHitInfo& hit, const TParLine& line, const TPage& page, std::int32_t x) {
    const std::int32_t k = hit.CharPos.CharIndex - line.CharStart;
    // On an empty line, or if the position was resolved to another line, there is no character k
    // here to read.
    if (k < 0 || k >= line.Count) return;
    const std::uint8_t c = line.CharAt(k);
    if (c != scPicture && c != scObject) return;
    // A point left of the line is still assigned to its first character, so an object there must
    // not count as hit.
    if (x < BoundaryScreenX(line, k, doc.Zoom)) return;
    hit.OnObject = true;
    hit.Object = ObjectAt(doc, hit.CharPos);
    hit.ObjectRect = ObjectCell(doc, line, page, k);
}

// A handle of the selected object reaches beyond it, over whatever lies around.
void HitHandle(TDocument& doc, TDocHitInfo& hit, TPoint desk) {
    const TRect selected = SelectedObjectRect(doc);
    if (selected.IsEmpty()) return;
    hit.Handle = HandleAt(selected, desk);
    if (hit.Handle == 0) return;
    hit.OnObject = hit.InSelection = true;
    hit.Object = ObjectAt(doc, doc.Selection.Start);
    hit.ObjectRect = selected;
    // The point may have been matched to a neighbouring character, so CharPos is set to the
    // object's own. Pos and Area keep describing the point itself.
    hit.CharPos = doc.Selection.Start;
}

}  // namespace

TDocHitInfo HitTest(TDocument& doc, TPoint desk) {
    TDocHitInfo hit;
    bool inside = false;
    const std::int32_t pageIndex = PageUnder(doc, desk, inside);
    // Without a page or a line to hit, the default result goes back: outside the pages, with no
    // object, address or handle.
    if (pageIndex < 0) return hit;
    const TPage& page = doc.GetPages(pageIndex);
    if (page.LineCount() == 0) return hit;
    THitArea area = haText;
    const TParLine& line = page.GetPageLines(LineUnder(doc, page, desk.Y, area));
    const std::int32_t x = desk.X - page.DeskRect.Left - doc.PageParams().ScreenLeftMargin;
    const std::int32_t start = LineStartScreenX(line.GetPreciseCharPositions(0), doc.Zoom);
    const std::int32_t end = BoundaryScreenX(line, line.Count, doc.Zoom);
    if (area == haText) {
        // The bar's distance grows with the zoom: at 150 % it is 15 screen pixels.
        if (x < start - kSelectionBarPx * doc.Zoom / 100) area = haSelectionBar;
        else if (x >= end) area = haRightOfLine;
    }
    // The local `area` keeps its finer value for the selection test below, even when the point is
    // outside the pages.
    hit.Area = inside ? area : haOutsidePages;

    const std::int32_t par = doc.IndexOfParagraph(*line.Paragraph);
    const std::int32_t k = CharIndexAtX(line, x, doc.Zoom);
    hit.Pos = LocatedPosition(doc, par, line.CharStart + k, line.Index);
    // Finds the cell that contains x, unlike k, the nearest boundary. With boundaries at 0, 10 and
    // 20, x = 7 gives k = 1 but cell 0. The search stops at the last character.
    std::int32_t cell = 0;
    while (cell + 1 < line.Count && BoundaryScreenX(line, cell + 1, doc.Zoom) <= x) ++cell;
    // The inner limit keeps the index at CharStart when the line has no characters.
    hit.CharPos = LocatedPosition(doc, par, line.CharStart + std::min(cell, std::max(0, line.Count - 1)), line.Index);
    // Exactly at or left of the line's start no character is left of the point, so CharOffset
    // stays -1.
    if (x > start && cell < line.Count && !IsSpaceCode(line.CharAt(cell))) hit.CharOffset = hit.CharPos.CharIndex;

    // Right of a line's end is past its last character, never in the selection.
    hit.InSelection = area != haRightOfLine && PositionInSelection(doc.Selection, hit.CharPos);
    const TParagraphText text(*line.Paragraph);
    hit.Url = AddressAt(text, hit.Pos.CharIndex);
    // The end is exclusive: for an address from 5 to 12, boundary 12 is next to it but not on it.
    // Url itself is stored in either case.
    hit.OnURL = !hit.Url.IsEmpty() && hit.Pos.CharIndex >= hit.Url.From && hit.Pos.CharIndex < hit.Url.To;
    HitObject(doc, hit, line, page, x);
    HitHandle(doc, hit, desk);
    return hit;
}

int HandleAt(const TRect& r, TPoint p) {
    // Half the side of a handle's square. The tests below take offsets -6 to 5, which makes 12
    // pixels.
    constexpr std::int32_t kHalf = 6;
    const std::int32_t xs[] = {r.Left, (r.Left + r.Right) / 2, r.Right};
    const std::int32_t ys[] = {r.Top, (r.Top + r.Bottom) / 2, r.Bottom};
    // Handle numbers by row and column of the three by three grid; the centre has none.
    constexpr int kNumbers[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
    int best = 0;
    std::int64_t bestDistance = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int number = kNumbers[row][column];
            const std::int64_t dx = p.X - xs[column], dy = p.Y - ys[row];
            if (number == 0 || dx < -kHalf || dx >= kHalf || dy < -kHalf || dy >= kHalf) continue;
            // On small objects the squares overlap. With columns at 100, 104 and 108, x = 103 lies
            // in all three and the middle one wins. On a tie the earlier handle in row order
            // stays.
            const std::int64_t distance = dx * dx + dy * dy;
            if (best == 0 || distance < bestDistance) best = number, bestDistance = distance;
        }
    return best;
}

TRect SelectedObjectRect(TDocument& doc) {
    if (!IsSingleObjectSelected(doc)) return {};
    // A copy, so locating it leaves the selection untouched.
    TDocPosition at = doc.Selection.Start;
    Locate(doc, at, false);
    if (at.PageIndex < 0 || at.PageIndex >= doc.PageCount()) return {};
    const TParLine& line = doc.GetParagraphs(at.ParIndex).GetLines(at.LineIndex);
    const TDocObject* object = doc.Objects().ObjectById(ObjectAt(doc, at));
    if (object == nullptr) return {};
    // The picture stands on the baseline, as the line draws it.
    const TRect& page = doc.GetPages(at.PageIndex).DeskRect;
    const TObjectExtent size = ObjectScreenSize(*object, doc);
    // The top is the baseline less the object's scaled height. With space before 4, ascent 60 and
    // height 50 in layout pixels, it lies 14 below the line's top, before conversion to screen
    // pixels.
    const std::int32_t top = page.Top + doc.LayoutToScreen(line.Top) +
                             doc.LayoutToScreen(line.SpaceBeforePx() + line.Ascent -
                                                doc.ScaledTwipsToLayout(object->Height, object->ScaleY));
    const std::int32_t left = page.Left + doc.PageParams().ScreenLeftMargin +
                              BoundaryScreenX(line, at.CharIndex - line.CharStart, doc.Zoom);
    return TRect::FromSize(left, top, size.Width, size.Height);
}

TRect BoundaryDeskRect(TDocument& doc, const TDocPosition& position) {
    // The line and page indexes are used as they stand, so the position must be located before the
    // call.
    if (position.PageIndex < 0 || position.PageIndex >= doc.PageCount()) return {};
    const TParLine& line = doc.GetParagraphs(position.ParIndex).GetLines(position.LineIndex);
    const TRect& page = doc.GetPages(position.PageIndex).DeskRect;
    // An index outside the line is drawn at the nearer end of it.
    const std::int32_t k = std::clamp(position.CharIndex - line.CharStart, 0, line.Count);
    const std::int32_t x = page.Left + doc.PageParams().ScreenLeftMargin + BoundaryScreenX(line, k, doc.Zoom);
    return TRect::FromSize(x, page.Top + doc.LayoutToScreen(line.Top), 2, ScreenHeight(doc, line));
}
