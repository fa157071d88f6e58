/*
 * Places the pages in rows on a desk, and keeps scroll position, caret and repainting in step when
 * zoom, page count or view kind changes. ApplyZoom drives the longest path: it notes what is in
 * view, rescales the document, lays the desk out again with LayoutDesk, scrolls the noted place
 * back and repaints. LayoutDesk fills doc.Desk, which PageDeskRect, ClampScroll and the
 * visible-page functions then read, so it has to run after a change of scale or page count. The
 * scroll position is read from the view each time; without a view it counts as 0, 0.
 */
#include "layout/page_desk.h"

#include <algorithm>
#include <cstdlib>

#include "layout/caret.h"
#include "layout/page.h"
#include "model/document.h"
#include "model/document_view.h"
#include "model/object_manager.h"
#include "model/units.h"

namespace {

// Pixels between neighbouring pages and around the outside; it does not grow with the zoom.
constexpr std::int32_t kGap = 10;

// Takes 64 bits so that a large intermediate result is clamped before it is narrowed.
std::int32_t ClampZoom(std::int64_t zoom) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(zoom, kMinZoom, kMaxZoom)); }

// A zoom fitting the page's width, lowered when the page would then be taller than the window.
std::int64_t FitWholePage(std::int64_t byWidth, std::int32_t pageHeight, TPoint window) {
    // For example, a page 1000 high at 100 percent in a window 820 high exceeds the 800 available,
    // so the zoom becomes 800 * 100 / 1000 = 80.
    if (std::int64_t{pageHeight} * byWidth / 100 > window.Y - 20) return std::int64_t{window.Y - 20} * 100 / pageHeight;
    return byWidth;
}

// The unzoomed place that must stay in view while the zoom changes.
struct TKeptPlace {
    std::int32_t Page = -1;
    TRect Rect;          // page-relative, at zoom 100
    bool IsAnchor = false;
    TPoint WindowOffset; // of the anchor, from the window's top-left
};

std::int32_t PageAt(const TDocument& doc, TPoint deskPoint) {
    // A point in the gap between pages belongs to none and gives -1.
    for (std::int32_t i = 0; i < doc.PageCount(); ++i)
        if (const_cast<TDocument&>(doc).GetPages(i).DeskRect.Contains(deskPoint)) return i;
    return -1;
}

// Both conversions truncate, so a round trip can lose a pixel: 101 at zoom 150 becomes 67, and 67
// becomes 100 again.
std::int32_t Unzoom(std::int32_t v, std::int32_t zoom) { return static_cast<std::int32_t>(std::int64_t{v} * 100 / zoom); }
std::int32_t Rezoom(std::int32_t v, std::int32_t zoom) { return static_cast<std::int32_t>(std::int64_t{v} * zoom / 100); }

TRect UnzoomRect(const TRect& r, TPoint pageOrigin, std::int32_t zoom) {
    // The page origin is subtracted before scaling because the gaps and centring space on the desk
    // do not scale with the zoom.
    return {Unzoom(r.Left - pageOrigin.X, zoom), Unzoom(r.Top - pageOrigin.Y, zoom), Unzoom(r.Right - pageOrigin.X, zoom),
            Unzoom(r.Bottom - pageOrigin.Y, zoom)};
}

