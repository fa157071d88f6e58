/*
 * Checks that laying out only what an edit touched ends in the same lines and pages as laying out
 * the whole document afresh. A test fills a document, changes paragraph content directly, and then
 * reports the change to the one-line path, to ReformatParagraph or to the manager. The last two
 * answer with a TLayoutSummary naming the first paragraph and page to rebuild, which Repaginate
 * takes; a default summary asks for no rebuilding by itself. The content has to be changed before
 * the report, because the layout code reads the new text while the old lines are still in place.
 */
#include <gtest/gtest.h>

#include <functional>

#include "layout/line_relayout.h"
#include "layout/reformat_paragraph.h"
#include "reformat_fixture.h"

namespace {

// Several paragraphs of several lines each, placed on two or more pages.
void FillDocument(TDocument& d, int paragraphs, int words) {
    // Paragraph 0 is there from the start, so only the later ones are added, each behind the one
    // before it.
    for (int i = 0; i < paragraphs; ++i) {
        TParagraph& p = i == 0 ? d.GetParagraphs(0) : d.AddParagraph(d.GetParagraphs(i - 1));
        p.SetContent(TContentBuilder().Text(Prose(words, i)).End().Bytes());
    }
    // Lines get their pages here. Tests that read GetLines(0).Page or compare page fingerprints
    // depend on it.
    PaginateAll(d);
}

}  // namespace

TEST_F(ReformatTest, TypingInsideALineReBreaksOnlyThatLineAsAFullLayoutWould) {
    FillDocument(win, 1, 60);
    TParagraph& p = win.GetParagraphs(0);
    ASSERT_GE(p.LineCount(), 3);
    const std::int32_t at = MiddleOf(p, 1);
    TParLine* second = &p.GetLines(1);
    const auto before = PageFingerprints(win);
    InsertChar(p, at, 'e');
    const TLayoutSummary summary = manager.TextChanged(0, at, 1, true, lines);

    EXPECT_EQ(summary, TLayoutSummary{});
    EXPECT_EQ(lines.Lines, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}}));
    EXPECT_EQ(manager.PendingCount(), 1);
    EXPECT_EQ(&p.GetLines(1), second) << "the line was re-broken in place, not rebuilt";
    EXPECT_EQ(PageFingerprints(win), before);
    // The lines must be recorded before LayoutParagraph, which replaces the result of the one-line
    // path with a full layout.
    const auto incremental = LineFingerprints(win);
    LayoutParagraph(win, p);
    PaginateAll(win);
    EXPECT_EQ(LineFingerprints(win)[0].size(), incremental[0].size());
    for (std::size_t i = 0; i < incremental[0].size(); ++i) {
        // Placement (Top, page) aside, every boundary and offset must match.
        auto a = incremental[0][i], b = LineFingerprints(win)[0][i];
        EXPECT_EQ(std::get<0>(a), std::get<0>(b)) << "line " << i;
        EXPECT_EQ(std::get<2>(a), std::get<2>(b)) << "line " << i;
        EXPECT_EQ(std::get<3>(a), std::get<3>(b)) << "line " << i;
        EXPECT_EQ(std::get<7>(a), std::get<7>(b)) << "line " << i;
    }
}

TEST_F(ReformatTest, RemovingInsideAFullLineTakesTheFastPath) {
    FillDocument(win, 1, 60);
    TParagraph& p = win.GetParagraphs(0);
    const std::int32_t at = MiddleOf(p, 0);
    RemoveChar(p, at);
    EXPECT_EQ(TryRelayoutLine(win, p, at, -1, -1), 0);
    EXPECT_EQ(p.GetLines(1).CharStart + 1, p.GetLines(0).CharStart + p.GetLines(0).Count + 1);
}

