/*
 * Checks the way from a character boundary to a screen x and back. BoundaryScreenX turns
 * boundaries into pixels, CharIndexAtX finds the boundary nearest to a pixel, and CharRangeForX
 * does so for both ends of a span. The hit tests take their pixels from BoundaryScreenX, so they
 * do not depend on the exact widths of the fonts.
 */
#include "layout/hit_testing.h"

#include <gtest/gtest.h>

#include "layout/screen_x.h"
#include "layout_fixture.h"

namespace {

// first and boundary are in eighths of a layout pixel, zoom is in percent and x in screen pixels.
struct ScreenXCase {
    std::int32_t first, boundary, zoom, x;
};

TEST(ScreenX, ZoomIsAppliedToThePreciseDistanceBeforeRounding) {
    // The start is rounded to the nearest pixel and the distance from it is rounded down: {100,
    // 96} gives 12.5, so 13, and -0.5, so -1, which makes 12. {0, 86} at 150 gives 10.75 * 1.5 =
    // 16.1, so 16; cutting to 10 before the zoom would give 15.
    const ScreenXCase cases[] = {
        {0, 80, 100, 10},    {0, 84, 100, 10},   {0, 87, 100, 10},  // rounded down from the start
        {12, 12, 100, 2},    {12, 92, 100, 12},                       // start 1.5 px rounds up
        {0, 80, 150, 15},    {0, 85, 150, 15},   {0, 86, 150, 16},
        {40, 120, 50, 8},    {40, 40, 50, 3},    {0, 799, 1, 0},
        {100, 96, 100, 12},  // a boundary left of the start (kerning) stays left of it
    };
    for (const ScreenXCase& c : cases)
        EXPECT_EQ(BoundaryScreenX(c.first, c.boundary, c.zoom), c.x) << c.first << " " << c.boundary << " " << c.zoom;
}

class HitTest : public LayoutTest {};

TEST_F(HitTest, CharIndexAtXFindsEveryBoundaryItDrawsAtEveryZoom) {
    TParagraph& p = Laid(First(TContentBuilder().Text("Hit testing, iiii WWW mixed widths.").Tag(caItalic, 1)
                                   .Text(" slanted")));
    ASSERT_EQ(p.LineCount(), 1);
    const TParLine& line = p.GetLines(0);
    for (const std::int32_t zoom : {25, 50, 75, 100, 133, 150, 200, 400}) {
        // k stops short of Count: on a paragraph's last line a hit does not go past the end mark,
        // so the boundary behind it is not found.
        for (std::int32_t k = 0; k < line.Count; ++k) {
            const std::int32_t x = BoundaryScreenX(line, k, zoom);
            // Boundaries that fall on one pixel at a small zoom share it; the first one is found.
            std::int32_t first = k;
            while (first > 0 && BoundaryScreenX(line, first - 1, zoom) == x) --first;
            EXPECT_EQ(CharIndexAtX(line, x, zoom), first) << "zoom " << zoom << " k " << k;
        }
    }
}

TEST_F(HitTest, CharIndexAtXSnapsToTheNearerBoundary) {
    TParagraph& p = Laid(First(TContentBuilder().Text("WiW")));
    const TParLine& line = p.GetLines(0);
    const std::int32_t zoom = 200;
    const std::int32_t x1 = BoundaryScreenX(line, 1, zoom), x2 = BoundaryScreenX(line, 2, zoom);
    ASSERT_GT(x2 - x1, 3);
    const std::int32_t mid = (x1 + x2) / 2;
    EXPECT_EQ(CharIndexAtX(line, x1 + 1, zoom), 1);
    EXPECT_EQ(CharIndexAtX(line, x2 - 1, zoom), 2);
    // Exactly between two boundaries the right one wins (only strictly closer moves left).
    if ((x1 + x2) % 2 == 0) {
        EXPECT_EQ(CharIndexAtX(line, mid, zoom), 2);
    }
    EXPECT_EQ(CharIndexAtX(line, -50, zoom), 0);
    // Beyond the end of the paragraph's last line: before the end mark.
    EXPECT_EQ(CharIndexAtX(line, 100000, zoom), line.Count - 1);
}

TEST_F(HitTest, BeyondASoftLineEndGivesTheLineCount) {
    SetTextWidthTwips(1440);
    TParagraph& p = Laid(First(TContentBuilder().Text("several words that wrap over lines")));
    ASSERT_GT(p.LineCount(), 1);
    const TParLine& line = p.GetLines(0);
    // A wrapped line has no end mark to stay in front of, so Count itself is the answer here.
    EXPECT_EQ(CharIndexAtX(line, 100000, 100), line.Count);
}

TEST_F(HitTest, CharRangeForXSnapsBothEndsAndLeavesOutTheEndMark) {
    TParagraph& p = Laid(First(TContentBuilder().Text("abcdef")));
    const TParLine& line = p.GetLines(0);
    for (const std::int32_t zoom : {50, 100, 175}) {
        const std::int32_t x1 = BoundaryScreenX(line, 1, zoom), x4 = BoundaryScreenX(line, 4, zoom);
        EXPECT_EQ(CharRangeForX(line, x1, x4, zoom), (TCharRange{1, 4})) << zoom;
        EXPECT_EQ(CharRangeForX(line, x4, x1, zoom), (TCharRange{1, 4})) << zoom;
        // Six letters and the end mark make Count 7, so the range stops at 6.
        EXPECT_EQ(CharRangeForX(line, x1, 100000, zoom), (TCharRange{1, 6})) << zoom;
        EXPECT_EQ(CharRangeForX(line, x4, x4, zoom), (TCharRange{4, 4})) << zoom;
    }
}

}  // namespace
