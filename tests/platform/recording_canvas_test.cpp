/*
 * Draws on a recording canvas and inspects the list of calls it keeps instead of pixels. Each call
 * carries its kind, its arguments and the clip depth in force, and can be read in drawing order or
 * picked out by kind. Text runs can also be searched and joined, which lets tests check positions,
 * advances and drawing order.
 */
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "platform/canvas_test_fonts.h"

namespace {

constexpr TColor kRed = TColor::FromRgb(255, 0, 0);

TEST(RecordingCanvas, RemembersShapesAndRasterOperationsWithTheirArguments) {
    TRecordingCanvas c;
    c.FillRect({1, 2, 3, 4}, kRed);
    c.FrameRect({0, 0, 10, 10}, kBlack);
    c.StrokeLine({0, 5}, {9, 5}, {kRed, 2});
    // Kept as a rectangle one unit wide, {4, 0, 5, 20}, with the pattern's anchor beside it.
    c.DottedVerticalLine(4, 0, 20, {kBlack, kWhite, 3});
    c.InvertRect({5, 0, 6, 12});
    const TPoint polygon[] = {{0, 0}, {4, 0}, {3, 8}, {-1, 8}};
    c.InvertPolygon(polygon);
    c.SetPixel({7, 7}, kRed);
    TDecodedPicture picture = MakePicture(12, 30, 24, "test");
    c.CopyPicture(picture, {0, 10, 12, 20}, {100, 0, 112, 10}, TRasterOp::Xor);

    const auto& calls = c.Calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].Kind, TCanvasCallKind::FillRect);
    EXPECT_EQ(calls[0].Rect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(calls[0].Color, kRed);
    // A frame is one call, not the four fills it is made of elsewhere.
    EXPECT_EQ(calls[1].Kind, TCanvasCallKind::FrameRect);
    EXPECT_EQ(calls[2].Points, (std::vector<TPoint>{{0, 5}, {9, 5}}));
    EXPECT_EQ(calls[2].Pen.Width, 2);
    EXPECT_EQ(calls[3].Rect, (TRect{4, 0, 5, 20}));
    EXPECT_EQ(calls[3].Pattern.Anchor, 3);
    EXPECT_EQ(calls[3].Pattern.Gap, kWhite);
    EXPECT_EQ(c.CallsOf(TCanvasCallKind::InvertRect).at(0).Rect, (TRect{5, 0, 6, 12}));
    EXPECT_EQ(calls[5].Points.size(), 4u);
    EXPECT_EQ(calls[6].Points.at(0), (TPoint{7, 7}));
    EXPECT_EQ(calls[7].Op, TRasterOp::Xor);
    // The call holds the address of the caller's picture, not a copy, so the picture must outlive
    // any use of the recorded call.
    EXPECT_EQ(calls[7].Picture, &picture);
    EXPECT_EQ(calls[7].Source, (TRect{0, 10, 12, 20}));
    c.Clear();
    EXPECT_TRUE(c.Calls().empty());
}

TEST(RecordingCanvas, ClipsNestAndEveryCallKnowsItsDepth) {
    TRecordingCanvas c;
    {
        // The scopes pop their clips on destruction, inner before outer, so the braces are what
        // brings the depth back to 0 before the checks below.
        TClipScope outer(c, TRect{0, 0, 100, 100});
        c.FillRect({0, 0, 1, 1}, kRed);
        // Two separate 10 x 10 squares: the region's area is 200, while its bounding box {0, 0,
        // 30, 10} would cover 300. The recorded push must keep both, or the gap between the
        // squares is lost.
        TRegion band(TRect{0, 0, 10, 10});
        band.Union(TRect{20, 0, 30, 10});
        TClipScope inner(c, band);
        c.FillRect({0, 0, 1, 1}, kRed);
        EXPECT_EQ(c.ClipDepth(), 2);
    }
    EXPECT_EQ(c.ClipDepth(), 0);
    const auto fills = c.CallsOf(TCanvasCallKind::FillRect);
    EXPECT_EQ(fills[0].ClipDepth, 1);
    EXPECT_EQ(fills[1].ClipDepth, 2);
    const auto pushes = c.CallsOf(TCanvasCallKind::PushClip);
    EXPECT_EQ(pushes[1].Rect, (TRect{0, 0, 30, 10}));
    EXPECT_EQ(pushes[1].Clip.Area(), 200);
    EXPECT_EQ(c.CallsOf(TCanvasCallKind::PopClip).size(), 2u);
    // Both pushes are already matched, so one more pop has nothing to remove and throws.
    EXPECT_THROW(c.PopClip(), EGeneralError);
}

