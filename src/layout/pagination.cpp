/*
 * Distributes paragraph lines over pages by handing one paragraph after another to FillPage and
 * acting on whether it finished, was split or got nothing. Along the way it tracks one run of
 * "keep with next" paragraphs, which may have to be taken back and moved to a new page together.
 * That state is saved in each page's CarriedOn, so a later run can resume after an existing page.
 * CreatePages is the common entry; the other functions call it with different limits and read the
 * result from the document state and the page count.
 */
#include "layout/pagination.h"

#include <limits>
#include <optional>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "layout/line_layout.h"
#include "layout/page.h"
#include "layout/page_desk.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/paragraph.h"

namespace {

constexpr int kCreatingPagesText = 1060;
// Compared with the limit less the page count at the call: limit 10 with 6 pages shows progress,
// while the background step asks for 2 more and stays silent.
constexpr std::int32_t kProgressFromPages = 4;

// A run of "keep with next" paragraphs, from its first paragraph K.
struct TKeepChain {
    std::int32_t ParIndex = 0;
    std::int32_t PageIndex = 0;
    std::int32_t Record = 0;  // K's record on its page
};

// The given-up mark is kept even without a chain, because a run that was given up has none and
// must still be recognised on the next page.
TKeepRunCarry CarryOf(const std::optional<TKeepChain>& chain, bool givenUp) {
    if (!chain) return {.GivenUp = givenUp};
    return {true, chain->ParIndex, chain->PageIndex, chain->Record, givenUp};
}

std::optional<TKeepChain> ChainOf(const TKeepRunCarry& carry) {
    if (!carry.ChainOpen) return std::nullopt;
    return TKeepChain{carry.ChainPar, carry.ChainPage, carry.ChainRecord};
}

class TPaginator {
public:
    TPaginator(TDocument& doc, std::int32_t limit, std::int32_t countAtCall, const TPaginationProgress& progress)
        : Doc_(doc),
          Limit_(limit),
          ShowProgress_(progress && !doc.HasDocState(dsNoPaginationProgress) &&
                        std::int64_t{limit} - countAtCall >= kProgressFromPages),
          Progress_(progress) {}

    void Run(std::int32_t from);

private:
    std::int32_t StartParagraph(std::int32_t from) const;
    void TakeCarry(std::int32_t from);
    void AppendPage();
    TPage& LastPage() { return Doc_.GetPages(Doc_.PageCount() - 1); }
    void EndChainIfDone(std::int32_t i);
    bool ChainMoves(std::int32_t i, std::int32_t pagesAfterK) const;
    std::int32_t MoveChain();
    void Complete();

