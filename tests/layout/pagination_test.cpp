/*
 * Checks where pagination puts the lines of a document: on which page, at what height and in which
 * paragraph record. Documents are built from ParShape values with lines of one fixed height, so
 * expected places can be counted by hand. Tests paginate in full, from a given page, up to a limit
 * or in small background steps. Pages and lines point at each other, so removing either must clear
 * the other side.
 */
#include "layout/pagination.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "layout/page.h"
#include "layout_fixture.h"

namespace {

// At 96 pixels to the inch, 240 of 1440 twips are 16 pixels.
constexpr std::int32_t kLineHeight = 16;    // exactly 240 twips
constexpr std::int32_t kLinesPerPage = 54;  // 864 pixels of text height
constexpr std::int32_t kAll = std::numeric_limits<std::int32_t>::max();

// Describes one paragraph for TPagedDocument::Add. The space before is in twips, so 240 adds one
// line height, and pageBreakFirst adds a line on top of the number in lines.
struct ParShape {
    std::int32_t lines = 1;
    bool widow = false, keepWithNext = false, keepIntact = false, pageBreakBefore = false;
    std::int32_t spaceBefore = 0;
    bool pageBreakFirst = false;  // the paragraph starts with a page break of its own
};

// Paragraph index, first and last line of every record, page by page.
using TRecords = std::vector<std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>>;

// A document of paragraphs whose lines are exactly 16 pixels high.
class TPagedDocument {
public:
    TPagedDocument() { InstallTestFonts(); }
    explicit TPagedDocument(std::initializer_list<ParShape> shapes) : TPagedDocument() {
        for (const ParShape& s : shapes) Add(s);
    }

    void Add(const ParShape& shape) {
        TContentBuilder content;
        content.Tag(caSize, 16);
        if (shape.pageBreakFirst) content.Tag(tkSpecialChar, scPageBreak);
        content.Text("line");
        for (std::int32_t i = 1; i < shape.lines; ++i) content.Tag(tkSpecialChar, scLineBreak).Text("line");
        // A new document already holds paragraph 0, which the first shape takes over; later shapes
        // go after the last one added.
        TParagraph& p = Added_ == 0 ? Doc.GetParagraphs(0) : Doc.AddParagraph(Doc.GetParagraphs(Added_ - 1));
        ++Added_;
        p.SetContent(content.End().Bytes());
        // A negative spacing with the multiple turned off fixes the height at 240 twips whatever
        // the font needs; the line counts in the tests rest on it.
        p.ParFormat[paLineSpacing] = -240;
        p.ParFormat[paSpacingMultiple] = 0;
        p.ParFormat[paWidowControl] = shape.widow;
        p.ParFormat[paKeepWithNext] = shape.keepWithNext;
        p.ParFormat[paKeepIntact] = shape.keepIntact;
        p.ParFormat[paPageBreakBefore] = shape.pageBreakBefore;
        p.ParFormat[paSpaceBefore] = shape.spaceBefore;
    }
    void Paginate() { CreatePages(Doc, 0, kAll, 0); }

    TRecords Records() const {
        TRecords pages;
        for (std::int32_t i = 0; i < Doc.PageCount(); ++i) {
            const TPage& page = const_cast<TDocument&>(Doc).GetPages(i);
            auto& records = pages.emplace_back();
            for (std::int32_t r = 0; r < page.ParInfoCount(); ++r) {
                const TPageParInfo& info = page.GetPParagraphInfos(r);
                records.emplace_back(info.Paragraph->ParIndex, info.FirstLine, info.LastLine);
            }
        }
        return pages;
    }
    // Everything pagination decides, as one comparable value.
    std::vector<std::int32_t> Placement() {
        std::vector<std::int32_t> all;
        for (std::int32_t i = 0; i < Doc.PageCount(); ++i) {
            const TPage& page = Doc.GetPages(i);
            all.insert(all.end(), {-1, page.PageIndex, page.UsedHeight, page.Closed});
            for (std::int32_t l = 0; l < page.LineCount(); ++l) {
                const TParLine& line = page.GetPageLines(l);
                // The last number is 1 when the line's own page pointer agrees with the page that
                // lists it, so a stale pointer shows up as a difference.
                all.insert(all.end(), {line.Paragraph->ParIndex, line.Index, line.Top, line.Page == &page});
            }
        }
        return all;
    }
    std::int32_t TopMargin() const { return Doc.PageParams().TopMarginPx; }

