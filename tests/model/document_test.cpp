/*
 * Follows a TDocument from creation, hidden or with a view, through paragraph insertion, page
 * settings and unit conversion to its destruction. The recording factory and its views write to
 * one log, which lets the tests check the order of calls from document to window. Page values in
 * pixels and the screen conversions follow the zoom given to ApplyZoomScales. State flags still
 * pushed when a document dies are reported through the installed error handler.
 */
#include "model/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "model/model_messages.h"
#include "model/paragraph_tags.h"

namespace {

// Writes to a log owned by the factory, so the factory must outlive the document, whose
// destruction still calls ReleaseView.
class TRecordingView : public TDocumentView {
public:
    explicit TRecordingView(std::vector<std::string>& log) : Log_(log) {}
    void ShowModifiedState(bool modified) override { Log_.push_back(modified ? "modified" : "clear"); }
    void ReleaseView(bool freeNow) override {
        // Logged first, because Log_ cannot be used once the object has deleted itself.
        Log_.push_back(freeNow ? "free" : "detach");
        delete this;  // the test view owns itself, as a real window does
    }

private:
    std::vector<std::string>& Log_;
};

class TRecordingViews : public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument& document) override {
        // Reads the flag at the moment of creation, since the document has cleared it again by the
        // time a test can look.
        Log.push_back(document.HasDocState(dsNoWindowUpdate) ? "create, no updates" : "create");
        return new TRecordingView(Log);
    }
    std::vector<std::string> Log;
};

}  // namespace

TEST(Document, NewWindowedDocument) {
    TRecordingViews views;
    {
        // The inner scope destroys the document before the log is read, so the release of the view
        // is in it.
        TDocument doc(TDocumentMode::Windowed, &views);
        EXPECT_EQ(doc.ParagraphCount(), 1);
        EXPECT_EQ(doc.GetParagraphs(0).PlainLength(), 1);
        EXPECT_EQ(doc.GetParagraphs(0).PlainText()[0], scParagraphEnd);
        EXPECT_TRUE(doc.HasDocState(dsWholeDocument));
        for (int n : {dsCreating, dsNoWindowUpdate, dsHidden}) EXPECT_FALSE(doc.HasDocState(n)) << n;
        EXPECT_EQ(doc.DocState.StackSize(), 0u);
        EXPECT_EQ(doc.ShownPageCount, 100);
        EXPECT_FALSE(doc.Modified());
    }
    // The window is made while updates are off; "Modified" is cleared during creation.
    EXPECT_EQ(views.Log, (std::vector<std::string>{"create, no updates", "clear", "detach"}));
}

TEST(Document, WindowFreedDirectlyWithFlag47) {
    TRecordingViews views;
    {
        TDocument doc(TDocumentMode::Windowed, &views);
        // Include pushes nothing, so the stack is still empty when the document is destroyed; the
        // flag alone turns "detach" into "free".
        doc.DocState.Include(dsFreeWindow);
    }
    EXPECT_EQ(views.Log.back(), "free");
}

TEST(Document, NewHiddenDocument) {
    TDocument doc(TDocumentMode::Hidden);
    EXPECT_TRUE(doc.IsHidden());
    EXPECT_FALSE(doc.HasDocState(dsWholeDocument));
    EXPECT_EQ(doc.View(), nullptr);
    EXPECT_EQ(doc.Zoom, 100);
    EXPECT_EQ(doc.Defaults.WidowControl, 1);
    EXPECT_EQ(doc.GetParagraphs(0).ParFormat[paWidowControl], 1);
    // In twips: the page width less two side margins of 1800, so 8640. At 15 twips a pixel the
    // width of 12240 gives the 816 below.
    EXPECT_EQ(doc.PageParams().TextWidth, 12240 - 3600);
    EXPECT_EQ(doc.PageParams().TextHeight, 864);
    EXPECT_EQ(doc.PageParams().PageWidthPx, 816);
    EXPECT_EQ(doc.PageParams().ScreenPageHeightPlus, 1056 + 15);
    // A windowed document cannot be made without a factory for its view.
    EXPECT_THROW(TDocument(TDocumentMode::Windowed, nullptr), EGeneralError);
}

