/*
 * Checks where the caret is shown, how far the view scrolls to reach it and which parts are
 * repainted when the selection changes. TFakeView is both the view and the factory that hands it
 * out, so calls made on the document's view end up in its fields, where the tests read them. Those
 * fields keep their contents between calls, so a test clears a record before the step it wants to
 * judge.
 */
#include "layout/caret.h"

#include <gtest/gtest.h>

#include <vector>

#include "layout/page.h"
#include "layout/screen_x.h"
#include "layout/selection.h"
#include "layout_fixture.h"

namespace {

// A window onto the desk that records what the caret code asks of it.
class TFakeView : public TDocumentView, public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument&) override { return this; }
    void ShowModifiedState(bool) override {}
    void ReleaseView(bool) override {}
    bool HasFocus() const override { return true; }
    void CreateCaret(const TCaretShape& shape) override { Created.push_back(shape); }
    void ShowCaretAt(TPoint p) override { Shown = p; }
    TRect VisibleDeskRect() const override { return Visible; }
    TPoint DeskExtent() const override { return {2000, 5000}; }
    void ScrollTo(TPoint p) override { Scrolled.push_back(p); }
    void InvalidateDeskRect(const TRect& r) override { Invalidated.push_back(r); }

    TRect Visible = TRect::FromSize(0, 0, 800, 600);
    std::vector<TCaretShape> Created;
    TPoint Shown;
    std::vector<TPoint> Scrolled;
    std::vector<TRect> Invalidated;
};

class CaretViewTest : public ::testing::Test {
protected:
    CaretViewTest() { InstallTestFonts(); }
    // Declared before doc, which is given its address; members are destroyed in reverse order, so
    // the view outlives the document.
    TFakeView view;
    TDocument doc{TDocumentMode::Windowed, &view};
};

TEST_F(CaretViewTest, CaretStandsOnTheDrawnBoundaryAtEveryZoom) {
    doc.GetParagraphs(0).SetContent(TContentBuilder().Text("Caret on boundaries").End().Bytes());
    for (const std::int32_t zoom : {50, 100, 150}) {
        doc.ApplyZoomScales(zoom);
        SetCaretAt(doc, 0, 7, 0, kNeverPreviousLine);
        TPage& page = doc.GetPages(0);
        // The page stands at (20, 30) on the desk, so a caret placed without the page's offset, or
        // with the two swapped, would miss.
        page.DeskRect = TRect::FromSize(20, 30, doc.PageParams().ScreenPageWidth, doc.PageParams().ScreenPageHeight);
        UpdateCaretPosition(doc);
        const TParLine& line = doc.GetParagraphs(0).GetLines(0);
        // The boundary's screen x is CaretX plus the slant offset, and CaretY is the caret's top:
        // the scaled baseline less the font's ascent.
        EXPECT_EQ(doc.CaretX + doc.CaretShape.SlantOffset,
                  20 + doc.PageParams().ScreenLeftMargin + BoundaryScreenX(line, 7, zoom)) << zoom;
        EXPECT_EQ(doc.CaretY, 30 + doc.LayoutToScreen(line.Top + line.Ascent) - doc.CaretShape.FontAscent) << zoom;
    }
    ASSERT_FALSE(view.Created.empty());
    EXPECT_EQ(view.Shown, (TPoint{doc.CaretX, doc.CaretY}));
}

TEST_F(CaretViewTest, ScrollToCaretBringsTheCaretAreaIntoView) {
    doc.CaretShape.CaretWidth = 2;
    doc.CaretShape.CaretHeight = 16;
    struct Case {
        TPoint caret;
        int mode;
        bool scrolls;
        TPoint to;
    };
    // The area kept in view starts 10 left of and 2 above the caret and measures 22 by 20 for this
    // 2 by 16 caret. In the last case its right edge is 1990 - 10 + 22 = 2002, so the overshoot of
    // 1202 plus a fifth of 800 makes 1362, cut to 2000 - 800 = 1200.
    const Case cases[] = {
        {{400, 300}, 0, false, {}},
        {{400, 300}, 1, true, {0, 18}},         // the area's bottom (318) comes to the middle
        {{400, 900}, 0, true, {0, 318}},        // below: by the overshoot (900 - 2 + 20 - 600)
        {{400, 900}, 1, true, {0, 618}},
        {{900, 300}, 0, true, {112, 0}},        // right edge: by the overshoot (900 - 10 + 22 - 800)
        {{900, 300}, 2, true, {272, 0}},        // typing: a fifth of the width further
        {{1990, 300}, 2, true, {1200, 0}},      // kept inside the desk
    };
    for (const Case& c : cases) {
        view.Scrolled.clear();
        doc.CaretX = c.caret.X;
        doc.CaretY = c.caret.Y;
        ScrollToCaret(doc, c.mode);
        ASSERT_EQ(!view.Scrolled.empty(), c.scrolls) << c.caret.X << "," << c.caret.Y << " mode " << c.mode;
        if (c.scrolls) {
            EXPECT_EQ(view.Scrolled.back(), c.to) << c.caret.X << "," << c.caret.Y << " mode " << c.mode;
        }
    }
    // Now the caret lies left of and above the view, and a single ScrollTo call has to carry both
    // moves.
    view.Visible = TRect::FromSize(300, 1000, 800, 600);
    view.Scrolled.clear();
    doc.CaretX = 250;
    doc.CaretY = 500;
    ScrollToCaret(doc, 2);
    ASSERT_EQ(view.Scrolled.size(), 1u);
    EXPECT_EQ(view.Scrolled[0], (TPoint{240 - 160, 498}));  // left edge, less a fifth, and up to its top
}

TEST_F(CaretViewTest, SelectionRepaintsOnlyWhatChanged) {
    doc.GetParagraphs(0).SetContent(TContentBuilder().Text("first").End().Bytes());
    TParagraph& second = doc.AddParagraph(doc.GetParagraphs(0));
    second.SetContent(TContentBuilder().Text("second").End().Bytes());
    SetSelection(doc, {.ParIndex = 0, .CharIndex = 1}, {.ParIndex = 0, .CharIndex = 3}, 0);
    // With the page at the desk's origin and no zoom set, desk rows equal layout rows, so the tops
    // can be compared with line0 directly.
    doc.GetPages(0).DeskRect = TRect::FromSize(0, 0, 816, 1056);
    view.Invalidated.clear();
    SetSelection(doc, {.ParIndex = 0, .CharIndex = 1}, {.ParIndex = 1, .CharIndex = 2}, 0);
    // From the old end in the first paragraph to the new one in the second: both lines.
    ASSERT_EQ(view.Invalidated.size(), 2u);
    const TParLine& line0 = doc.GetParagraphs(0).GetLines(0);
    EXPECT_EQ(view.Invalidated[0].Top, line0.Top);
    EXPECT_EQ(view.Invalidated[1].Top, line0.Top + line0.Height);
    view.Invalidated.clear();
    // The selection does change here, from two paragraphs to an empty one, so a record that stays
    // empty shows the flag at work.
    doc.SetDocStateFlag(dsNoSelectionRepaint);
    SetSelection(doc, {.ParIndex = 0, .CharIndex = 0}, {.ParIndex = 0, .CharIndex = 0}, 0);
    doc.PopDocStateFlags(1);
    EXPECT_TRUE(view.Invalidated.empty());
}

}  // namespace
