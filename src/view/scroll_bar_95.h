#pragma once
// The scroll bar of a document window as a model: its range, proportional thumb,
// position and what each request does to it. The toolkit bar only shows it and
// passes requests on (qt_scroll_bar_95.h).
#include <cstdint>
#include <functional>

enum class TScrollRequest {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,  // the thumb was released at the track position
    ThumbTrack,     // the thumb is being dragged
    Top,
    Bottom,
};

class TScrollBar95 {
public:
    // Whether the position follows the dragged thumb; otherwise it changes on release.
    bool AliveScroll = true;
    std::int32_t SmallChange = 1;
    std::int32_t LargeChange = 1;

    std::function<void()> OnChange;
    std::function<void(std::int32_t)> OnTrackBarDragEvent;
    std::function<void()> OnCancelMode;
    // The range, page size or position changed: the toolkit bar shows it again.
    std::function<void()> OnDisplayChange;

    std::int32_t Min() const { return Min_; }
    std::int32_t Max() const { return Max_; }
    std::int32_t Position() const { return Position_; }
    std::int32_t PageSize() const { return PageSize_; }

    void SetPageSize(std::int32_t value);
    // Sets all three at once; the position is clamped to the range and
    // OnChange is raised when it changed.
    void SetParams(std::int32_t position, std::int32_t min, std::int32_t max);
    void SetPosition(std::int32_t position) { SetParams(position, Min_, Max_); }
    // `track` is the thumb's full 32-bit position for the thumb requests.
    void Scroll(TScrollRequest request, std::int32_t track = 0);
    void CancelMode();

private:
    std::int32_t Min_ = 0;
    std::int32_t Max_ = 100;
    std::int32_t Position_ = 0;
    std::int32_t PageSize_ = 18;
};