    TDocument Doc{TDocumentMode::Hidden};

private:
    std::int32_t Added_ = 0;
};

TEST(Pagination, LinesFillAPageTopDown) {
    TPagedDocument d{{.lines = 60}};
    d.Paginate();
    ASSERT_EQ(d.Doc.PageCount(), 2);
    EXPECT_EQ(d.Records(), (TRecords{{{0, 0, 53}}, {{0, 54, 59}}}));
    const TPage& first = d.Doc.GetPages(0);
    EXPECT_EQ(first.UsedHeight, kLinesPerPage * kLineHeight);
    EXPECT_EQ(first.GetPageLines(3).Top, d.TopMargin() + 3 * kLineHeight);
    EXPECT_EQ(d.Doc.GetPages(1).GetPageLines(0).Top, d.TopMargin());
    EXPECT_EQ(d.Doc.GetParagraphs(0).GetLines(55).GetLineNrOnPage(), 1);
    EXPECT_TRUE(d.Doc.HasDocState(dsPagesComplete));
    EXPECT_TRUE(d.Doc.HasDocState(dsPaginatedOnce));
    EXPECT_EQ(d.Doc.DocState.StackSize(), 0u);
}

struct PlacementCase {
    const char* name;
    std::vector<ParShape> pars;
    TRecords expected;
};

TEST(Pagination, TheRulesThatMoveLines) {
    // Widow control allows no single first or last line on a page: after 50 lines four are free,
    // but a five-line paragraph leaves three there and sends two on. In the longest case, five
    // paragraphs of 20 lines cannot share a page, so their lines just fill pages. The 61-line
    // paragraph then leaves one line free on page 2, enough for paragraph 6 but not for its
    // successor, so both go to page 3.
    const PlacementCase cases[] = {
        {"widow control: three lines, two would fit, all move",
         {{.lines = 52}, {.lines = 3, .widow = true}},
         {{{0, 0, 51}}, {{1, 0, 2}}}},
        {"widow control: five lines, four would fit, three stay",
         {{.lines = 50}, {.lines = 5, .widow = true}},
         {{{0, 0, 49}, {1, 0, 2}}, {{1, 3, 4}}}},
        {"widow control: no single first line at the bottom",
         {{.lines = 53}, {.lines = 4, .widow = true}},
         {{{0, 0, 52}}, {{1, 0, 3}}}},
        {"widow control: four lines, three would fit, two stay",
         {{.lines = 51}, {.lines = 4, .widow = true}},
         {{{0, 0, 50}, {1, 0, 1}}, {{1, 2, 3}}}},
        {"without widow control lines stay",
         {{.lines = 52}, {.lines = 3}},
         {{{0, 0, 51}, {1, 0, 1}}, {{1, 2, 2}}}},
        {"keep intact moves the whole paragraph",
         {{.lines = 50}, {.lines = 10, .keepIntact = true}},
         {{{0, 0, 49}}, {{1, 0, 9}}}},
        {"keep intact cannot help a paragraph longer than a page",
         {{.lines = 60, .keepIntact = true}},
         {{{0, 0, 53}}, {{0, 54, 59}}}},
        {"keep with next: a heading ending a page moves with the next paragraph",
         {{.lines = 53}, {.lines = 1, .keepWithNext = true}, {.lines = 3}},
         {{{0, 0, 52}}, {{1, 0, 0}, {2, 0, 2}}}},
        {"keep with next: a heading first on its page stays",
         {{.lines = 1, .keepWithNext = true}, {.lines = 60}},
         {{{0, 0, 0}, {1, 0, 52}}, {{1, 53, 59}}}},
        {"keep with next: two headings move together",
         {{.lines = 52}, {.lines = 1, .keepWithNext = true}, {.lines = 1, .keepWithNext = true}, {.lines = 3}},
         {{{0, 0, 51}}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 2}}}},
        {"keep with next: a heading after a run too long to keep together moves with the next paragraph",
         {{.lines = 20, .keepWithNext = true},
          {.lines = 20, .keepWithNext = true},
          {.lines = 20, .keepWithNext = true},
          {.lines = 20, .keepWithNext = true},
          {.lines = 20, .keepWithNext = true},
          {.lines = 61},
          {.lines = 1, .keepWithNext = true},
          {.lines = 3}},
         {{{0, 0, 19}, {1, 0, 19}, {2, 0, 13}}, {{2, 14, 19}, {3, 0, 19}, {4, 0, 19}, {5, 0, 7}}, {{5, 8, 60}},
          {{6, 0, 0}, {7, 0, 2}}}},
        {"page break before starts a new page",
         {{.lines = 3}, {.lines = 2, .pageBreakBefore = true}},
         {{{0, 0, 2}}, {{1, 0, 1}}}},
        {"a lone page break is placed even when it does not fit",
         {{.lines = 54}, {.lines = 2, .pageBreakFirst = true}},
         {{{0, 0, 53}, {1, 0, 0}}, {{1, 1, 2}}}},
        {"a line ending with a page break closes the page",
         {{.lines = 2, .pageBreakFirst = true}, {.lines = 1}},
         {{{0, 0, 0}}, {{0, 1, 2}, {1, 0, 0}}}},
    };
    for (const PlacementCase& c : cases) {
        TPagedDocument d;
        for (const ParShape& s : c.pars) d.Add(s);
        d.Paginate();
        EXPECT_EQ(d.Records(), c.expected) << c.name;
    }
}

