/*
 * Computes window geometry and scrolling steps from plain numbers. Most of it is stateless; the
 * wheel accumulator alone carries a remainder from one call to the next.
 */
#include "view/document_form_layout.h"

#include <algorithm>
#include <cmath>

TFormControlsLayout ArrangeControls(TPoint clientSize, const TFormControlsOptions& options) {
    TFormControlsLayout layout;
    const int w = clientSize.X, h = clientSize.Y;
    if (options.HideAll || options.Preview) {
        layout.TextArea = {0, 0, w, h};
        return layout;
    }
    const bool vertical = (options.ScrollBars & sbVertical) != 0;
    const bool horizontal = (options.ScrollBars & sbHorizontal) != 0;
    const int barWidth = vertical ? kScrollBarSize : 0;
    const int barHeight = horizontal ? kScrollBarSize : 0;
    const int rulerHeight = options.Ruler ? kRulerHeight : 0;
    if (options.Ruler) layout.Ruler = {0, 0, w - barWidth, rulerHeight};
    if (vertical) {
        // The panel is two bar sizes high and ends above the horizontal bar: with h = 400 and both
        // bars it runs from 352 to 384.
        const int panelTop = h - barHeight - 2 * kScrollBarSize;
        layout.VerScrollBar = {w - kScrollBarSize, 0, w, panelTop};
        layout.PagePanel = {w - kScrollBarSize, panelTop, w, h - barHeight};
    }
    if (horizontal) layout.HorScrollBar = {0, h - kScrollBarSize, w - barWidth, h};
    if (vertical && horizontal) layout.SizeGrip = {w - kScrollBarSize, h - kScrollBarSize, w, h};
    layout.TextArea = {0, rulerHeight, w - barWidth, h - barHeight};
    return layout;
}

TPoint NextCascadeOffset(TPoint previous, bool onlyChild, TPoint available, int step) {
    if (onlyChild) return {0, 0};
    const TPoint next{previous.X + step, previous.Y + step};
    constexpr int kRestartMargin = 200;
    // With a step of 30 in 500 x 400, offset 180 is still used, but 210 + 200 passes 400 and the
    // cascade restarts.
    if (next.X + kRestartMargin >= available.X || next.Y + kRestartMargin >= available.Y) return {0, 0};
    return next;
}

TRect CascadeRect(TPoint offset, TPoint available) {
    // The right and bottom edges stay put, so a larger offset gives a smaller window.
    return {offset.X + 5, offset.Y + 5, available.X - 10, available.Y - 10};
}

bool WantsMorePages(std::int32_t position, std::int32_t maximum) {
    // Widened to 64 bits so the products cannot overflow; 91 of 100 asks for more, 90 does not.
    return std::int64_t{position} * 10 > std::int64_t{maximum} * 9;
}

// 8 pages lead to 10, 3 pages to 4.
std::int32_t PaginationTarget(std::int32_t pageCount) { return pageCount + std::max(1, pageCount / 4); }

int TWheelAccumulator::Add(int delta) {
    constexpr int kNotch = 120;
    // A turn of the other way drops what was gathered, so the wheel never lags behind.
    if ((Rest_ > 0 && delta < 0) || (Rest_ < 0 && delta > 0)) Rest_ = 0;
    Rest_ += delta;
    const int notches = Rest_ / kNotch;
    // 200 units give one notch and keep 80, so 40 more give the second. Division truncates toward
    // zero, so both directions behave alike.
    Rest_ -= notches * kNotch;
    return notches;
}

std::int32_t AutoScrollStep(std::int32_t outside) {
    return static_cast<std::int32_t>(std::lround(1.8 * outside));
}

std::int32_t OutsideDistance(std::int32_t v, std::int32_t low, std::int32_t high) {
    if (v < low) return v - low;
    // The upper bound is exclusive: v == high is already 1 outside.
    if (v >= high) return v - high + 1;
    return 0;
}