// Has to run before the scales change, since it divides by the old doc.Zoom and uses the old page
// rectangles. Needs a view.
std::optional<TKeptPlace> NoteKeptPlace(TDocument& doc, std::optional<TPoint> anchor) {
    const TRect visible = doc.View()->VisibleDeskRect();
    TKeptPlace kept;
    if (anchor) {
        kept.Page = PageAt(doc, *anchor);
        // An anchor off the pages keeps nothing; it does not fall back to the caret.
        if (kept.Page < 0) return std::nullopt;
        const TRect& page = doc.GetPages(kept.Page).DeskRect;
        kept.Rect = UnzoomRect(TRect::FromSize(anchor->X, anchor->Y, 0, 0), {page.Left, page.Top}, doc.Zoom);
        kept.IsAnchor = true;
        kept.WindowOffset = {anchor->X - visible.Left, anchor->Y - visible.Top};
        return kept;
    }
    if (doc.HasDocState(dsCaretActive)) {
        const TRect area = CaretArea(doc);
        kept.Page = PageAt(doc, {area.Left, area.Top});
        // A caret scrolled out of the window is not worth keeping, so the visible text is used
        // instead.
        if (kept.Page >= 0 && area.Intersects(visible)) {
            const TRect& page = doc.GetPages(kept.Page).DeskRect;
            kept.Rect = UnzoomRect(area, {page.Left, page.Top}, doc.Zoom);
            return kept;
        }
    }
    kept.Page = FirstVisiblePage(doc);
    // FirstVisiblePage works from the scroll position alone and can name a page that is not there.
    if (kept.Page < 0 || kept.Page >= doc.PageCount()) return std::nullopt;
    const TRect& page = doc.GetPages(kept.Page).DeskRect;
    const TPageParams& p = doc.PageParams();
    const TRect text{page.Left + p.ScreenLeftMargin, page.Top + p.ScreenTopMargin,
                     page.Left + p.ScreenPageWidth - p.ScreenRightMargin,
                     page.Top + p.ScreenPageHeight - p.ScreenBottomMargin};
    const TRect shown = text.Intersection(visible);
    if (shown.IsEmpty()) return std::nullopt;
    kept.Rect = UnzoomRect(shown, {page.Left, page.Top}, doc.Zoom);
    return kept;
}

// The least scroll that brings `r` into the window, its top-left first when it does not fit.
TPoint ScrollIntoView(TPoint scroll, TPoint window, const TRect& r) {
    const auto axis = [](std::int32_t pos, std::int32_t size, std::int32_t low, std::int32_t high) {
        // With a window of 500 at 100, a range 650..700 ends past 600 and gives 200, while a range
        // starting at 40 gives 40. A range larger than the window is aligned at its start.
        if (high - low > size || low < pos) return low;
        if (high > pos + size) return high - size;
        return pos;
    };
    return {axis(scroll.X, window.X, r.Left, r.Right), axis(scroll.Y, window.Y, r.Top, r.Bottom)};
}

void RestoreKeptPlace(TDocument& doc, const TKeptPlace& kept) {
    if (kept.Page >= doc.PageCount()) return;
    const TRect& page = doc.GetPages(kept.Page).DeskRect;
    const TRect r{page.Left + Rezoom(kept.Rect.Left, doc.Zoom), page.Top + Rezoom(kept.Rect.Top, doc.Zoom),
                  page.Left + Rezoom(kept.Rect.Right, doc.Zoom), page.Top + Rezoom(kept.Rect.Bottom, doc.Zoom)};
    if (kept.IsAnchor) {
        // Subtracting the old window offset puts the anchor back under the same window point, as
        // far as the desk's edges allow.
        ScrollTo(doc, ClampScroll(doc, {r.Left - kept.WindowOffset.X, r.Top - kept.WindowOffset.Y}));
        return;
    }
    ScrollTo(doc, ClampScroll(doc, ScrollIntoView(ScrollPosition(doc), WindowSize(doc), r)));
    if (doc.ViewKind == vkTextWidth && doc.PageCount() > 0) {
        const TRect& first = doc.GetPages(0).DeskRect;
        // Text width view then starts the text 20 pixels from the window's left edge, half of the
        // 40 that ZoomForViewKind leaves free. Page 0 will do, as this view has one page per row.
        ScrollHorizontally(doc, ClampScroll(doc, {first.Left + doc.PageParams().ScreenLeftMargin - 20, 0}).X);
    }
}

}  // namespace

TPoint WindowSize(const TDocument& doc) {
    if (doc.View() == nullptr) return {};
    const TRect r = doc.View()->VisibleDeskRect();
    return {r.Width(), r.Height()};
}