TEST(Document, SetModifiedShowsOnlyChanges) {
    TRecordingViews views;
    TDocument doc(TDocumentMode::Windowed, &views);
    // Drops the entries written during creation, leaving only those of the calls below.
    views.Log.clear();
    doc.SetModified(false);
    doc.SetModified(true);
    doc.SetModified(true);
    doc.SetModified(false);
    EXPECT_EQ(views.Log, (std::vector<std::string>{"modified", "clear"}));
}

TEST(Document, CheckedAccessors) {
    TDocument doc(TDocumentMode::Hidden);
    try {
        // One paragraph exists, so index 1 is just past the end.
        doc.GetParagraphs(1);
        FAIL() << "no error";
    } catch (const EGeneralError& e) {
        EXPECT_EQ(e.what(), IndexErrorText("Paragraph", 1, 1, "TDocument", "GetParagraphs"));
    }
    EXPECT_THROW(doc.GetParagraphs(-1), EGeneralError);
    try {
        doc.GetPages(0);
        FAIL() << "no error";
    } catch (const EGeneralError& e) {
        EXPECT_EQ(e.what(), IndexErrorText("Page", 0, 0, "TDocument", "GetPages"));
    }
    doc.AddPage();
    EXPECT_EQ(doc.GetPages(0).PageIndex, 0);
}

TEST(Document, AddParagraphMendsEmptyMultipleSpacing) {
    struct Row { std::int32_t spacing, multiple, result; };
    // With the multiple flag set, a spacing of zero or less becomes 240, while 1 is kept. Without
    // the flag even -240 and 0 stay. The paragraph mended is the previous one, passed to
    // AddParagraph.
    const Row rows[] = {{0, 1, 240}, {-10, 1, 240}, {1, 1, 1}, {-240, 0, -240}, {0, 0, 0}};
    for (auto [spacing, multiple, result] : rows) {
        TDocument doc(TDocumentMode::Hidden);
        TParagraph& first = doc.GetParagraphs(0);
        first.ParFormat[paLineSpacing] = spacing;
        first.ParFormat[paSpacingMultiple] = multiple;
        TParagraph& added = doc.AddParagraph(first);
        EXPECT_EQ(first.ParFormat[paLineSpacing], result) << spacing << " " << multiple;
        EXPECT_EQ(doc.ParagraphCount(), 2);
        EXPECT_EQ(&doc.GetParagraphs(1), &added);
        EXPECT_EQ(added.PlainLength(), 0);
    }
}

TEST(Document, AddParagraphInsertsAfterPrevious) {
    TDocument doc(TDocumentMode::Hidden);
    TParagraph& last = doc.AddParagraph(doc.GetParagraphs(0));
    // Goes in right after paragraph 0 and moves the earlier one to index 2. The reference to that
    // one must stay valid, as it is used again below.
    TParagraph& middle = doc.AddParagraph(doc.GetParagraphs(0));
    EXPECT_EQ(doc.IndexOfParagraph(middle), 1);
    EXPECT_EQ(doc.IndexOfParagraph(last), 2);
    TDocument other(TDocumentMode::Hidden);
    // The previous paragraph has to belong to the document that is asked.
    EXPECT_THROW(other.AddParagraph(last), EGeneralError);
}

