/*
 * Checks the queue of paragraphs waiting to be laid out again, and the repainting of single lines.
 * Paragraph indexes go in through QueueParagraph, are shifted as paragraphs come and go, and are
 * worked off by ProcessPending from the last entry until a time budget is spent. A fake clock
 * makes that budget exact, and a logging host plays the window. RepaintLine is judged by the
 * rectangles that reach the recording view.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "layout/repaint_line.h"
#include "reformat_fixture.h"

namespace {

std::vector<std::int32_t> Pending(const TParReformatingManager& m) {
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < m.PendingCount(); ++i) all.push_back(m.GetPending(i));
    return all;
}

// Each reading of the clock is `step` later than the one before.
class TFakeClock {
public:
    explicit TFakeClock(std::chrono::milliseconds step) : Step_(step) {}
    TReformatClock Clock() {
        // The returned function holds a pointer to this object, so the clock must outlive it; time
        // runs on across calls of Clock().
        return [this] {
            ++Reads;
            Now_ += Step_;
            return Now_;
        };
    }
    int Reads = 0;

private:
    std::chrono::milliseconds Step_;
    std::chrono::steady_clock::time_point Now_{};
};

// Logs the order of the calls ProcessPending makes. ApplyPendingLayout calls back into the same
// manager to repaginate, so the manager must outlive the host.
class THost : public TPendingLayoutHost {
public:
    explicit THost(TParReformatingManager& m) : M_(m) {}
    bool WindowBusy() const override { return Busy; }
    void BeginCriticalAction() override { Log.push_back("begin"); }
    void EndCriticalAction() override { Log.push_back("end"); }
    TLineRepaintSink& LineRepaints() override { return Lines; }
    void ApplyPendingLayout(const TLayoutSummary& s) override {
        Log.push_back("apply");
        Applied.push_back(s);
        M_.Repaginate(s, false, kAllPages);
    }
    bool Busy = false;
    std::vector<std::string> Log;
    std::vector<TLayoutSummary> Applied;
    TRecordedLines Lines;

private:
    TParReformatingManager& M_;
};

}  // namespace

TEST_F(ReformatTest, QueuedParagraphsAreKeptOnceEach) {
    manager.QueueParagraph(0);
    manager.QueueParagraph(0);
    EXPECT_EQ(Pending(manager), std::vector<std::int32_t>{0});
    EXPECT_THROW(manager.GetPending(1), EGeneralError);
}

// The queue follows the paragraphs when they are split, joined or removed.
TEST_F(ReformatTest, TheQueueFollowsParagraphsThatComeAndGo) {
    struct Case {
        const char* name;
        bool insert;
        std::int32_t at, count, parsAfter;
        std::vector<std::int32_t> expected;
    };
    const std::vector<std::int32_t> queued{2, 5, 7, 9};
    // Indexes below the position stay, inserted paragraphs push the others up, and removed ones
    // lose their entry. Joining 5 with 6 and 7 removes two paragraphs at 6: entry 5 stays, 7 goes
    // and 9 becomes 7.
    const Case cases[] = {
        {"split of paragraph 5 into three", true, 6, 2, 12, {2, 5, 9, 11}},
        {"paragraphs inserted before everything", true, 0, 1, 11, {3, 6, 8, 10}},
        {"join of 5 with 6 and 7", false, 6, 2, 8, {2, 5, 7}},
        {"join of 4 with 5", false, 5, 1, 9, {2, 6, 8}},
        {"removal of 7 to the end of the document", false, 7, 3, 7, {2, 5}},
        {"stale entries past the end go too", false, 9, 0, 8, {2, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDocument d{TDocumentMode::Hidden};
        for (std::int32_t i = 1; i < c.parsAfter; ++i) d.AddParagraph(d.GetParagraphs(i - 1));
        TParReformatingManager m(d);
        for (std::int32_t q : queued) m.QueueParagraph(q);
        if (c.insert) m.ParagraphsInserted(c.at, c.count);
        else m.ParagraphsRemoved(c.at, c.count);
        EXPECT_EQ(Pending(m), c.expected);
    }
}

TEST_F(ReformatTest, ProcessPendingStopsAtItsBudgetAndResumes) {
    for (int i = 0; i < 6; ++i) SetText(win, i, Prose(60, i));
    PaginateAll(win);
    for (std::int32_t i = 0; i < 5; ++i) manager.QueueParagraph(i);
    THost host(manager);
    TFakeClock clock(std::chrono::milliseconds(10));

    // Each reading of the clock adds 10 ms: after one and two paragraphs, 10 and 20 ms are below
    // 25, and after the third, 30 ms are past it. Paragraphs 4, 3 and 2 are done by then.
    const TPendingResult first = manager.ProcessPending(host, clock.Clock(), std::chrono::milliseconds(25));
    EXPECT_TRUE(first.Ran);
    EXPECT_EQ(first.Processed, 3) << "the last entries go first, until 25 ms have passed";
    EXPECT_FALSE(first.Complete);
    EXPECT_EQ(Pending(manager), (std::vector<std::int32_t>{0, 1}));
    // The outcome for the three paragraphs is handed over in a single call, between begin and end.
    EXPECT_EQ(host.Log, (std::vector<std::string>{"begin", "apply", "end"}));
    EXPECT_EQ(host.Applied.back(), TLayoutSummary{}) << "same lines and heights: nothing to paginate";
    EXPECT_FALSE(host.Lines.Lines.empty());

    const TPendingResult second = manager.ProcessPending(host, clock.Clock(), std::chrono::hours(1));
    EXPECT_EQ(second.Processed, 2);
    EXPECT_TRUE(second.Complete);
    ExpectSameAsFreshLayout(win);

    const TPendingResult idle = manager.ProcessPending(host, clock.Clock(), std::chrono::hours(1));
    EXPECT_FALSE(idle.Ran);
    EXPECT_TRUE(idle.Complete);
}

TEST_F(ReformatTest, ProcessPendingWaitsWhileTheWindowIsBusy) {
    SetText(win, 0, Prose(60));
    PaginateAll(win);
    manager.QueueParagraph(0);
    THost host(manager);
    // A busy window must not cost the entry: it stays queued for a later call, and the critical
    // action is not begun.
    host.Busy = true;
    TFakeClock clock(std::chrono::milliseconds(1));
    EXPECT_FALSE(manager.ProcessPending(host, clock.Clock(), std::chrono::hours(1)).Ran);
    EXPECT_TRUE(host.Log.empty());
    EXPECT_TRUE(manager.HasPending());
}

TEST_F(ReformatTest, ProcessPendingSkipsAnIndexThatNoLongerExists) {
    for (int i = 0; i < 3; ++i) SetText(win, i, Prose(40, i));
    PaginateAll(win);
    const auto before = LineFingerprints(win);
    // Entries that no paragraph answers to any more: they are dropped, and
    // no other paragraph is laid out in their place.
    manager.QueueParagraph(1);
    manager.QueueParagraph(7);
    manager.QueueParagraph(-3);
    THost host(manager);
    TFakeClock clock(std::chrono::milliseconds(1));
    const TPendingResult r = manager.ProcessPending(host, clock.Clock(), std::chrono::hours(1));
    // Only paragraph 1 counts as processed; 7 and -3 leave the queue without being counted.
    EXPECT_EQ(r.Processed, 1);
    EXPECT_TRUE(r.Complete);
    EXPECT_EQ(LineFingerprints(win), before);
    EXPECT_EQ(host.Lines.Lines.front().first, 1);
}

TEST_F(ReformatTest, RepaintLineInvalidatesTheLinesStripOnItsPage) {
    SetText(win, 0, Prose(60));
    PaginateAll(win);
    TPage& page = win.GetPages(0);
    // The strip takes the page's full width of 800 and its offset of 20, 30 on the desk; the
    // line's Top and Height are in layout units and go through LayoutToScreen.
    page.DeskRect = TRect::FromSize(20, 30, 800, 1000);
    const TParLine& line = win.GetParagraphs(0).GetLines(1);
    RepaintLine(win, 0, 1);
    ASSERT_EQ(views.Invalidated.size(), 1u);
    EXPECT_EQ(views.Invalidated[0],
              TRect::FromSize(20, 30 + win.LayoutToScreen(line.Top), 800, win.LayoutToScreen(line.Height) + 1));

    views.Invalidated.clear();
    views.Visible = TRect::FromSize(0, 5000, 1000, 500);  // scrolled far below the page
    RepaintLine(win, 0, 1);
    // The visible area ends at the row where the line's strip begins, so the two touch without
    // overlapping.
    views.Visible = TRect::FromSize(0, 0, 1000, 30 + win.LayoutToScreen(line.Top));  // the page shows, the line not
    RepaintLine(win, 0, 1);
    RepaintLine(win, 0, 99);
    RepaintLine(win, 7, 0);
    EXPECT_TRUE(views.Invalidated.empty());

    SetText(doc, 0, Prose(60));
    PaginateAll(doc);
    RepaintLine(doc, 0, 0);  // hidden: nothing to paint, nothing to fail
}