TPoint ScrollPosition(const TDocument& doc) {
    if (doc.View() == nullptr) return {};
    const TRect r = doc.View()->VisibleDeskRect();
    return {r.Left, r.Top};
}

std::int32_t ZoomForViewKind(const TDocument& doc, std::int32_t zoom, TPoint window) {
    const TPageParams& p = doc.PageParams();
    // At least 1, because both are divisors below.
    const std::int32_t pw = std::max(1, p.PageWidthPx), ph = std::max(1, p.PageHeightPx);
    switch (doc.ViewKind) {
    // The 20 pixels are the gaps on either side of the page: a window 1020 wide and a page 800
    // wide give 1000 * 100 / 800 = 125.
    case vkPageWidth: return ClampZoom(MulDiv(window.X - 20, 100, pw));
    case vkTextWidth:
        return ClampZoom(MulDiv(window.X - 40, 100, std::max(1, pw - p.LeftMarginPx - p.RightMarginPx)));
    case vkWholePage:
    case vkOnePage: return ClampZoom(FitWholePage(std::int64_t{window.X - 20} * 100 / pw, ph, window));
    // Two pages side by side have three gaps, hence 30.
    case vkTwoPages: return ClampZoom(FitWholePage(std::int64_t{window.X - 30} * 100 / (2 * std::int64_t{pw}), ph, window));
    default: return ClampZoom(zoom);
    }
}

void LayoutDesk(TDocument& doc) {
    const TPageParams& p = doc.PageParams();
    const TPoint window = WindowSize(doc);
    const std::int32_t w = p.ScreenPageWidth, h = p.ScreenPageHeight;
    std::int32_t perRow;
    switch (doc.ViewKind) {
    case vkTextWidth:
    case vkOnePage: perRow = 1; break;
    case vkTwoPages: perRow = 2; break;
    // n pages need n * (w + kGap) + kGap pixels: a window of 1000 and pages of 320 give 990 / 330
    // = 3.
    default: perRow = (window.X - kGap) / (w + kGap); break;
    }
    perRow = std::min(perRow, doc.ShownPageCount);
    // A window narrower than a page, or a page count of 0, still gets one column.
    if (perRow <= 0) perRow = 1;
    TDeskLayout& desk = doc.Desk;
    desk.PagesPerRow = perRow;
    desk.Width = std::max(window.X, perRow * (w + kGap) + kGap);
    // Rounds up, so 7 pages at 3 per row take 3 rows.
    desk.Rows = (doc.ShownPageCount + perRow - 1) / perRow;
    desk.Height = std::max(window.Y, (h + kGap) * desk.Rows + kGap);
    // PageDeskRect reads doc.Desk, so the fields above must be set first.
    for (std::int32_t i = 0; i < doc.PageCount(); ++i) doc.GetPages(i).DeskRect = PageDeskRect(doc, i);
    const TPoint scroll = ScrollPosition(doc);
    // A smaller desk can leave the old position out of range; ScrollTo clamps it itself.
    if (ClampScroll(doc, scroll) != scroll) ScrollTo(doc, scroll);
    if (doc.HasDocState(dsCaretActive) && doc.View() != nullptr) {
        UpdateCaretPosition(doc);
        if (doc.View()->HasFocus()) doc.View()->ShowCaretAt({doc.CaretX, doc.CaretY});
    }
}

TRect PageDeskRect(const TDocument& doc, std::int32_t pageIndex) {
    const TPageParams& p = doc.PageParams();
    const TDeskLayout& desk = doc.Desk;
    const std::int32_t w = p.ScreenPageWidth, h = p.ScreenPageHeight, c = std::max(1, desk.PagesPerRow);
    // Whatever the grid does not use is split evenly on both sides. With a desk 1000 wide and two
    // pages of 320, 1000 - 330 - 320 = 350 is free, so the pages start at 175 and 505.
    const std::int32_t freeHeight = desk.Height - (h + kGap) * (desk.Rows - 1) - h;
    const std::int32_t freeWidth = desk.Width - (w + kGap) * (c - 1) - w;
    const std::int32_t top = (pageIndex / c) * (h + kGap) + freeHeight / 2;
    const std::int32_t left = (pageIndex % c) * (w + kGap) + freeWidth / 2;
    return TRect::FromSize(left, top, w, h);
}