TEST(Pagination, SpaceBeforeIsKeptOnTheFirstPageAndOnAPageAskedFor) {
    // The space counts as part of the line's own height: its Top stays at the margin and the next
    // line is 32 pixels down. Page 0 thus has room for 52 of the 53 lines, the last goes to page
    // 1, and the third paragraph opens page 2.
    TPagedDocument d{{.lines = 1, .spaceBefore = 240}, {.lines = 53},
                     {.lines = 1, .pageBreakBefore = true, .spaceBefore = 240}};
    d.Paginate();
    ASSERT_EQ(d.Doc.PageCount(), 3);
    const TPage& first = d.Doc.GetPages(0);
    EXPECT_EQ(first.GetPageLines(0).Top, d.TopMargin());
    EXPECT_EQ(first.GetPageLines(1).Top, d.TopMargin() + 2 * kLineHeight);
    const TPage& third = d.Doc.GetPages(2);
    EXPECT_EQ(third.GetPageLines(0).Top, d.TopMargin());
    EXPECT_EQ(third.UsedHeight, 2 * kLineHeight);
}

TEST(Pagination, ASpaceBeforeDroppedAtAPageTopComesOffOnlyOnce) {
    // Paragraph 0 fills page 0, so paragraph 1 reaches the next page by overflow and loses its 16
    // pixels of space. Its first line moves up by that much, and the page uses 48 - 16 = 32
    // pixels. Taking off the full 48 on removal would leave -16.
    TPagedDocument d{{.lines = 54}, {.lines = 2, .spaceBefore = 240}};
    d.Paginate();
    TPage& page = d.Doc.GetPages(1);
    EXPECT_EQ(page.GetPageLines(0).Top, d.TopMargin() - kLineHeight);
    EXPECT_EQ(page.UsedHeight, 2 * kLineHeight);
    page.RemoveParInfo(0);
    EXPECT_EQ(page.UsedHeight, 0);
    EXPECT_EQ(d.Doc.GetParagraphs(1).GetLines(0).Page, nullptr);
}

// Paginates in full, then again from every page in turn, each time expecting
// the full pass's placement; returns that placement.
std::vector<std::int32_t> ExpectSamePlacementFromEveryPage(TPagedDocument& d) {
    d.Paginate();
    const std::vector<std::int32_t> full = d.Placement();
    const std::int32_t pages = d.Doc.PageCount();
    EXPECT_GT(pages, 10);
    for (std::int32_t f = 0; f < pages; ++f) {
        CreatePages(d.Doc, f, kAll, d.Doc.PageCount());
        EXPECT_EQ(d.Placement(), full) << "from page " << f;
    }
    return full;
}

TEST(Pagination, IncrementalPaginationGivesWhatFullPaginationGives) {
    TPagedDocument d;
    // The periods 3, 11, 13, 37 and 4 share no factor, so the rules meet in changing combinations.
    // Paragraphs have 1 to 23 lines, and the space before is 0, 120, 240 or 360 twips, that is 0
    // to 24 pixels.
    for (int i = 0; i < 120; ++i)
        d.Add({.lines = 1 + (i * 7) % 23, .widow = i % 3 == 0, .keepWithNext = i % 11 == 4,
               .keepIntact = i % 13 == 5, .pageBreakBefore = i % 37 == 36, .spaceBefore = (i % 4) * 120});
    ExpectSamePlacementFromEveryPage(d);
}

// Runs of "keep with next" paragraphs longer than a page, some given up:
// pagination stopped at a page limit and resumed, or started again from any
// page, goes on with the run as a single pass does.
TEST(Pagination, ResumedPaginationGoesOnWithAKeepWithNextRun) {
    TPagedDocument d;
    // Each tenth paragraph ends a run. The first run has 1+4+7+10+13+16+19+22+2+5 = 99 lines, more
    // than the 54 of a page, so it cannot be kept together.
    for (int i = 0; i < 120; ++i) d.Add({.lines = 1 + (i * 3) % 23, .keepWithNext = i % 10 < 9});
    const std::vector<std::int32_t> full = ExpectSamePlacementFromEveryPage(d);
    const std::int32_t pages = d.Doc.PageCount();
    CreatePages(d.Doc, 0, 0, 0);
    while (!d.Doc.HasDocState(dsPagesComplete)) {
        const std::int32_t count = d.Doc.PageCount();
        // Start and limit are both the next page index, so a round adds one page; the check below
        // ends the test if the pages outgrow the full pass.
        CreatePages(d.Doc, count, count, count);
        ASSERT_LE(d.Doc.PageCount(), pages);
    }
    EXPECT_EQ(d.Placement(), full) << "a page at a time";
}