TEST(RecordingCanvas, TextRunsKeepTheirPositionsAndAdvances) {
    const auto font = CanvasTestFont(16);
    TRecordingCanvas c;
    // A run split by a colour change: the second starts where the first ends.
    c.DrawText(*font, {10, 20}, Bytes("ab"), std::vector<int>{8, 9}, kBlack);
    // The first run ends at 10 + 8 + 9 = 27, where this one starts; it ends in turn at 27 + 17 =
    // 44, the right edge checked below.
    c.DrawText(*font, {27, 20}, Bytes("cd"), std::vector<int>{8, 9}, kRed);
    const auto runs = c.TextRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Font, font.get());
    EXPECT_EQ(runs[0].Advances, (std::vector<int>{8, 9}));
    EXPECT_EQ(TextRunEnd(runs[0]), runs[1].Points[0].X);
    EXPECT_EQ(runs[1].Color, kRed);
    // The y given to DrawText is the baseline, so the rectangle reaches up by the ascent and down
    // by the descent.
    EXPECT_EQ(runs[1].Rect.Top, 20 - font->Metrics().Ascent);
    EXPECT_EQ(runs[1].Rect.Bottom, 20 + font->Metrics().Descent);
    EXPECT_EQ(runs[1].Rect.Right, 44);
    EXPECT_EQ(c.AllText(), "abcd");
    ASSERT_NE(c.FindTextRun("cd"), nullptr);
    EXPECT_EQ(c.FindTextRun("cd")->Points[0], (TPoint{27, 20}));
    // The search looks at single runs, so text split over two runs is found only through AllText.
    EXPECT_EQ(c.FindTextRun("abcd"), nullptr);
    // Two characters with one advance: the counts must agree.
    EXPECT_THROW(c.DrawText(*font, {0, 0}, Bytes("ab"), std::vector<int>{1}, kBlack), EGeneralError);
}

TEST(RecordingCanvas, PlainTextUsesTheFontsOwnAdvances) {
    const auto font = CanvasTestFont(16);
    TRecordingCanvas c;
    c.DrawText(*font, {0, 10}, std::string_view("Wi"), kBlack);
    const auto run = c.TextRuns().at(0);
    // No advances are passed above, so the canvas has to fill them in from the font for the record
    // to be complete.
    EXPECT_EQ(run.Advances, FontAdvances(*font, "Wi"));
}

TEST(RecordingCanvas, OutlinedTextIsDrawnAroundThenOnTop) {
    const auto font = CanvasTestFont(16);
    TRecordingCanvas c;
    // Nine runs result: eight in the outline colour, each shifted by one unit, then the text
    // itself at the given point.
    TextOutOutlined(c, *font, {50, 50}, "Tip", kBlack, kWhite);
    const auto runs = c.TextRuns();
    ASSERT_EQ(runs.size(), 9u);
    std::vector<TPoint> around;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(runs[i].Color, kBlack);
        EXPECT_EQ(runs[i].Text, "Tip");
        around.push_back({runs[i].Points[0].X - 50, runs[i].Points[0].Y - 50});
    }
    // The comparison fixes the order as well as the offsets: row by row from the top left,
    // skipping the centre.
    const std::vector<TPoint> neighbours = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    EXPECT_EQ(around, neighbours);
    // The fill colour must come last, since an outline copy drawn after it would cover part of the
    // letters.
    EXPECT_EQ(runs[8].Color, kWhite);
    EXPECT_EQ(runs[8].Points[0], (TPoint{50, 50}));
}

}  // namespace