    TDocument& Doc_;
    // A soft limit: Run stops at a page end once the count is above it and no chain is open.
    std::int32_t Limit_;
    bool ShowProgress_;
    // Held by reference, so the paginator must not outlive the caller's callback; CreatePages uses
    // it as a temporary.
    const TPaginationProgress& Progress_;
    std::optional<TKeepChain> Chain_;
    // Set inside a run whose chain was dropped, to stop its remaining paragraphs from opening
    // another.
    bool RunGivenUp_ = false;
};

std::int32_t TPaginator::StartParagraph(std::int32_t from) const {
    if (from <= 0) return 0;
    const TPage& previous = Doc_.GetPages(from - 1);
    if (previous.ParInfoCount() == 0) return 0;
    const TPageParInfo& info = previous.GetPParagraphInfos(previous.ParInfoCount() - 1);
    const bool finished = info.LastLine >= info.Paragraph->LineCount() - 1;
    return info.Paragraph->ParIndex + (finished ? 1 : 0);
}

void TPaginator::TakeCarry(std::int32_t from) {
    if (from <= 0) return;
    const TKeepRunCarry& carry = Doc_.GetPages(from - 1).CarriedOn;
    Chain_ = ChainOf(carry);
    RunGivenUp_ = carry.GivenUp;
}

void TPaginator::AppendPage() {
    // Must come before AddPage, after which LastPage is the new page.
    if (Doc_.PageCount() > 0) LastPage().CarriedOn = CarryOf(Chain_, RunGivenUp_);
    TPage& page = Doc_.AddPage();
    // Painting, the caret and hit testing find a page by its place on the
    // desk, so a new page has one from the start, not only once the desk
    // is laid out for more pages.
    page.DeskRect = PageDeskRect(Doc_, page.PageIndex);
    if (ShowProgress_) Progress_(FmtStr(kCreatingPagesText, Doc_.PageCount()));
}

void TPaginator::EndChainIfDone(std::int32_t i) {
    // K cannot end its own chain; it takes a later paragraph to show whether the run stayed
    // together.
    if (!Chain_ || i == Chain_->ParIndex) return;
    const TParagraph& p = Doc_.GetParagraphs(i);
    const std::int32_t pages = Doc_.PageCount();
    const std::int32_t kPage = Chain_->PageIndex;
    const bool keepWithNext = ParFlag(p, paKeepWithNext);
    // Take K on page 3. With 4 pages its page is still the last, and a paragraph without "keep
    // with next" closes the run there. With 5 pages the run has crossed to the next page and stays
    // open for a move, unless page 3 is marked Closed or this paragraph demands a page break.
    const bool ends = (pages == kPage + 2 && (Doc_.GetPages(kPage).Closed || ParFlag(p, paPageBreakBefore))) ||
                      (!keepWithNext && (pages == kPage + 1 || pages > kPage + 3));
    if (ends) {
        Chain_.reset();
    } else if (pages > kPage + 2) {
        // K can no longer be moved once a page past the one after its own is
        // being filled. The rest of the run starts no new chain, or a long run
        // of "keep with next" paragraphs would keep pagination going past its limit.
        // A paragraph without it ends the run, and the next one may start a chain.
        Chain_.reset();
        RunGivenUp_ = keepWithNext;
    }
}

// `pagesAfterK` is 1 while K's page is the last and 2 when one more follows. A K at record 0
// already heads its page, so moving it would gain nothing and repeat without end.
bool TPaginator::ChainMoves(std::int32_t i, std::int32_t pagesAfterK) const {
    return Chain_ && i != Chain_->ParIndex && Doc_.PageCount() == Chain_->PageIndex + pagesAfterK &&
           Chain_->Record != 0;
}

// K starts a new page, and its followers with it.
std::int32_t TPaginator::MoveChain() {
    const TKeepChain chain = *Chain_;
    // Cleared before AppendPage, so K's old page carries no open chain. When K is filled again it
    // opens a new one at the top of the new page, where ChainMoves refuses a second move.
    Chain_.reset();
    if (Doc_.PageCount() == chain.PageIndex + 2) Doc_.FreePagesFrom(Doc_.PageCount() - 1);
    // Takes K and all after it off the page: with K at record 2 of 5, records 0 and 1 stay.
    TPage& kPage = Doc_.GetPages(chain.PageIndex);
    while (kPage.ParInfoCount() > chain.Record) kPage.RemoveParInfo(kPage.ParInfoCount() - 1);
    AppendPage();
    return chain.ParIndex;
}

void TPaginator::Run(std::int32_t from) {
    Doc_.FreePagesFrom(from);
    std::int32_t i = StartParagraph(from);
    // Has to precede AppendPage, which overwrites the previous page's CarriedOn with the current
    // chain state.
    TakeCarry(from);
    AppendPage();
    const std::int32_t count = Doc_.ParagraphCount();
    while (i < count) {
        TParagraph& p = Doc_.GetParagraphs(i);
        EnsureLaidOut(Doc_, p);
        const TFillResult r = FillPage(LastPage(), p, i);
        const bool keepWithNext = ParFlag(p, paKeepWithNext);
        if (!keepWithNext) RunGivenUp_ = false;
        // A chain needs K to have a record on the page, so a paragraph that got nothing cannot
        // start one yet.
        if (r != frNothing && !Chain_ && keepWithNext && !RunGivenUp_)
            Chain_ = TKeepChain{i, Doc_.PageCount() - 1, LastPage().FindParInfo(i)};
        if (r == frFinished) {
            // Ending comes first, so that a chain already satisfied is not moved. If it is still
            // open and the run has reached the page after K's, filling restarts from K.
            EndChainIfDone(i);
            if (ChainMoves(i, 2)) i = MoveChain();
            else ++i;
            continue;
        }
        if (r == frContinues) {
            EndChainIfDone(i);
            if (ChainMoves(i, 2)) {
                i = MoveChain();
                continue;
            }
        } else if (Chain_ && Doc_.PageCount() == Chain_->PageIndex + 1) {
            // Nothing fitted on K's page, so this follower would be parted from K. A forced page
            // break makes that intended and drops the chain; otherwise the run moves.
            if (ParFlag(p, paPageBreakBefore)) Chain_.reset();
            if (ChainMoves(i, 1)) {
                i = MoveChain();
                continue;
            }
        }
        EndChainIfDone(i);
        // An open chain may still pull paragraphs off these pages, so page making goes on past the
        // limit until it closes. With limit 2 and no chain, it stops at 3 pages, which makes index
        // 2 available.
        if (Doc_.PageCount() > Limit_ && !Chain_) break;
        AppendPage();
    }
    // Lets the next run continue from this page with the same chain.
    LastPage().CarriedOn = CarryOf(Chain_, RunGivenUp_);
    // A trailing page without paragraphs is dropped, but a sole page stays, so Complete can rely
    // on LastPage.
    if (Doc_.PageCount() > 1 && LastPage().ParInfoCount() == 0) Doc_.FreePagesFrom(Doc_.PageCount() - 1);
    Complete();
}

void TPaginator::Complete() {
    const TPage& last = LastPage();
    bool complete = false;
    if (last.ParInfoCount() > 0) {
        const TPageParInfo& info = last.GetPParagraphInfos(last.ParInfoCount() - 1);
        // Both tests are needed: the last paragraph may be on the page with lines still to place.
        complete = info.Paragraph == &Doc_.GetParagraphs(Doc_.ParagraphCount() - 1) &&
                   info.LastLine == info.Paragraph->LineCount() - 1;
    }
    if (complete) {
        Doc_.DocState.Include(dsPagesComplete);
        Doc_.DocState.Include(dsPaginatedOnce);
        Doc_.DocState.Exclude(dsLayoutInvalid);
    } else {
        Doc_.DocState.Exclude(dsPagesComplete);
    }
}

}  // namespace