TEST(Document, SetPageParamsDiscardsLayoutOnlyWhenTextWidthChanges) {
    TDocument doc(TDocumentMode::Hidden);
    doc.DocState.Include(dsPagesComplete);
    doc.AddPage();
    doc.GetParagraphs(0).IsLaidOut = true;
    TPageParams p = doc.PageParams();
    p.PageHeight = 20000;
    // A new height leaves the line breaks valid, so the paragraph keeps its layout, but the pages
    // are dropped and no longer count as complete.
    doc.SetPageParams(p, true);
    EXPECT_TRUE(doc.GetParagraphs(0).IsLaidOut);
    EXPECT_EQ(doc.PageCount(), 0);
    EXPECT_FALSE(doc.HasDocState(dsPagesComplete));
    p.LeftMargin = 1000;
    // The text width changes from 8640 to 9440, yet with false as the second argument the
    // paragraph layout is kept.
    doc.SetPageParams(p, false);
    EXPECT_TRUE(doc.GetParagraphs(0).IsLaidOut);
    p.LeftMargin = 900;
    doc.SetPageParams(p, true);
    EXPECT_FALSE(doc.GetParagraphs(0).IsLaidOut);
    EXPECT_EQ(doc.PageParams().TextWidth, 12240 - 900 - 1800);
}

TEST(Document, UnitConversions) {
    TDocument doc(TDocumentMode::Hidden);
    // A layout unit is 15 twips, 1440 / 15 = 96, rounded to the nearest: 7 / 15 gives 0 and 8 / 15
    // gives 1.
    EXPECT_EQ(doc.TwipsToLayout(1440), 96);
    EXPECT_EQ(doc.TwipsToLayout(7), 0);
    EXPECT_EQ(doc.TwipsToLayout(8), 1);
    EXPECT_EQ(doc.LayoutToTwips(1), 15);
    EXPECT_EQ(doc.LayoutToScreen(-7), -7);
    // 24 half points are 12 points, or 24 * 96 / 144 = 16 units; font heights carry the opposite
    // sign.
    EXPECT_EQ(doc.HalfPointsToFontHeight(24), -16);
    EXPECT_EQ(doc.HalfPointsToFontHeight(1), -1);   // remainder 96 of 144 adds one
    EXPECT_EQ(doc.HalfPointsToFontHeight(-24), 16);
    EXPECT_EQ(doc.ScaledTwipsToLayout(1440, 150), 144);
    // The true result, about 14.3 billion, does not fit, so the largest 32-bit value is returned.
    EXPECT_EQ(doc.ScaledTwipsToLayout(2147483647, 10000), 2147483647);  // no 32-bit overflow
    doc.ApplyZoomScales(10);
    // A tenth of 96 is 9.6, rounded to 10.
    EXPECT_EQ(doc.ScreenResY, 10);
    // Half a point is far below one pixel at this zoom, so the height is raised to 3.
    EXPECT_EQ(doc.HalfPointsToScreenFontHeight(1), -3);
    EXPECT_EQ(doc.LayoutToScreen(15), 2);   // 1.5 rounds up
    EXPECT_EQ(doc.LayoutToScreen(-15), -1); // negatives truncate
    EXPECT_EQ(doc.TwipsToScreenY(1440), 10);
    doc.ApplyZoomScales(150);
    // The new zoom also recomputes the stored page values: 120 units at 150 percent are 180
    // pixels.
    EXPECT_EQ(doc.PageParams().ScreenLeftMargin, doc.LayoutToScreenMargin(120));
    EXPECT_EQ(doc.PageParams().ScreenLeftMargin, 180);
}

TEST(Document, DestroyingWithPushedFlagsIsReported) {
    std::vector<std::string> reports;
    SetModelErrorHandler([&](const std::string& message) { reports.push_back(message); });
    {
        TDocument doc(TDocumentMode::Hidden);
        doc.SetDocStateFlag(dsTyping);
    }
    {
        TDocument doc(TDocumentMode::Hidden);
        doc.SetDocStateFlag(dsTyping);
        doc.PopDocStateFlags(1);
    }
    // The handler refers to the local reports, so it is removed before they go out of scope.
    SetModelErrorHandler(nullptr);
    // The first document died with one entry pushed, the second had popped its own, so there is a
    // single report.
    EXPECT_EQ(reports, (std::vector<std::string>{"DocStateFlagStack is not empty - TDocument.Destroy"}));
}
