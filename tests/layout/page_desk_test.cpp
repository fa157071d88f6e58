/*
 * Checks how pages are arranged on the desk behind a window, how zooming and scrolling move them,
 * which numbers they show and what is painted round them. The document gets its window from a
 * factory, and the tests then set that window's size and read back its scroll position and
 * counters. The order matters: pages are made first, then zoom and window size are set, and only
 * then does LayoutDesk compute the desk rectangles that the checks read.
 */
#include "layout/page_desk.h"

#include <gtest/gtest.h>

#include "layout/page_numbers.h"
#include "layout/page_painting.h"
#include "layout/pagination.h"
#include "layout_fixture.h"
#include "model/color_manager.h"
#include "model/color_scheme.h"
#include "platform/recording_canvas.h"

namespace {

// A window of a chosen size that remembers its scroll position and what it was asked to do.
class FakeView : public TDocumentView {
public:
    TPoint Size{800, 600};
    TPoint Scroll;
    TPoint Extent;
    int Invalidations = 0;
    int ContentScrolls = 0;

    void ShowModifiedState(bool) override {}
    void ReleaseView(bool) override {}
    // The visible part follows directly from Scroll and Size. Setting Size tells the document
    // nothing, so the tests call LayoutDesk afterwards.
    TRect VisibleDeskRect() const override { return TRect::FromSize(Scroll.X, Scroll.Y, Size.X, Size.Y); }
    TPoint DeskExtent() const override { return Extent; }
    // Stores the position unchecked, so a test sees whether the desk code had already limited it.
    void ScrollTo(TPoint p) override { Scroll = p; }
    void ScrollContents(int, int) override { ++ContentScrolls; }
    void InvalidateDeskRect(const TRect&) override { ++Invalidations; }
};

class FakeViews : public TDocumentViewFactory {
public:
    FakeView* Last = nullptr;
    // The factory owns the views and hands out plain pointers. These stay valid when the vector
    // grows, because only the unique_ptrs move.
    TDocumentView* CreateView(TDocument&) override {
        views.push_back(std::make_unique<FakeView>());
        Last = views.back().get();
        return Last;
    }
    std::vector<std::unique_ptr<FakeView>> views;
};

class DeskTest : public ::testing::Test {
protected:
    DeskTest() {
        InstallTestFonts();
        doc = std::make_unique<TDocument>(TDocumentMode::Windowed, &views);
        view = views.Last;
    }
    // The document goes first, while the view it points to still exists.
    ~DeskTest() override { doc.reset(); }
    // n pages made of page breaks.
    void MakePages(int n) {
        // A new document already has one paragraph, so only n - 1 are added, each starting a page.
        TParagraph* last = &doc->GetParagraphs(0);
        for (int i = 1; i < n; ++i) {
            TParagraph& next = doc->AddParagraph(*last);
            next.ParFormat[paPageBreakBefore] = 1;
            last = &next;
        }
        PaginateAll(*doc);
        // The desk is laid out for ShownPageCount pages, which may differ from the number that
        // exist, so the two are made equal here.
        doc->ShownPageCount = doc->PageCount();
    }