void CreatePages(TDocument& doc, std::int32_t from, std::int32_t limit, std::int32_t countAtCall,
                 const TPaginationProgress& progress) {
    doc.SetDocStateFlag(dsPaginating);
    // The paginating state has to be popped on failure as well as on success, before the exception
    // goes on.
    try {
        // `from` is brought into 0 to the page count; 9 with 5 pages becomes 5, which just
        // appends.
        TPaginator(doc, limit, countAtCall, progress).Run(std::max(0, std::min(from, doc.PageCount())));
    } catch (...) {
        doc.PopDocStateFlags(1);
        throw;
    }
    doc.PopDocStateFlags(1);
}

void PaginateAll(TDocument& doc, const TPaginationProgress& progress) {
    if (doc.HasDocState(dsPagesComplete)) return;
    CreatePages(doc, doc.PageCount(), std::numeric_limits<std::int32_t>::max(), doc.PageCount(), progress);
}

std::int32_t PageOfLine(TDocument& doc, std::int32_t parIndex, std::int32_t lineIndex) {
    TParagraph& paragraph = doc.GetParagraphs(parIndex);
    EnsureLaidOut(doc, paragraph);
    const TParLine& line = paragraph.GetLines(lineIndex);
    // Every call adds a page or completes the pagination, so this ends.
    while (line.Page == nullptr) {
        // Complete pages without this line mean more calls cannot place it, so this throws instead
        // of looping.
        if (doc.HasDocState(dsPagesComplete) && doc.PageCount() > 0)
            throw EGeneralError("Line is on no page - PageOfLine");
        const std::int32_t count = doc.PageCount();
        // With 3 pages this starts at page 3 and stops as soon as the count is 4, unless an open
        // chain needs more.
        CreatePages(doc, count, count, count);
    }
    return line.Page->PageIndex;
}

void DiscardPages(TDocument& doc) { doc.FreePages(); }

TBackgroundPaginationStep PaginateInBackground(TDocument& doc, const TBackgroundPaginationState& state) {
    TBackgroundPaginationStep step;
    // The page limit counts only after a first full pagination: from then on 199 pages are still
    // completed at idle time, 200 are not.
    const bool skip = state.Busy || doc.HasDocState(dsPagesComplete) ||
                      (doc.HasDocState(dsPaginatedOnce) && doc.PageCount() > kBackgroundPaginationPageLimit) ||
                      state.IdleMilliseconds < kBackgroundPaginationIdle;
    if (!skip) {
        const std::int32_t count = doc.PageCount();
        // With 10 pages the limit is 12, so the run ends at 13 pages if no chain is open.
        CreatePages(doc, count, count + 2, count);
        step.Ran = true;
    }
    step.PageCount = doc.PageCount();
    step.Complete = doc.HasDocState(dsPagesComplete);
    return step;
}
