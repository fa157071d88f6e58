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
#include "model/document.h"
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
            const std::int64_t dy = desk.Y < r.Top ? r.Top - desk.Y : desk.Y >= r.Bottom ? desk.Y - r.Bottom + 1 : 0;
            const std::int64_t dx = desk.X < r.Left ? r.Left - desk.X : desk.X >= r.Right ? desk.X - r.Right + 1 : 0;
            const std::int64_t distance = dy * 65536 + dx;
            if (nearest < 0 || distance < best) nearest = i, best = distance;
        }
        const bool below = doc.PageCount() == 0 || desk.Y >= doc.GetPages(doc.PageCount() - 1).DeskRect.Bottom;
        if (!below || doc.HasDocState(dsPagesComplete)) {
            inside = false;
            return nearest;
        }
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
        if (y < top) {
            if (i == 0) area = haAboveText;
            return i;
        }
        if (y < top + ScreenHeight(doc, line, next)) return i;
    }
    area = haBelowText;
    return page.LineCount() - 1;
}

bool IsSpaceCode(std::uint8_t c) { return c == ' ' || c == scNonbreakingSpace; }

void HitObject(TDocument& doc, TDocHitInfo& hit, const TParLine& line, const TPage& page, std::int32_t x) {
    const std::int32_t k = hit.CharPos.CharIndex - line.CharStart;
    if (k < 0 || k >= line.Count) return;
    const std::uint8_t c = line.CharAt(k);
    if (c != scPicture && c != scObject) return;
    const std::int32_t left = BoundaryScreenX(line, k, doc.Zoom), right = BoundaryScreenX(line, k + 1, doc.Zoom);
    if (x < left) return;
    hit.OnObject = true;
    hit.Object = ObjectAt(doc, hit.CharPos);
    const std::int32_t originX = page.DeskRect.Left + doc.PageParams().ScreenLeftMargin;
    const std::int32_t top = page.DeskRect.Top + doc.LayoutToScreen(line.Top + line.SpaceBeforePx());
    hit.ObjectRect = {originX + left, top, originX + right, page.DeskRect.Top + doc.LayoutToScreen(line.Top) +
                                                                ScreenHeight(doc, line)};
}

}  // namespace

TDocHitInfo HitTest(TDocument& doc, TPoint desk) {
    TDocHitInfo hit;
    bool inside = false;
    const std::int32_t pageIndex = PageUnder(doc, desk, inside);
    if (pageIndex < 0) return hit;
    const TPage& page = doc.GetPages(pageIndex);
    if (page.LineCount() == 0) return hit;
    THitArea area = haText;
    const TParLine& line = page.GetPageLines(LineUnder(doc, page, desk.Y, area));
    const std::int32_t x = desk.X - page.DeskRect.Left - doc.PageParams().ScreenLeftMargin;
    const std::int32_t start = LineStartScreenX(line.GetPreciseCharPositions(0), doc.Zoom);
    const std::int32_t end = BoundaryScreenX(line, line.Count, doc.Zoom);
    if (area == haText) {
        if (x < start - kSelectionBarPx * doc.Zoom / 100) area = haSelectionBar;
        else if (x >= end) area = haRightOfLine;
    }
    hit.Area = inside ? area : haOutsidePages;

    const std::int32_t par = doc.IndexOfParagraph(*line.Paragraph);
    const std::int32_t k = CharIndexAtX(line, x, doc.Zoom);
    hit.Pos = LocatedPosition(doc, par, line.CharStart + k, line.Index);
    std::int32_t cell = 0;
    while (cell + 1 < line.Count && BoundaryScreenX(line, cell + 1, doc.Zoom) <= x) ++cell;
    hit.CharPos = LocatedPosition(doc, par, line.CharStart + std::min(cell, std::max(0, line.Count - 1)), line.Index);
    if (x > start && cell < line.Count && !IsSpaceCode(line.CharAt(cell))) hit.CharOffset = hit.CharPos.CharIndex;

    // Right of a line's end is past its last character, never in the selection.
    hit.InSelection = area != haRightOfLine && PositionInSelection(doc.Selection, hit.CharPos);
    const TParagraphText text(*line.Paragraph);
    hit.Url = AddressAt(text, hit.Pos.CharIndex);
    hit.OnURL = !hit.Url.IsEmpty() && hit.Pos.CharIndex >= hit.Url.From && hit.Pos.CharIndex < hit.Url.To;
    HitObject(doc, hit, line, page, x);
    return hit;
}

TRect BoundaryDeskRect(TDocument& doc, const TDocPosition& position) {
    if (position.PageIndex < 0 || position.PageIndex >= doc.PageCount()) return {};
    const TParLine& line = doc.GetParagraphs(position.ParIndex).GetLines(position.LineIndex);
    const TRect& page = doc.GetPages(position.PageIndex).DeskRect;
    const std::int32_t k = std::clamp(position.CharIndex - line.CharStart, 0, line.Count);
    const std::int32_t x = page.Left + doc.PageParams().ScreenLeftMargin + BoundaryScreenX(line, k, doc.Zoom);
    return TRect::FromSize(x, page.Top + doc.LayoutToScreen(line.Top), 2, ScreenHeight(doc, line));
}
