#pragma once
// The desk a document window scrolls over: the pages side by side and in rows
// at the zoom of the view kind, the visible pages and the scroll position. The
// scroll position itself belongs to the window (TDocumentView).
#include <cstdint>
#include <optional>

#include "platform/geometry.h"

class TDocument;

inline constexpr std::int32_t kMinZoom = 10;
inline constexpr std::int32_t kMaxZoom = 500;

enum TViewKind : std::uint8_t {
    vkAsSet = 0,
    vkPageWidth = 1,
    vkTextWidth = 2,
    vkWholePage = 3,
    vkOnePage = 4,
    vkTwoPages = 5,
};

// The window's text area size, taken from the view (0 x 0 without one).
TPoint WindowSize(const TDocument& doc);
TPoint ScrollPosition(const TDocument& doc);

// The zoom the document's view kind asks for in a window of `window` pixels;
// kind 0 keeps `zoom`. Always within 10..500.
std::int32_t ZoomForViewKind(const TDocument& doc, std::int32_t zoom, TPoint window);

void LayoutDesk(TDocument& doc);
TRect PageDeskRect(const TDocument& doc, std::int32_t pageIndex);
std::int32_t FirstVisiblePage(const TDocument& doc);
std::int32_t LastVisiblePage(const TDocument& doc);

TPoint ClampScroll(const TDocument& doc, TPoint p);
void ScrollTo(TDocument& doc, TPoint p);
void ScrollVertically(TDocument& doc, std::int32_t top);
void ScrollHorizontally(TDocument& doc, std::int32_t left);
// Invalidates the whole window and drops the queued picture repaints.
void RepaintAll(TDocument& doc);

void SetShownPageCount(TDocument& doc, std::int32_t n);
// Sets the zoom (clamped, or the view kind's) and keeps in view the desk point
// `anchor` at its window offset, else the caret, else the first visible page.
void ApplyZoom(TDocument& doc, std::int32_t value, std::optional<TPoint> anchor);
void SetZoom(TDocument& doc, std::int32_t value);
void SetViewKind(TDocument& doc, std::uint8_t kind);