std::int32_t FirstVisiblePage(const TDocument& doc) {
    const std::int32_t row = doc.PageParams().ScreenPageHeight + kGap;
    const std::int32_t top = ScrollPosition(doc).Y;
    std::int32_t r = top / row;
    // The row above still counts while its lower edge is less than 6 pixels above the window: with
    // rows of 500 and a top of 1003, the result is row 1, not row 2.
    if (r > 0 && top % row < 6) --r;
    return r * std::max(1, doc.Desk.PagesPerRow);
}

std::int32_t LastVisiblePage(const TDocument& doc) {
    const std::int32_t row = doc.PageParams().ScreenPageHeight + kGap;
    // Gives the last place in the row at the window's bottom, even if no page stands there. With
    // rows of 500, two per row, a top of 0 and a window of 700, that is (1 + 1) * 2 - 1 = 3.
    return ((ScrollPosition(doc).Y + WindowSize(doc).Y) / row + 1) * std::max(1, doc.Desk.PagesPerRow) - 1;
}

TPoint ClampScroll(const TDocument& doc, TPoint p) {
    const TPoint window = WindowSize(doc);
    // The inner max keeps the upper bound from going negative, which std::clamp does not permit; a
    // desk that fits stays at 0.
    return {std::clamp(p.X, 0, std::max(0, doc.Desk.Width - window.X)),
            std::clamp(p.Y, 0, std::max(0, doc.Desk.Height - window.Y))};
}

void ScrollTo(TDocument& doc, TPoint p) {
    TDocumentView* view = doc.View();
    if (view == nullptr) return;
    const TPoint target = ClampScroll(doc, p), old = ScrollPosition(doc);
    if (target == old) return;
    // Under dsNoRepaint the position moves without repainting, which is left to the caller.
    if (doc.HasDocState(dsNoRepaint)) {
        view->ScrollTo(target);
    } else if (target.Y == old.Y) {
        ScrollHorizontally(doc, target.X);
    } else if (target.X == old.X) {
        ScrollVertically(doc, target.Y);
    } else {
        view->ScrollTo(target);
        RepaintAll(doc);
    }
    if (doc.HasDocState(dsCaretActive)) {
        UpdateCaretPosition(doc);
        if (view->HasFocus()) view->ShowCaretAt({doc.CaretX, doc.CaretY});
    }
    view->MarkStatusForRefresh();
}

namespace {

// A scroll of most of the window repaints it whole; a smaller one moves the pixels.
void ScrollAxis(TDocument& doc, TPoint target, std::int32_t distance, std::int32_t windowSide) {
    TDocumentView* view = doc.View();
    const TPoint old = ScrollPosition(doc);
    // At 85 percent or more the whole window is repainted: in a window 600 high, from a distance
    // of 510. The distance may be negative.
    if (std::int64_t{std::abs(distance)} * 100 >= std::int64_t{windowSide} * 85) {
        // Moves the view first, because RepaintAll invalidates what is visible at that moment.
        view->ScrollTo(target);
        RepaintAll(doc);
        return;
    }
    view->ScrollContents(old.X - target.X, old.Y - target.Y);
    view->ScrollTo(target);
}

}  // namespace

void ScrollVertically(TDocument& doc, std::int32_t top) {
    if (doc.View() == nullptr) return;
    const TPoint old = ScrollPosition(doc);
    // `top` is taken as it is, so callers clamp it beforehand.
    ScrollAxis(doc, {old.X, top}, top - old.Y, WindowSize(doc).Y);
}

