/*
 * Checks what drawing a line puts on a canvas: where characters land, what is inverted for
 * selections and bar tabs, and which marks appear. A line is built by hand with chosen widths or
 * laid out from content, then Record draws it and the tests read the recorded calls; the last test
 * draws into real pixels instead. Formats and tab stops are set before the layout, while
 * dsShowSpecialSymbols is read at drawing time, so one laid-out line can be recorded again after
 * the flag changes.
 */
#include "layout/line_drawing.h"

#include <gtest/gtest.h>

#include <numeric>

#include "drawing_fixture.h"
#include "layout/service_bitmap.h"
#include "model/color_manager.h"
#include "model/color_scheme.h"
#include "model/tab_manager.h"
#include "model/tab_table.h"
#include "platform/image_canvas.h"

namespace {

TEST_F(DrawingTest, AdvancesOfHalfPixelCharactersAlternateAndKeepTheLineTotal) {
    const TParLine& line = HandMadeLine("abcdefgh", 68);  // 8.5 layout pixels each
    const TRecordingCanvas canvas = Record(line);
    const auto runs = canvas.TextRuns();
    ASSERT_EQ(runs.size(), 1u);
    const TCanvasCall& run = runs[0];
    EXPECT_EQ(run.Text, "abcdefgh");
    // Advances are differences of boundaries rounded down from the line's start: 8.5, 17, 25.5 and
    // 34 become 8, 17, 25 and 34, so the steps are 8, 9, 8, 9 and no error piles up.
    EXPECT_EQ(run.Advances, (std::vector<int>{8, 9, 8, 9, 8, 9, 8, 9}));
    EXPECT_EQ(run.Points[0].X, Margin());
    EXPECT_EQ(TextRunEnd(run), Margin() + 68);
}

TEST_F(DrawingTest, AdvancesAtOtherZoomsAddUpToTheScaledLine) {
    const TParLine& line = HandMadeLine("abcdefghij", 61);
    for (const std::int32_t zoom : {10, 33, 75, 130, 200, 500}) {
        doc.ApplyZoomScales(zoom);
        const TRecordingCanvas canvas = Record(line);
        const TCanvasCall run = canvas.TextRuns().at(0);
        const int total = std::accumulate(run.Advances.begin(), run.Advances.end(), 0);
        // Ten characters of 61 eighths make 610, divided by 8 for pixels and by 100 for the zoom.
        // At 33 that is 25 pixels, whereas cutting each character's 2.5 to 2 would end at 20.
        EXPECT_EQ(total, 610 * zoom / 800) << zoom;
    }
}

TEST_F(DrawingTest, BaselineRoundedPastTheDescentIsTakenUpOnePixel) {
    TParLine& line = HandMadeLine("x", 64);
    doc.ApplyZoomScales(130);
    // The ascent scales to 15.6 and rounds to 16; the descent's 3.9 leaves a fraction of 0.9, more
    // than the ascent's 0.6, so the baseline goes up one to 15.
    EXPECT_EQ(ScreenBaseline(doc, line), 15);
    line.Descent = 2;  // 260 leaves 60, no more than the ascent's remainder
    EXPECT_EQ(ScreenBaseline(doc, line), 16);
    doc.ApplyZoomScales(100);
    EXPECT_EQ(ScreenBaseline(doc, line), 12);
}

TEST_F(DrawingTest, UnraisedTextStandsBelowTheHighestRaise) {
    TParLine& line = HandMadeLine("x", 64);
    line.MaxRaise = 3;
    const TRecordingCanvas canvas = Record(line);
    // The text moves down to make room for the highest raise, 4 pixels for a MaxRaise of 3; text
    // raised by the full 3 gets offset 0 and so stays on ScreenBaseline.
    EXPECT_EQ(canvas.TextRuns().at(0).Points[0].Y, ScreenBaseline(doc, line) + 4);
    EXPECT_EQ(RaiseOffset(doc, line, 3), 0);
}

TEST_F(DrawingTest, ScreenHeightReachesTheNextLine) {
    TParLine& line = HandMadeLine("x", 64);
    doc.ApplyZoomScales(150);
    line.Top = 1;
    line.Height = 15;  // 22.5 rounds to 23; a next line at 17 starts 26 - 2 = 24 below
    EXPECT_EQ(ScreenHeight(doc, line, nullptr), 23);
    TParLine next(doc.GetParagraphs(0));
    next.Top = 17;
    // Given a next line, the height is the difference of the two rounded tops, so no row between
    // the lines is left out.
    EXPECT_EQ(ScreenHeight(doc, line, &next), 24);
}

class SplitRun : public DrawingTest,
                 public ::testing::WithParamInterface<std::int32_t> {};

// However a run is cut by colour changes, every character lands where the uncut run puts it.
TEST_P(SplitRun, DrawsEveryCharacterWhereTheWholeRunDoes) {
    const std::string text = "Splitting a run anywhere keeps the x";
    doc.ApplyZoomScales(GetParam());
    Laid(First(TContentBuilder().Text(text)));
    const std::vector<int> whole = CharXs(Record(doc.GetParagraphs(0).GetLines(0)));
    ASSERT_EQ(whole.size(), text.size());
    for (std::size_t cut = 1; cut < text.size(); cut += 3) {
        // A colour change leaves the widths alone but ends the run, so the second run has to start
        // at the same rounded x that its first character had within the whole run.
        Laid(First(TContentBuilder().Text(text.substr(0, cut)).Tag(caColor, 5).Text(text.substr(cut))));
        const TRecordingCanvas canvas = Record(doc.GetParagraphs(0).GetLines(0));
        EXPECT_EQ(canvas.TextRuns().size(), 2u);
        EXPECT_EQ(CharXs(canvas), whole) << "cut at " << cut << " zoom " << GetParam();
    }
}
INSTANTIATE_TEST_SUITE_P(Zooms, SplitRun, ::testing::Values(50, 75, 100, 133, 150, 250));

TEST_F(DrawingTest, VisibleSymbolsShowSpacesAndTheParagraphEnd) {
    doc.DocState.Include(dsShowSpecialSymbols);
    Laid(First(TContentBuilder().Text("a b")));
    const TRecordingCanvas canvas = Record(doc.GetParagraphs(0).GetLines(0));
    // The literal is in two parts because \xB7b would be read as one hex escape.
    EXPECT_EQ(canvas.AllText(), "a\xB7" "b\xB6");
}

TEST_F(DrawingTest, HiddenNonbreakingCharactersDrawAloneAndTheRunGoesOnAfterThem) {
    Laid(First(TContentBuilder().Text("a").Tag(tkSpecialChar, scNonbreakingSpace).Text("b")
                   .Tag(tkSpecialChar, scNonbreakingHyphen).Text("c")));
    const TParLine& line = doc.GetParagraphs(0).GetLines(0);
    const TRecordingCanvas canvas = Record(line);
    const auto runs = canvas.TextRuns();
    ASSERT_EQ(runs.size(), 5u);
    const char* texts[] = {"a", " ", "b", "-", "c"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(runs[k].Text, texts[k]);
        EXPECT_EQ(runs[k].Points[0].X, Margin() + BoundaryScreenX(line, k, 100)) << k;
    }
}

TEST_F(DrawingTest, OptionalHyphenDrawsOnlyAtTheLineEndUnlessSymbolsShow) {
    Laid(First(TContentBuilder().Text("ab").Tag(tkSpecialChar, scOptionalHyphen).Text("cd")));
    const TParLine& line = doc.GetParagraphs(0).GetLines(0);
    TRecordingCanvas canvas = Record(line);
    EXPECT_EQ(canvas.AllText(), "abcd");
    // Within the line the hidden hyphen leaves neither text nor marker; the marker is made of
    // filled rectangles, so AllText does not show it below either.
    EXPECT_TRUE(canvas.CallsOf(TCanvasCallKind::FillRect).empty());
    doc.DocState.Include(dsShowSpecialSymbols);
    canvas = Record(line);
    EXPECT_EQ(canvas.AllText(), "abcd\xB6");
    EXPECT_EQ(canvas.CallsOf(TCanvasCallKind::FillRect).size(), 3u);  // the marker
}

TEST_F(DrawingTest, TabShowsItsArrowOnlyWithSymbolsAndItsLeaderAlways) {
    TTabTable tabs;
    tabs.Add(TTabStop::Make(2880, tkLeft, 1));
    TParagraph& p = First(TContentBuilder().Text("a").Tag(tkSpecialChar, scTab).Text("b"));
    p.ParFormat[paTabTable] = doc.TabTables().FindOrAdd(tabs);
    Laid(p);
    const TParLine& line = p.GetLines(0);
    TRecordingCanvas canvas = Record(line);
    // Run 1 is the leader; a string of as many dots is looked up, so another leader character
    // would give null.
    const TCanvasCall* leader = canvas.FindTextRun(std::string(canvas.TextRuns().at(1).Text.size(), '.'));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(TextRunEnd(*leader), Margin() + BoundaryScreenX(line, 2, 100));  // flush with the stop
    EXPECT_EQ(canvas.TextRuns().back().Points[0].X, Margin() + BoundaryScreenX(line, 2, 100));
    EXPECT_TRUE(canvas.CallsOf(TCanvasCallKind::FillRect).empty());
    doc.DocState.Include(dsShowSpecialSymbols);
    canvas = Record(line);
    EXPECT_EQ(canvas.CallsOf(TCanvasCallKind::FillRect).size(), 4u);  // the arrow
}

TEST_F(DrawingTest, BarTabsAreInvertedAlsoWhenPrinting) {
    TTabTable tabs;
    tabs.Add(TTabStop::Make(1440, tkBar));
    TParagraph& p = First(TContentBuilder().Text("bar"));
    p.ParFormat[paTabTable] = doc.TabTables().FindOrAdd(tabs);
    Laid(p);
    doc.DocState.Include(dsPrinting);
    const TRecordingCanvas canvas = Record(p.GetLines(0));
    const auto inverted = canvas.CallsOf(TCanvasCallKind::InvertRect);
    ASSERT_EQ(inverted.size(), 1u);
    // 1440 twips are an inch, 96 pixels at this zoom, measured from the left margin; the bar is
    // one pixel wide and as high as the line.
    EXPECT_EQ(inverted[0].Rect, TRect::FromSize(96 + Margin(), 0, 1, ScreenHeight(doc, p.GetLines(0), nullptr)));
}

TEST_F(DrawingTest, ZeroWidthSelectionIsAThreePixelBarAndItalicEndsSlant) {
    Laid(First(TContentBuilder().Text("ab").Tag(tkSpecialChar, scOptionalHyphen).Text("cd ").Tag(caItalic, 1)
                   .Text("slanted")));
    const TParLine& line = doc.GetParagraphs(0).GetLines(0);
    // Characters 2 to 3 cover just the hidden optional hyphen, which has no width; the bar from x
    // - 1 to x + 2 keeps such a selection visible.
    doc.Selection.Start = {.ParIndex = 0, .CharIndex = 2};
    doc.Selection.End = {.ParIndex = 0, .CharIndex = 3};
    TRecordingCanvas canvas = Record(line);
    auto inverted = canvas.CallsOf(TCanvasCallKind::InvertRect);
    ASSERT_EQ(inverted.size(), 1u);
    const int x = Margin() + BoundaryScreenX(line, 2, 100);
    EXPECT_EQ(inverted[0].Rect, (TRect{x - 1, 0, x + 2, ScreenHeight(doc, line, nullptr)}));

    doc.Selection.Start.CharIndex = 0;
    doc.Selection.End.CharIndex = 9;
    canvas = Record(line);
    const auto polygons = canvas.CallsOf(TCanvasCallKind::InvertPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The selection now ends inside the italic word, so a polygon replaces the rectangle: points 0
    // and 3 form the left edge, 1 and 2 the right.
    const auto& p = polygons[0].Points;
    EXPECT_EQ(p[0].X, Margin() + BoundaryScreenX(line, 0, 100));  // upright start
    EXPECT_EQ(p[3].X, p[0].X);
    EXPECT_GT(p[1].X, p[2].X);  // the right edge leans like the text
}

TEST_F(DrawingTest, MarginPicturesStandRightToLeftInTheirOrder) {
    doc.DocState.Include(dsShowSpecialSymbols);
    TParagraph& p = First(TContentBuilder().Text("marked"));
    p.ParFormat[paKeepWithNext] = 1;
    p.ParFormat[paPageBreakBefore] = 1;
    Laid(p);
    const auto pictures = Record(p.GetLines(0)).CallsOf(TCanvasCallKind::CopyPicture);
    ASSERT_EQ(pictures.size(), 2u);
    // Source.Top tells which picture was copied; the marks go leftwards from the text with one
    // pixel between them.
    EXPECT_EQ(pictures[0].Source.Top, 0);   // keep with next, nearer the text
    EXPECT_EQ(pictures[1].Source.Top, 20);  // page break before
    EXPECT_EQ(pictures[0].Rect.Left, Margin() - 24);
    EXPECT_EQ(pictures[1].Rect.Right, pictures[0].Rect.Left - 1);
    EXPECT_EQ(pictures[0].Op, TRasterOp::Xor);
}

TEST_F(DrawingTest, PrintingDrawsNoSymbolsMarksOrSelection) {
    doc.DocState.Include(dsShowSpecialSymbols);
    doc.DocState.Include(dsPrinting);
    TParagraph& p = First(TContentBuilder().Text("a b"));
    p.ParFormat[paKeepWithNext] = 1;
    Laid(p);
    doc.Selection.End = {.ParIndex = 0, .CharIndex = 2};
    const TRecordingCanvas canvas = Record(p.GetLines(0));
    EXPECT_EQ(canvas.AllText(), "a b");
    // Symbols, a margin mark and a selection were all asked for, so equal counts mean that nothing
    // but text reached the canvas.
    EXPECT_EQ(canvas.Calls().size(), canvas.TextRuns().size());
}

TEST_F(DrawingTest, ScreenLineIsBuiltOffScreenAndCopiedInsideThePage) {
    Laid(First(TContentBuilder().Text("copied")));
    const TParLine& line = doc.GetParagraphs(0).GetLines(0);
    TImageCanvas window(400, 300);
    // Black marks the pixels that DrawLine leaves untouched, so the edges of the copied area can
    // be read back.
    window.FillRect(window.Bounds(), kBlack);
    TLineDrawTarget target;
    target.Canvas = &window;
    target.TextArea = window.Bounds();
    // The page begins 50 pixels left of the window and ends at x = 300, so column 299 is the last
    // one drawn.
    target.PageRect = {-50, -10, 300, 290};
    DrawLine(doc, line, target, -50, 20, nullptr);
    const int h = ScreenHeight(doc, line, nullptr);
    const TColor page = TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(crPageBackground)));
    EXPECT_EQ(window.PixelColor({0, 20}), page);
    EXPECT_EQ(window.PixelColor({299, 20 + h - 1}), page);
    EXPECT_EQ(window.PixelColor({300, 20}), kBlack);  // beyond the page
    EXPECT_EQ(window.PixelColor({0, 20 + h}), kBlack);
    EXPECT_GE(ServiceBitmap().Width(), std::min(doc.PageParams().ScreenPageWidth, 400) + 50);
}

}  // namespace
