/*
 * Drives a scroll bar through its range, its scroll requests and its callbacks. A table of single
 * requests, each run on a fresh bar, pins the position that results. The other two tests run
 * sequences on one bar, where the order of calls matters because each step starts from the
 * position the last one left.
 */
#include "view/scroll_bar_95.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScrollCase {
    std::int32_t Start;
    TScrollRequest Request;
    // Thumb position passed to Scroll; it is 0 in the rows that neither drag nor drop the thumb.
    std::int32_t Track;
    bool Alive;
    std::int32_t Expected;
};

// A bar over 0..100000 with steps of 16 and 900.
const ScrollCase kScrolls[] = {
    {500, TScrollRequest::LineUp, 0, true, 484},
    {10, TScrollRequest::LineUp, 0, true, 0},
    {500, TScrollRequest::LineDown, 0, true, 516},
    {500, TScrollRequest::PageUp, 0, true, 0},
    {99500, TScrollRequest::PageDown, 0, true, 100000},
    {100000, TScrollRequest::PageDown, 0, true, 100000},
    {500, TScrollRequest::ThumbTrack, 70000, true, 70000},   // past 16 bits, exactly
    {500, TScrollRequest::ThumbTrack, 70000, false, 500},    // not live: nothing until release
    {500, TScrollRequest::ThumbPosition, 70001, false, 70001},
    {500, TScrollRequest::ThumbPosition, 200000, true, 100000},
    {500, TScrollRequest::Top, 0, true, 0},
    {500, TScrollRequest::Bottom, 0, true, 100000},
};

TEST(ScrollBar95, RequestsMoveThePositionWithinTheRange) {
    for (const ScrollCase& c : kScrolls) {
        TScrollBar95 bar;
        bar.SmallChange = 16;
        bar.LargeChange = 900;
        bar.AliveScroll = c.Alive;
        // The arguments are position, minimum and maximum.
        bar.SetParams(c.Start, 0, 100000);
        bar.Scroll(c.Request, c.Track);
        EXPECT_EQ(bar.Position(), c.Expected) << static_cast<int>(c.Request) << " from " << c.Start;
    }
}

TEST(ScrollBar95, RaisesChangeOnlyWhenThePositionMovesAndReportsEveryTrackStep) {
    TScrollBar95 bar;
    bar.AliveScroll = false;
    bar.SetParams(0, 0, 1000);
    int changes = 0;
    std::vector<std::int32_t> tracks;
    // The callbacks are attached after SetParams, so only the scrolling below is counted.
    bar.OnChange = [&] { ++changes; };
    bar.OnTrackBarDragEvent = [&](std::int32_t t) { tracks.push_back(t); };
    bar.Scroll(TScrollRequest::ThumbTrack, 300);
    bar.Scroll(TScrollRequest::ThumbTrack, 400);
    EXPECT_EQ(changes, 0);
    bar.Scroll(TScrollRequest::ThumbPosition, 400);
    bar.Scroll(TScrollRequest::Top);
    bar.Scroll(TScrollRequest::LineUp);
    // The drop at 400 is the first change and Top, back to 0, the second. LineUp at 0 is clamped
    // to 0, so nothing moves and nothing is raised.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(tracks, (std::vector<std::int32_t>{300, 400}));
}

TEST(ScrollBar95, ANarrowerRangeClampsThePositionAndCancelModeIsReported) {
    TScrollBar95 bar;
    EXPECT_EQ(bar.PageSize(), 18);
    EXPECT_TRUE(bar.AliveScroll);
    bar.SetParams(900, 0, 1000);
    // 900 lies beyond the new maximum and is pulled back to 400.
    bar.SetParams(bar.Position(), 0, 400);
    EXPECT_EQ(bar.Position(), 400);
    // A maximum below the minimum is raised to it: 10..3 becomes 10..10, which leaves 10 as the
    // one possible position.
    bar.SetParams(5, 10, 3);
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.Position(), 10);
    bool cancelled = false;
    bar.OnCancelMode = [&] { cancelled = true; };
    bar.CancelMode();
    EXPECT_TRUE(cancelled);
}

}  // namespace