void ScrollHorizontally(TDocument& doc, std::int32_t left) {
    if (doc.View() == nullptr) return;
    const TPoint old = ScrollPosition(doc);
    ScrollAxis(doc, {left, old.Y}, left - old.X, WindowSize(doc).X);
}

void RepaintAll(TDocument& doc) {
    doc.Objects().ClearRepaintQueue();
    if (doc.View() != nullptr) doc.View()->InvalidateDeskRect(doc.View()->VisibleDeskRect());
}

void SetShownPageCount(TDocument& doc, std::int32_t n) {
    if (n == doc.ShownPageCount) return;
    // These places are taken before the count changes, to be compared with the new layout below.
    const std::int32_t first = FirstVisiblePage(doc), last = LastVisiblePage(doc);
    const TRect firstRect = PageDeskRect(doc, first), lastRect = PageDeskRect(doc, last);
    const TPoint scroll = ScrollPosition(doc);
    doc.ShownPageCount = n;
    // Any scroll LayoutDesk makes must not repaint by itself; the comparison below decides on that
    // once.
    doc.SetDocStateFlag(dsNoRepaint);
    LayoutDesk(doc);
    doc.PopDocStateFlags(1);
    if (doc.HasDocState(dsApplyingChange)) return;
    // Pages added out of sight that shift nothing in view need no repaint.
    if (first == FirstVisiblePage(doc) && last == LastVisiblePage(doc) && firstRect == PageDeskRect(doc, first) &&
        lastRect == PageDeskRect(doc, last) && scroll == ScrollPosition(doc))
        return;
    RepaintAll(doc);
    // A paint that is itself paginating has worked with the old places, so it is flagged to start
    // again.
    if (doc.HasDocState(dsPaintPaginating)) doc.DocState.Include(dsPaintRestart);
}

void ApplyZoom(TDocument& doc, std::int32_t value, std::optional<TPoint> anchor) {
    const bool adjust = !doc.HasDocState(dsNoWindowUpdate) && doc.View() != nullptr;
    const std::optional<TKeptPlace> kept = adjust ? NoteKeptPlace(doc, anchor) : std::nullopt;
    // Printing takes the value as given, free of both the view kind and the 10..500 limits.
    const std::int32_t zoom = doc.HasDocState(dsPrinting) ? value : ZoomForViewKind(doc, value, WindowSize(doc));
    doc.ApplyZoomScales(zoom);
    if (!adjust) return;
    if (doc.View() != nullptr) doc.View()->DestroyCaret();
    doc.SetDocStateFlag(dsNoRepaint);
    LayoutDesk(doc);
    if (kept) RestoreKeptPlace(doc, *kept);
    doc.PopDocStateFlags(1);
    // Done here as well because RepaintAll is skipped under dsNoInvalidateOnZoom.
    doc.Objects().ClearRepaintQueue();
    if (doc.HasDocState(dsCaretActive)) {
        // The caret was destroyed above and is made anew, as its shape and place depend on the
        // zoom.
        UpdateCaretShape(doc);
        UpdateCaretPosition(doc);
        doc.View()->CreateCaret(doc.CaretShape);
        if (doc.View()->HasFocus()) doc.View()->ShowCaretAt({doc.CaretX, doc.CaretY});
    }
    if (!doc.HasDocState(dsNoInvalidateOnZoom)) RepaintAll(doc);
}

void SetZoom(TDocument& doc, std::int32_t value) { ApplyZoom(doc, value, std::nullopt); }

void SetViewKind(TDocument& doc, std::uint8_t kind) {
    const std::uint8_t old = doc.ViewKind;
    doc.ViewKind = kind;
    // The same kind is applied again if the window now calls for another zoom; a new kind is
    // applied even at an equal zoom, since the pages per row may differ.
    if (kind != old || ZoomForViewKind(doc, doc.Zoom, WindowSize(doc)) != doc.Zoom) ApplyZoom(doc, doc.Zoom, std::nullopt);
}
