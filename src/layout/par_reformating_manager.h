#pragma once
// Keeps a windowed document's layout up to date after changes: the fast path
// for typing, the queue of paragraphs whose full re-layout waits for the user
// to pause, and the pagination from the first changed page. The editing side
// reaches it through a thin adapter of its change applier.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "layout/layout_summary.h"

class TDocument;

// What working off the queue needs from the window and the history.
class TPendingLayoutHost {
public:
    virtual ~TPendingLayoutHost() = default;
    // A mouse operation or ruler drag is under way.
    virtual bool WindowBusy() const = 0;
    virtual void BeginCriticalAction() = 0;
    virtual void EndCriticalAction() = 0;
    // Where the history keeps the lines changed in place.
    virtual TLineRepaintSink& LineRepaints() = 0;
    // Applies the merged result with the document's caret as it is: pagination
    // from the first changed page, repaint and caret placement.
    virtual void ApplyPendingLayout(const TLayoutSummary& summary) = 0;
};

using TReformatClock = std::function<std::chrono::steady_clock::time_point()>;

struct TPendingResult {
    bool Ran = false;
    std::int32_t Processed = 0;  // paragraphs laid out again (stale entries not counted)
    bool Complete = false;       // nothing is pending any more
};

class TParReformatingManager {
public:
    explicit TParReformatingManager(TDocument& doc) : Doc_(doc) {}

    TDocument& Doc() const { return Doc_; }

    // The queue, without duplicates; the last entry is worked off first.
    void QueueParagraph(std::int32_t index);
    bool HasPending() const { return !Pending_.empty(); }
    std::int32_t PendingCount() const { return static_cast<std::int32_t>(Pending_.size()); }
    std::int32_t GetPending(std::int32_t i) const;

    // Upkeep of the queue when paragraphs come and go, called after the
    // paragraph list changed: entries at or after `at` move up by `count`;
    // removed entries are dropped, later ones move down, and none is kept
    // past the end of the document.
    void ParagraphsInserted(std::int32_t at, std::int32_t count);
    void ParagraphsRemoved(std::int32_t at, std::int32_t count);

    // The text of paragraph `par` changed by `charDelta` characters at
    // `atChar`. One typed or removed plain character is re-broken in its line
    // when possible (the line is listed, the paragraph queued, nothing to
    // paginate); otherwise the paragraph is laid out again from that line.
    TLayoutSummary TextChanged(std::int32_t par, std::int32_t atChar, std::int32_t charDelta, bool singlePlainChar,
                               TLineRepaintSink& lines);
    // The single-line fast path alone, with the byte and character deltas of
    // the change; true when the line could be re-broken in place.
    bool TryRelayoutLine(std::int32_t par, std::int32_t atChar, std::int32_t byteDelta, std::int32_t charDelta,
                         TLineRepaintSink& lines);
    // Paragraphs first..last need a full re-layout and new pages.
    TLayoutSummary ParagraphsChanged(std::int32_t first, std::int32_t last);

    // Brings the pages up to date after a summary was applied: from the page
    // before the first changed one (lines may move back to it), or from the
    // start for a change of the whole document, until the page count passes
    // `pageLimit` (the last page the window shows) or the document ends.
    void Repaginate(const TLayoutSummary& summary, bool wholeDocument, std::int32_t pageLimit);

    // Works off the queue, last entry first, until it is empty or `budget` has
    // passed on `clock` (one paragraph at least); what is left waits for the
    // next call. Entries that no longer name a paragraph are dropped.
    TPendingResult ProcessPending(TPendingLayoutHost& host, const TReformatClock& clock,
                                  std::chrono::steady_clock::duration budget);

private:
    TDocument& Doc_;
    std::vector<std::int32_t> Pending_;
};
