/*
 * Keeps a scroll position inside its range and reports changes through callbacks. Scroll turns a
 * request into a target position and hands it to SetParams, which stores the range and position
 * before it calls anyone, so a handler reads the new state.
 */
#include "view/scroll_bar_95.h"

#include <algorithm>

void TScrollBar95::SetPageSize(std::int32_t value) {
    if (value == PageSize_) return;
    PageSize_ = value;
    if (OnDisplayChange) OnDisplayChange();
}

void TScrollBar95::SetParams(std::int32_t position, std::int32_t min, std::int32_t max) {
    // A range turned upside down shrinks to min, since std::clamp needs min <= max.
    max = std::max(min, max);
    position = std::clamp(position, min, max);
    const bool moved = position != Position_;
    const bool display = moved || min != Min_ || max != Max_;
    Min_ = min;
    Max_ = max;
    Position_ = position;
    if (display && OnDisplayChange) OnDisplayChange();
    if (moved && OnChange) OnChange();
}

void TScrollBar95::Scroll(TScrollRequest request, std::int32_t track) {
    // Computed in 64 bits: a step from near the end of a long desk must not wrap.
    std::int64_t position = Position_;
    switch (request) {
    case TScrollRequest::LineUp: position -= SmallChange; break;
    case TScrollRequest::LineDown: position += SmallChange; break;
    case TScrollRequest::PageUp: position -= LargeChange; break;
    case TScrollRequest::PageDown: position += LargeChange; break;
    case TScrollRequest::ThumbPosition: position = track; break;
    case TScrollRequest::ThumbTrack:
        // Without AliveScroll the target stays the current position, so only the drag event is
        // raised until the thumb is released.
        if (AliveScroll) position = track;
        if (OnTrackBarDragEvent) OnTrackBarDragEvent(track);
        break;
    case TScrollRequest::Top: position = Min_; break;
    case TScrollRequest::Bottom: position = Max_; break;
    }
    SetParams(static_cast<std::int32_t>(std::clamp<std::int64_t>(position, Min_, Max_)), Min_, Max_);
}

void TScrollBar95::CancelMode() {
    if (OnCancelMode) OnCancelMode();
}