TEST(Pagination, LazyPaginationStopsPastItsLimit) {
    TPagedDocument d;
    for (int i = 0; i < 100; ++i) d.Add({.lines = 20});
    CreatePages(d.Doc, 0, 2, 0);
    EXPECT_EQ(d.Doc.PageCount(), 3);
    EXPECT_FALSE(d.Doc.HasDocState(dsPagesComplete));
    EXPECT_EQ(PageOfLine(d.Doc, 10, 5), 3);
    EXPECT_EQ(d.Doc.PageCount(), 4);
    EXPECT_EQ(PageOfLine(d.Doc, 99, 19), 37);
    EXPECT_TRUE(d.Doc.HasDocState(dsPagesComplete));
    EXPECT_EQ(d.Doc.PageCount(), 38);
}

TEST(Pagination, ALongRunOfKeepWithNextStillStopsAtTheLimit) {
    TPagedDocument d;
    // Two thousand lines form a single run, so looking for its end before placing lines would lead
    // far beyond the limit.
    for (int i = 0; i < 200; ++i) d.Add({.lines = 10, .keepWithNext = true});
    CreatePages(d.Doc, 0, 2, 0);
    EXPECT_EQ(d.Doc.PageCount(), 3);
    EXPECT_FALSE(d.Doc.HasDocState(dsPagesComplete));
    PaginateAll(d.Doc);
    EXPECT_TRUE(d.Doc.HasDocState(dsPagesComplete));
}

TEST(Pagination, ProgressIsShownOnlyForFourPagesOrMore) {
    TPagedDocument d;
    for (int i = 0; i < 30; ++i) d.Add({.lines = 20});
    std::vector<std::string> texts;
    const TPaginationProgress progress = [&](const std::string& text) { texts.push_back(text); };
    // Limit 2 makes three pages, too few for a report; limit 5 makes six, and the texts count from
    // 1.
    CreatePages(d.Doc, 0, 2, 0, progress);
    EXPECT_TRUE(texts.empty());
    CreatePages(d.Doc, 0, 5, 0, progress);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Creating pages: 1");
    EXPECT_EQ(texts.back(), "Creating pages: 6");
    texts.clear();
    d.Doc.SetDocStateFlag(dsNoPaginationProgress);
    CreatePages(d.Doc, 0, 5, 0, progress);
    d.Doc.PopDocStateFlags(1);
    EXPECT_TRUE(texts.empty());
}

TEST(Pagination, BackgroundPaginationAddsAFewPagesATick) {
    TPagedDocument d;
    for (int i = 0; i < 40; ++i) d.Add({.lines = 20});
    const TBackgroundPaginationState idle{false, 600};
    EXPECT_FALSE(PaginateInBackground(d.Doc, {true, 600}).Ran);
    EXPECT_FALSE(PaginateInBackground(d.Doc, {false, 100}).Ran);
    std::int32_t ticks = 0, pages = 0;
    // 800 lines need 15 pages, and at most three pages a tick means at least five ticks. The check
    // on Ran also ends the loop if a step refuses to run before the document is complete.
    for (TBackgroundPaginationStep step; !step.Complete; ++ticks) {
        step = PaginateInBackground(d.Doc, idle);
        ASSERT_TRUE(step.Ran);
        EXPECT_LE(step.PageCount - pages, 3);
        pages = step.PageCount;
    }
    EXPECT_EQ(pages, 15);
    EXPECT_GE(ticks, 5);
    EXPECT_FALSE(PaginateInBackground(d.Doc, idle).Ran);
}

TEST(Pagination, DiscardingALineTakesItOffItsPage) {
    TPagedDocument d{{.lines = 3}, {.lines = 2}};
    d.Paginate();
    TPage& page = d.Doc.GetPages(0);
    EXPECT_EQ(page.LineCount(), 5);
    // The page must let go of the paragraph's three lines at once, or it would go on listing lines
    // that are gone.
    d.Doc.GetParagraphs(0).DiscardLayout();
    EXPECT_EQ(page.LineCount(), 2);
    EXPECT_EQ(page.FindParInfo(1), 1);
    d.Doc.FreePages();
    EXPECT_EQ(d.Doc.GetParagraphs(1).GetLines(0).Page, nullptr);
}

}  // namespace