// The cases where the line cannot simply be re-broken: the layout is left
// exactly as it was and the caller lays the paragraph out again.
TEST_F(ReformatTest, RefusedFastPathsLeaveTheLayoutUntouched) {
    struct Case {
        const char* name;
        int words;
        // Returns the edit position after changing the paragraph, and the deltas.
        std::function<std::tuple<std::int32_t, std::int32_t>(TParagraph&)> edit;
    };
    const Case cases[] = {
        {"typing at the end of a soft-wrapped line", 60,
         [](TParagraph& p) {
             const TParLine& l = p.GetLines(0);
             const std::int32_t at = l.CharStart + l.Count;
             InsertChar(p, at, 'x');
             return std::tuple{at, 1};
         }},
        {"a word that no longer fits moves to the next line", 60,
         [](TParagraph& p) {
             // Enough letters to push the line's last word over the edge.
             const std::int32_t at = MiddleOf(p, 0);
             // Every letter goes in at the same index, so the position returned is the start of
             // the inserted run and 40 is its full length.
             for (int k = 0; k < 40; ++k) InsertChar(p, at, 'W');
             return std::tuple{at, 40};
         }},
        {"removal leaves a line below 70 percent of the width", 60,
         [](TParagraph& p) {
             const std::int32_t at = p.GetLines(0).CharStart + 1;
             // Four tenths of the characters go, so about six tenths stay: a line of 80 loses 32
             // and keeps 48, which is under the 70 percent.
             const std::int32_t n = p.GetLines(0).Count * 4 / 10;
             for (int k = 0; k < n; ++k) RemoveChar(p, at);
             return std::tuple{at, -n};
         }},
        {"removing the last character of a line", 60,
         [](TParagraph& p) {
             const TParLine& l = p.GetLines(0);
             const std::int32_t at = l.CharStart + l.Count - 1;
             RemoveChar(p, at);
             return std::tuple{at, -1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own document with the page settings of the fixture's window, so an
        // edit made by one case cannot reach the next.
        TDocument d{TDocumentMode::Windowed, &views};
        d.SetPageParams(win.PageParams(), true);
        FillDocument(d, 1, c.words);
        TParagraph& p = d.GetParagraphs(0);
        // Recorded before the edit, because the edit changes content only. After a refusal the
        // lines must still describe the old text.
        const auto before = LineFingerprints(d);
        const auto [at, delta] = c.edit(p);
        // The edits insert or remove plain one-byte characters, so one number serves as both the
        // byte delta and the character delta.
        EXPECT_EQ(TryRelayoutLine(d, p, at, delta, delta), -1);
        EXPECT_EQ(LineFingerprints(d), before);
    }
}

TEST_F(ReformatTest, ALargerFontAtTheCaretTakesTheFullPath) {
    SetText(win, 0, Prose(60));
    PaginateAll(win);
    TParagraph& p = win.GetParagraphs(0);
    const std::int32_t height = p.GetLines(0).Height;
    const std::int32_t at = MiddleOf(p, 0);
    // The character arrives with the caret's format around it.
    TFlexibleString content = p.Content();
    // Two tags and one letter make 2 * kTagSize + 1 bytes but only one character. The builder is
    // used without End(), so no second end mark lands inside the paragraph, and the character
    // index is turned into a byte offset because Insert counts bytes.
    content.Insert(TContentBuilder().Tag(caSize, 72).Text("x").Tag(caSize, 24).String().data(), 2 * kTagSize + 1,
                   p.CharIndexToByteOffset(at));
    p.SetContent(content);
    const auto before = LineFingerprints(win);
    // Here the byte delta and the character delta differ, since tags take bytes but no position.
    EXPECT_EQ(TryRelayoutLine(win, p, at, 2 * kTagSize + 1, 1), -1);
    EXPECT_EQ(LineFingerprints(win), before);
    // The same edit now goes through the manager, which has to lay the paragraph out in full: the
    // taller line moves what follows, so the summary names paragraph 0 and page 0, and nothing is
    // left in the queue.
    const TLayoutSummary summary = manager.TextChanged(0, at, 1, false, lines);
    EXPECT_EQ(summary.FirstPar, 0);
    EXPECT_EQ(summary.FirstPage, 0);
    EXPECT_GT(p.GetLines(0).Height, height);
    EXPECT_FALSE(manager.HasPending());
    manager.Repaginate(summary, false, kAllPages);
    ExpectSameAsFreshLayout(win);
}

TEST_F(ReformatTest, AReWrapThatKeepsLinesAndHeightsKeepsThePlacesAndRepaintsFromTheLineBefore) {
    FillDocument(win, 3, 60);
    TParagraph& p = win.GetParagraphs(1);
    const auto pagesBefore = PageFingerprints(win);
    const std::int32_t at = MiddleOf(p, 2);
    for (int k = 0; k < 6; ++k) InsertChar(p, at, 'w');
    const TLayoutSummary summary = ReformatParagraph(win, 1, 2, lines);
    EXPECT_EQ(summary, TLayoutSummary{});
    std::vector<std::pair<std::int32_t, std::int32_t>> expected;
    for (std::int32_t i = 1; i < p.LineCount(); ++i) expected.emplace_back(1, i);
    EXPECT_EQ(lines.Lines, expected);
    EXPECT_EQ(PageFingerprints(win), pagesBefore);
    ExpectSameAsFreshLayout(win);
}

TEST_F(ReformatTest, ALineBreakAfterTheStartLineDiscardsTheLayout) {
    TParagraph& p = win.GetParagraphs(0);
    p.SetContent(TContentBuilder().Text(Prose(30)).Tag(tkSpecialChar, scLineBreak).Text(Prose(30)).End().Bytes());
    PaginateAll(win);
    InsertChar(p, 3, 'x');
    const TLayoutSummary summary = ReformatParagraph(win, 0, 0, lines);
    EXPECT_EQ(summary.FirstPar, 0);
    EXPECT_EQ(summary.FirstPage, 0);
    // With the layout given up there are no lines to repaint. The summary still names the place
    // from which Repaginate has to restore them.
    EXPECT_FALSE(p.IsLaidOut);
    EXPECT_TRUE(lines.Lines.empty());
    manager.Repaginate(summary, false, kAllPages);
    ExpectSameAsFreshLayout(win);
}

TEST_F(ReformatTest, AChangeInAKeepWithNextRunIsRecordedAtTheRunsStart) {
    FillDocument(win, 40, 60);
    // Paragraph 22 is reported below. The search goes back over 21 and 20, which both keep with
    // their next one, and stops there because 19 does not.
    win.GetParagraphs(20).ParFormat[paKeepWithNext] = 1;
    win.GetParagraphs(21).ParFormat[paKeepWithNext] = 1;
    TLayoutSummary summary;
    MarkLayoutChanged(win, summary, 22);
    EXPECT_EQ(summary.FirstPar, 20);
    EXPECT_EQ(summary.FirstPage, win.GetParagraphs(20).GetLines(0).Page->PageIndex);
    // Index 99 lies beyond the 40 paragraphs. The call clears the summary that the call before it
    // had filled in.
    MarkLayoutChanged(win, summary, 99);
    EXPECT_EQ(summary, TLayoutSummary{});
}

// Sorting exchanges whole paragraphs before it reports them changed: the
// paragraph now first in the range may have its old lines pages further on,
// and pagination must start where the earliest of them was.
TEST_F(ReformatTest, ExchangedParagraphsRepaginateFromTheEarliestPageAnyWasOn) {
    FillDocument(win, 40, 60);
    // Read before the exchange, because the lines travel with their paragraph: afterwards the
    // lines that were on this page belong to paragraph 38.
    const std::int32_t page = win.GetParagraphs(2).GetLines(0).Page->PageIndex;
    // The paragraph that moves to index 2 must come from a clearly later page. Otherwise taking
    // the page of the first paragraph in the range would pass as well.
    ASSERT_GT(win.GetParagraphs(38).GetLines(0).Page->PageIndex, page + 1);
    win.SwapParagraphs(2, 38);
    win.SwapParagraphs(3, 20);
    // The range 2 to 38 includes both ends and covers both exchanges.
    const TLayoutSummary summary = manager.ParagraphsChanged(2, 38);
    EXPECT_EQ(summary.FirstPar, 2);
    EXPECT_EQ(summary.FirstPage, page);
    manager.Repaginate(summary, true, kAllPages);
    ExpectSameAsFreshLayout(win);
}

TEST_F(ReformatTest, AParagraphThatGrowsRepaginatesFromThePageBeforeItsOwn) {
    FillDocument(win, 40, 60);
    ASSERT_GT(win.PageCount(), 3);
    const std::int32_t par = 30;
    TParagraph& p = win.GetParagraphs(par);
    const std::int32_t page = p.GetLines(0).Page->PageIndex;
    p.SetContent(TContentBuilder().Text(Prose(200, 5)).End().Bytes());
    const TLayoutSummary summary = manager.TextChanged(par, 0, 140, false, lines);
    EXPECT_EQ(summary.FirstPar, par);
    EXPECT_EQ(summary.FirstPage, page);
    // The last argument limits the work. If the paragraph was on page 4, the limit is 5 and at
    // most 7 pages may exist afterwards.
    manager.Repaginate(summary, false, page + 1);
    EXPECT_LE(win.PageCount(), page + 3) << "pagination stops at the page the window asked for";
    ExpectSameAsFreshLayout(win);
}

// A script of edits applied the way the editing steps apply them: after the
// queue has been worked off and pagination has reached the end, the layout
// equals a fresh one of the same document.
TEST_F(ReformatTest, IncrementalLayoutAndPaginationEqualAFreshLayout) {
    FillDocument(win, 30, 70);
    TLayoutSummary summary;
    // Each edit yields its own summary. They are merged so that one Repaginate call can start
    // early enough for all of them.
    const auto apply = [&](const TLayoutSummary& s) { MergeLayoutSummary(summary, s); };
    // Typing a word in the middle of paragraph 12, one character at a time.
    TParagraph& typed = win.GetParagraphs(12);
    std::int32_t at = MiddleOf(typed, 1);
    for (char c : std::string("incremental ")) {
        InsertChar(typed, at, c);
        apply(manager.TextChanged(12, at, 1, true, lines));
        // The next letter goes behind the one just typed, so the word comes out in reading order.
        ++at;
    }
    // Backspacing in paragraph 3.
    TParagraph& backspaced = win.GetParagraphs(3);
    at = MiddleOf(backspaced, 2);
    for (int k = 0; k < 5; ++k) {
        // The index is lowered first, as for a backspace: the character before the caret goes, and
        // the index reported is the one it had.
        RemoveChar(backspaced, --at);
        apply(manager.TextChanged(3, at, -1, true, lines));
    }
    // A paragraph split in two after paragraph 20.
    TParagraph& split = win.GetParagraphs(20);
    const TFlexibleString whole = split.Content();
    const std::int32_t cut = split.CharIndexToByteOffset(MiddleOf(split, 1));
    TParagraph& tail = win.AddParagraph(split);
    // The tail runs to the last byte of the old content and so takes over its end mark, while the
    // head has to be given a new one with End().
    tail.SetContent(whole.Data() + cut, whole.Length() - cut);
    const std::string head(reinterpret_cast<const char*>(whole.Data()), static_cast<std::size_t>(cut));
    split.SetContent(TContentBuilder().Text(head).End().Bytes());
    // The manager learns that index 21 is new before both halves, 20 and 21, are reported as
    // changed.
    manager.ParagraphsInserted(21, 1);
    apply(manager.ParagraphsChanged(20, 21));
    // Pagination may stop at page 3, so the queue below is worked off while later pages can still
    // be out of date.
    manager.Repaginate(summary, false, 3);

    // A host that is never busy and needs no locking. It collects the repainted lines and hands
    // each summary back to the manager.
    struct THost : TPendingLayoutHost {
        TParReformatingManager& M;
        TRecordedLines Lines;
        explicit THost(TParReformatingManager& m) : M(m) {}
        bool WindowBusy() const override { return false; }
        void BeginCriticalAction() override {}
        void EndCriticalAction() override {}
        TLineRepaintSink& LineRepaints() override { return Lines; }
        void ApplyPendingLayout(const TLayoutSummary& s) override { M.Repaginate(s, false, 3); }
    } host(manager);
    // The clock stands still, so the one second allowed never runs out and a single ProcessPending
    // call can empty the queue.
    const auto now = [] { return std::chrono::steady_clock::time_point{}; };
    manager.ProcessPending(host, now, std::chrono::seconds(1));
    EXPECT_FALSE(manager.HasPending());
    ExpectSameAsFreshLayout(win);
}

TEST_F(ReformatTest, AHiddenDocumentIsAlwaysLaidOutInFull) {
    FillDocument(doc, 1, 60);
    TParReformatingManager hidden(doc);
    TParagraph& p = doc.GetParagraphs(0);
    // A mark on a line the one-line path would keep: a new address alone
    // proves nothing, the allocator may hand the old one back.
    constexpr std::int32_t kMarkedCapacity = 4099;
    p.GetLines(0).Positions.reserve(kMarkedCapacity);
    const std::int32_t at = MiddleOf(p, 1);
    InsertChar(p, at, 'e');
    EXPECT_EQ(hidden.TextChanged(0, at, 1, true, lines), TLayoutSummary{});
    EXPECT_FALSE(hidden.HasPending()) << "no idle time comes to a hidden document";
    EXPECT_NE(p.GetLines(0).Capacity(), kMarkedCapacity) << "every line laid out again";
    EXPECT_EQ(lines.Lines.front(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
    ExpectSameAsFreshLayout(doc);
}

TEST_F(ReformatTest, AChangeOfTheWholeDocumentRepaginatesFromTheStart) {
    FillDocument(win, 40, 60);
    const std::int32_t pages = win.PageCount();
    for (std::int32_t i = 0; i < win.ParagraphCount(); ++i) win.GetParagraphs(i).ParFormat[paLeftIndent] = 1440;
    // The old lines were broken for the old width, so they are dropped before pagination.
    DiscardParagraphLayouts(win, 0, win.ParagraphCount() - 1);
    // The summary is empty, so it is the true that makes pagination start over. It stops at page
    // 1, which leaves fewer pages than before and the document not marked complete.
    manager.Repaginate(TLayoutSummary{}, true, 1);
    EXPECT_LT(win.PageCount(), pages);
    EXPECT_FALSE(win.HasDocState(dsPagesComplete));
    // The comparison also carries pagination to the end, which is why the page count checked next
    // is the full one.
    ExpectSameAsFreshLayout(win);
    EXPECT_GT(win.PageCount(), pages) << "narrower lines make more pages";
    manager.Repaginate(TLayoutSummary{}, false, kAllPages);
    EXPECT_GT(win.PageCount(), pages) << "nothing changed: the pages stay";
}
