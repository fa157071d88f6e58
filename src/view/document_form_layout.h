#pragma once
// Where a document window's children stand, where a new window is placed among
// the others, and the small rules of its scrolling: what needs no widget.
#include <cstdint>

#include "platform/geometry.h"

// Sizes at 96 dots per inch.
inline constexpr int kRulerHeight = 24;
inline constexpr int kScrollBarSize = 16;

// Which scroll bars the option shows: none, horizontal, vertical or both.
enum TScrollBarsShown : std::uint8_t { sbNone = 0, sbHorizontal = 1, sbVertical = 2, sbBoth = 3 };

struct TFormControlsOptions {
    bool HideAll = false;
    bool Ruler = true;
    std::uint8_t ScrollBars = sbBoth;
    bool Preview = false;  // the children are hidden and the text area is the whole client
};

// An empty rectangle means the child is hidden.
struct TFormControlsLayout {
    TRect Ruler, VerScrollBar, HorScrollBar, PagePanel, SizeGrip;
    TRect TextArea;
};

TFormControlsLayout ArrangeControls(TPoint clientSize, const TFormControlsOptions& options);

// Cascading: the offset of the next MDI child after one at `previous`. `available`
// is the size the main window leaves for document windows; `step` one caption
// height plus one frame size.
TPoint NextCascadeOffset(TPoint previous, bool onlyChild, TPoint available, int step);
// The normal rectangle of a window at `offset`.
TRect CascadeRect(TPoint offset, TPoint available);

// Past 90 % of the vertical bar, more pages are made; the target grows by a
// quarter of the pages made so far, and by at least one page.
bool WantsMorePages(std::int32_t position, std::int32_t maximum);
std::int32_t PaginationTarget(std::int32_t pageCount);

// Wheel rotation arrives in small steps (touchpads send a few units at a time);
// whole notches of 120 units are handed out, the rest is kept for the next event.
class TWheelAccumulator {
public:
    int Add(int delta);
    void Reset() { Rest_ = 0; }

private:
    int Rest_ = 0;
};

// How far the view scrolls on an auto-scroll tick for a mouse `outside` pixels
// beyond the text area (negative above or left of it).
std::int32_t AutoScrollStep(std::int32_t outside);
// How far the mouse lies outside [low, high): 0 inside.
std::int32_t OutsideDistance(std::int32_t v, std::int32_t low, std::int32_t high);
