/*
 * Chooses the cheapest re-layout for a change and keeps the queue of paragraphs still owed a full
 * one. TextChanged tries to re-break a single line, which queues its paragraph, and otherwise
 * reformats at once. ProcessPending later works the queue off within a time budget and gives the
 * merged summary to its host. Repaginate turns a summary into the page from which CreatePages
 * starts again. The queue holds paragraph indexes, so it has to be adjusted whenever paragraphs
 * are inserted or removed.
 */
#include "layout/par_reformating_manager.h"

#include <algorithm>
#include <limits>

#include "foundation/errors.h"
#include "layout/line_layout.h"
#include "layout/line_relayout.h"
#include "layout/pagination.h"
#include "layout/reformat_paragraph.h"
#include "model/document.h"
#include "model/paragraph.h"

void TParReformatingManager::QueueParagraph(std::int32_t index) {
    // A paragraph already queued keeps its place and is not moved to the end.
    if (std::find(Pending_.begin(), Pending_.end(), index) == Pending_.end()) Pending_.push_back(index);
}

std::int32_t TParReformatingManager::GetPending(std::int32_t i) const {
    CheckIndex(i, PendingCount(), "Pending paragraph", "TParReformatingManager", "GetPending");
    return Pending_[static_cast<std::size_t>(i)];
}

void TParReformatingManager::ParagraphsInserted(std::int32_t at, std::int32_t count) {
    if (count <= 0) return;
    // Inserting 2 paragraphs at 5 turns entry 5 into 7 and leaves 4 alone.
    for (std::int32_t& index : Pending_)
        if (index >= at) index += count;
}

void TParReformatingManager::ParagraphsRemoved(std::int32_t at, std::int32_t count) {
    if (count > 0) {
        // Dropping comes before shifting, or moved entries could fall into the removed range.
        // Removing 2 at 3 drops 3 and 4, and then 5 becomes 3.
        std::erase_if(Pending_, [&](std::int32_t index) { return index >= at && index - at < count; });
        for (std::int32_t& index : Pending_)
            if (index >= at) index -= count;
    }
    // Runs even for a count of 0 and measures against the list as it is now, hence the call after
    // the removal.
    const std::int32_t end = Doc_.ParagraphCount();
    std::erase_if(Pending_, [end](std::int32_t index) { return index < 0 || index >= end; });
}

bool TParReformatingManager::TryRelayoutLine(std::int32_t par, std::int32_t atChar, std::int32_t byteDelta,
                                             std::int32_t charDelta, TLineRepaintSink& lines) {
    if (par < 0 || par >= Doc_.ParagraphCount()) return false;
    // The `::` picks the free function; without it the member's own name would be found. A
    // negative result means the line could not be re-broken.
    const std::int32_t line = ::TryRelayoutLine(Doc_, Doc_.GetParagraphs(par), atChar, byteDelta, charDelta);
    if (line < 0) return false;
    lines.AddLineRepaintInfo(par, line);
    // Only one line was redone, so the full re-layout is still owed.
    QueueParagraph(par);
    return true;
}

TLayoutSummary TParReformatingManager::TextChanged(std::int32_t par, std::int32_t atChar, std::int32_t charDelta,
                                                   bool singlePlainChar, TLineRepaintSink& lines) {
    if (par < 0 || par >= Doc_.ParagraphCount()) return {};
    // One plain character is one byte of content. A hidden document has no
    // idle time to finish the job later, so it is always laid out in full.
    if (singlePlainChar && !Doc_.IsHidden() && TryRelayoutLine(par, atChar, charDelta, charDelta, lines)) return {};
    const TParagraph& p = Doc_.GetParagraphs(par);
    const std::int32_t line =
        p.IsLaidOut && p.LineCount() > 0
            ? LineIndexOfChar(p, atChar, std::numeric_limits<std::int32_t>::min(), false)
            : 0;
    return ReformatParagraph(Doc_, par, line, lines);
}

TLayoutSummary TParReformatingManager::ParagraphsChanged(std::int32_t first, std::int32_t last) {
    return DiscardParagraphLayouts(Doc_, first, last);
}

void TParReformatingManager::Repaginate(const TLayoutSummary& summary, bool wholeDocument, std::int32_t pageLimit) {
    std::int32_t from = 0;
    // A first changed page of 6 starts at 5, and 0 stays 0. A changed paragraph with no known page
    // starts from page 0.
    if (summary.FirstPar != kNoLayoutIndex) {
        if (summary.FirstPage != kNoLayoutIndex) from = std::max(0, summary.FirstPage - 1);
    } else if (!wholeDocument) {
        return;
    }
    // The limit is raised to `from` at least, so a change below the visible pages still gets a
    // page made.
    CreatePages(Doc_, from, std::max(pageLimit, from), Doc_.PageCount());
}

TPendingResult TParReformatingManager::ProcessPending(TPendingLayoutHost& host, const TReformatClock& clock,
                                                      std::chrono::steady_clock::duration budget) {
    TPendingResult result;
    if (!HasPending() || host.WindowBusy()) {
        // A busy window leaves the queue untouched, so the result is complete only if nothing was
        // pending.
        result.Complete = !HasPending();
        return result;
    }
    result.Ran = true;
    host.BeginCriticalAction();
    const auto start = clock();
    TLayoutSummary summary;
    while (HasPending()) {
        const std::int32_t index = Pending_.back();
        // A stale entry is dropped below without being counted as processed.
        if (index >= 0 && index < Doc_.ParagraphCount()) {
            MergeLayoutSummary(summary, ReformatParagraph(Doc_, index, 0, host.LineRepaints()));
            ++result.Processed;
        }
        Pending_.pop_back();
        // Checked after an entry is taken off, so even a budget of 0 makes progress by one.
        if (clock() - start >= budget) break;
    }
    // The host gets one merged summary, so pagination and repaint are not repeated for each
    // paragraph.
    host.ApplyPendingLayout(summary);
    host.EndCriticalAction();
    result.Complete = !HasPending();
    return result;
}
