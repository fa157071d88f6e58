// Several outlines filled as one shape by either rule, the same on every canvas.
#include <gtest/gtest.h>

#include "platform/image_canvas.h"
#include "platform/polygon_spans.h"
#include "platform/recording_canvas.h"

namespace {

// A square (0, 0)-(10, 10) with a square (3, 3)-(7, 7) inside it, both turning
// the same way, or the inner one turning back.
std::vector<TPoint> NestedSquares(bool innerReversed) {
    std::vector<TPoint> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<TPoint> inner{{3, 3}, {7, 3}, {7, 7}, {3, 7}};
    if (innerReversed)
        points.insert(points.end(), inner.rbegin(), inner.rend());
    else
        points.insert(points.end(), inner.begin(), inner.end());
    return points;
}

TEST(PolyPolygon, FillRulesDecideTheInnerSquare) {
    struct TCase {
        bool Reversed;
        TFillMode Mode;
        bool CentreFilled;
    };
    const TCase cases[] = {
        {false, TFillMode::Alternate, false},
        {false, TFillMode::Winding, true},
        {true, TFillMode::Alternate, false},
        {true, TFillMode::Winding, false},
    };
    const int counts[] = {4, 4};
    for (const TCase& c : cases) {
        TImageCanvas image(12, 12);
        image.FillRect(image.Bounds(), kWhite);
        image.FillPolyPolygon(NestedSquares(c.Reversed), counts, c.Mode, kBlack);
        EXPECT_EQ(image.PixelColor({5, 5}), c.CentreFilled ? kBlack : kWhite) << c.Reversed << int(c.Mode);
        EXPECT_EQ(image.PixelColor({1, 1}), kBlack);
        EXPECT_EQ(image.PixelColor({9, 9}), kBlack);
        EXPECT_EQ(image.PixelColor({10, 10}), kWhite);
        // Other canvases fill the same pixels through the same spans.
        TRecordingCanvas recording;
        recording.FillPolyPolygon(NestedSquares(c.Reversed), counts, c.Mode, kBlack);
        std::int64_t area = 0;
        for (const TCanvasCall& call : recording.CallsOf(TCanvasCallKind::FillRect))
            area += std::int64_t(call.Rect.Width()) * call.Rect.Height();
        EXPECT_EQ(area, c.CentreFilled ? 100 : 84);
    }
}

TEST(PolyPolygon, CountsBeyondThePointsAreIgnored) {
    const std::vector<TPoint> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const int counts[] = {4, 1000};
    EXPECT_EQ(PolyPolygonSpans(square, counts, TFillMode::Alternate).size(), 4u);
    const int negative[] = {-1, 4};
    EXPECT_TRUE(PolyPolygonSpans(square, negative, TFillMode::Winding).empty());
}

}  // namespace