    FakeViews views;
    std::unique_ptr<TDocument> doc;
    FakeView* view = nullptr;
};

TEST_F(DeskTest, ZoomOfEveryViewKindStaysWithinItsLimits) {
    for (std::uint8_t kind = 0; kind <= 5; ++kind) {
        doc->ViewKind = kind;
        // Empty, negative and very small windows leave no room for a page, yet the fitted zoom
        // must still lie between the limits.
        for (const TPoint window : {TPoint{0, 0}, TPoint{-5, 10}, TPoint{30, 30}, TPoint{800, 600}, TPoint{30000, 30000}}) {
            for (const std::int32_t zoom : {-100, 0, 9, 10, 250, 500, 501, 100000}) {
                const std::int32_t z = ZoomForViewKind(*doc, zoom, window);
                EXPECT_GE(z, kMinZoom);
                EXPECT_LE(z, kMaxZoom);
            }
        }
    }
    // In this view kind the window plays no part: the requested zoom is only limited to 10 to 500,
    // so 700 becomes 500 and 3 becomes 10.
    doc->ViewKind = vkAsSet;
    EXPECT_EQ(ZoomForViewKind(*doc, 250, {}), 250);
    EXPECT_EQ(ZoomForViewKind(*doc, 700, {}), 500);
    EXPECT_EQ(ZoomForViewKind(*doc, 3, {}), 10);
}

TEST_F(DeskTest, ViewKindsFitThePageToTheWindow) {
    const TPageParams& p = doc->PageParams();  // 816 x 1056 layout pixels
    doc->ViewKind = vkPageWidth;
    // A gap of 10 pixels is kept on both sides: 816 + 20 = 836. Two pages need three gaps, 2 * 816
    // + 30 = 1662. For the whole page the smaller fit wins: a height of 548 leaves 528, half of
    // 1056, hence 50.
    EXPECT_EQ(ZoomForViewKind(*doc, 100, {836, 600}), 100);
    doc->ViewKind = vkTextWidth;
    EXPECT_EQ(ZoomForViewKind(*doc, 100, {p.PageWidthPx - p.LeftMarginPx - p.RightMarginPx + 40, 600}), 100);
    doc->ViewKind = vkWholePage;
    EXPECT_EQ(ZoomForViewKind(*doc, 100, {836, 10000}), 100);
    EXPECT_EQ(ZoomForViewKind(*doc, 100, {836, 548}), 50);  // lowered to the height
    doc->ViewKind = vkTwoPages;
    EXPECT_EQ(ZoomForViewKind(*doc, 100, {1662, 10000}), 100);
}

TEST_F(DeskTest, SetZoomInViewKindZeroClampsTheValue) {
    SetZoom(*doc, 1000);
    EXPECT_EQ(doc->Zoom, 500);
    SetZoom(*doc, 1);
    EXPECT_EQ(doc->Zoom, 10);
    SetZoom(*doc, 137);
    EXPECT_EQ(doc->Zoom, 137);
    EXPECT_EQ(doc->ScreenResX, MulDiv(96, 137, 100));
}

TEST_F(DeskTest, ThreePagesTwoToARowMakeTwoRows) {
    MakePages(3);
    ASSERT_EQ(doc->PageCount(), 3);
    doc->ApplyZoomScales(50);  // pages of 408 x 528
    view->Size = {900, 700};
    LayoutDesk(*doc);
    // Two pages with their gaps take 2 * 418 + 10 = 846 of the 900 pixels; a third would need
    // 1264.
    EXPECT_EQ(doc->Desk.PagesPerRow, 2);
    EXPECT_EQ(doc->Desk.Rows, 2);
    EXPECT_EQ(doc->Desk.Width, 900);
    EXPECT_EQ(doc->Desk.Height, 2 * (528 + 10) + 10);
    const TRect r0 = doc->GetPages(0).DeskRect, r1 = doc->GetPages(1).DeskRect, r2 = doc->GetPages(2).DeskRect;
    // The row is centred without its outer gaps: 418 + 408 = 826, which leaves (900 - 826) / 2 =
    // 37 on the left.
    EXPECT_EQ(r0, TRect::FromSize((900 - 418 - 408) / 2, 10, 408, 528));
    EXPECT_EQ(r1.Left, r0.Right + 10);
    EXPECT_EQ(r1.Top, r0.Top);
    EXPECT_EQ(r2.Left, r0.Left);  // first column of the second row
    EXPECT_EQ(r2.Top, r0.Bottom + 10);
    EXPECT_EQ(FirstVisiblePage(*doc), 0);
    // The end is exclusive: the pages are 0 to 2, and the second row starts at 548, inside the 700
    // pixel window.
    EXPECT_EQ(LastVisiblePage(*doc), 3);
}

// While pagination is incomplete the desk may already show more pages than
// exist; the pages made later take their places on it at once.
TEST_F(DeskTest, PagesMadeAfterTheDeskWasLaidOutHaveTheirPlaces) {
    TParagraph* last = &doc->GetParagraphs(0);
    for (int i = 1; i < 6; ++i) {
        last = &doc->AddParagraph(*last);
        last->ParFormat[paPageBreakBefore] = 1;
    }
    CreatePages(*doc, 0, 0, 0);
    ASSERT_EQ(doc->PageCount(), 1);
    doc->ApplyZoomScales(50);
    view->Size = {900, 700};
    SetShownPageCount(*doc, 6);
    // The limit is the index of the last page to make: 0 gave one page above, and 5 ends with six.
    // LayoutDesk is not called in between, so each new page must receive its rectangle as it is
    // made.
    for (const std::int32_t limit : {3, 5}) {
        CreatePages(*doc, doc->PageCount(), limit, doc->PageCount());
        for (std::int32_t i = 0; i < doc->PageCount(); ++i) {
            EXPECT_FALSE(doc->GetPages(i).DeskRect.IsEmpty()) << i;
            EXPECT_EQ(doc->GetPages(i).DeskRect, PageDeskRect(*doc, i)) << i;
        }
    }
    EXPECT_EQ(doc->PageCount(), 6);
}

TEST_F(DeskTest, SmallScrollsMoveThePixelsAndLargeOnesRepaint) {
    MakePages(3);
    view->Size = {900, 100};
    LayoutDesk(*doc);
    // Moving by 80 in a window 100 high still shifts the existing pixels. The next move, by 90,
    // repaints although a strip would stay in view.
    ScrollTo(*doc, {0, 80});
    EXPECT_EQ(view->ContentScrolls, 1);
    EXPECT_EQ(view->Invalidations, 0);
    EXPECT_EQ(view->Scroll, (TPoint{0, 80}));
    ScrollTo(*doc, {0, 170});
    EXPECT_EQ(view->ContentScrolls, 1);
    EXPECT_EQ(view->Invalidations, 1);
    ScrollTo(*doc, {-20, 1000000});
    // Both directions are limited: left at 0, and down to where the window's bottom meets the end
    // of the desk.
    EXPECT_EQ(view->Scroll, (TPoint{0, doc->Desk.Height - 100}));
}

TEST_F(DeskTest, AnchorStaysUnderTheMouseWhenZooming) {
    MakePages(2);
    view->Size = {900, 700};
    LayoutDesk(*doc);
    ScrollTo(*doc, {0, 300});
    const TRect page = doc->GetPages(0).DeskRect;
    const TPoint anchor{page.Left + 200, page.Top + 400};
    const TPoint offset{anchor.X - view->Scroll.X, anchor.Y - view->Scroll.Y};
    ApplyZoom(*doc, 200, anchor);
    EXPECT_EQ(doc->Zoom, 200);
    const TRect zoomed = doc->GetPages(0).DeskRect;
    // The same point of the page lies twice as far from its corner at 200 percent. The page
    // rectangle is read again because the corner itself moves too.
    const TPoint moved{zoomed.Left + 400, zoomed.Top + 800};
    EXPECT_EQ(moved.X - view->Scroll.X, offset.X);
    EXPECT_EQ(moved.Y - view->Scroll.Y, offset.Y);
}

struct PageNumberCase {
    std::int64_t index, startFrom, hide;
    std::optional<std::int64_t> number;
};

TEST(PageNumbers, StartFromAndHideDecideTheNumber) {
    // The cases fit index + 2 - startFrom, with no number unless the result is above hide: index 1
    // with 2 and 1 gives 1 and is hidden, index 2 gives 2 and shows. The last case reaches
    // 4294967296, which is why 64 bits are needed.
    const PageNumberCase cases[] = {
        {0, 2, 1, std::nullopt}, {1, 2, 1, std::nullopt}, {2, 2, 1, 2},  // pages 1 and 2 hidden, page 3 shows 2
        {0, 1, 0, 1},            {4, 1, 0, 5},            {0, 0, 0, 2},
        {0, 2147483647, 2147483647, std::nullopt},
        {2147483646, -2147483647 - 1, 0, std::int64_t{2147483646} + 2 + 2147483648},
    };
    for (const PageNumberCase& c : cases)
        EXPECT_EQ(PageNumberOf(c.index, c.startFrom, c.hide), c.number) << c.index << " " << c.startFrom;
}

TEST(PageNumbers, FormatsShareOneTable) {
    EXPECT_EQ(FormatPageNumber(pnDecimal, 14), "14");
    // Past z the letter is repeated instead of counting on to "ab": 28 is 26 + 2, so b appears
    // twice.
    EXPECT_EQ(FormatPageNumber(pnLowerLetters, 28), "bb");
    EXPECT_EQ(FormatPageNumber(pnUpperLetters, 3), "C");
    EXPECT_EQ(FormatPageNumber(pnLowerRoman, 14), "xiv");
    EXPECT_EQ(FormatPageNumber(pnUpperRoman, 1999), "MCMXCIX");
}

TEST_F(DeskTest, PaintFramesPagesAndFillsTheSpaceBetween) {
    MakePages(1);
    doc->ApplyZoomScales(50);
    view->Size = {600, 700};
    LayoutDesk(*doc);
    TRecordingCanvas canvas;
    TPaintTarget target{&canvas, TRect::FromSize(0, 0, 600, 700), TRegion(TRect::FromSize(0, 0, 600, 700)), nullptr};
    Paint(*doc, target);
    const TRect page = doc->GetPages(0).DeskRect;
    const TColor border = TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(crPageBorderAndShadow)));
    int framePixels = 0;
    for (const TCanvasCall& fill : canvas.CallsOf(TCanvasCallKind::FillRect)) {
        if (fill.Color == border) {
            // Areas are summed, so any overlap between two fills would be counted twice and break
            // the total below.
            framePixels += fill.Rect.Width() * fill.Rect.Height();
            EXPECT_FALSE(fill.Rect.Intersects(page));
        }
    }
    // The frame round the page and the shadow below and right of it, its corner counted once.
    EXPECT_EQ(framePixels,
              2 * (page.Width() + 2) + 2 * page.Height() + 4 * (page.Width() + 1) + 4 * (page.Height() + 1) - 16);
    // Whatever painting pushes on the state stack it must also pop, or the next paint would start
    // from leftover state.
    EXPECT_EQ(doc->DocState.StackSize(), 0u);
}

}  // namespace
