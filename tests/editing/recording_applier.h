/*
 * Takes the place of the layout side of an edit, so that tests can run steps without laying
 * anything out. Text and paragraph changes are logged and marked in the caller's summary,
 * insertions and removals renumber the pending queue, and ApplySummary finally stores the summary
 * and moves caret and selection to where it says.
 */
#pragma once
// A change applier for tests: it keeps caret and selection where the test
// puts them, answers layout questions from a table, keeps a pending re-layout
// queue by the applier contract and records every call.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "editing/change_applier.h"
#include "model/document.h"

class TRecordingApplier : public TChangeApplier {
public:
    explicit TRecordingApplier(TDocument& doc) : Doc_(doc) {}
    // Until this is called Mark does nothing and summaries stay unmarked. Only the pointer is
    // kept, so the context must live as long as changes are reported.
    void Bind(TEditContext& context) { Context_ = &context; }

    TCaretState Caret() const override { return CaretNow; }
    TSelectionState Selection() const override { return SelectionNow; }
    // Ten paragraphs make a page: paragraph 9 is on page 0, paragraph 23 on page 2.
    std::int32_t FirstLinePage(std::int32_t par) const override { return LaidOut ? par / 10 : kNone; }

    void TextChanged(std::int32_t par, std::int32_t atChar, std::int32_t charDelta, bool singlePlainChar,
                     TChangeSummary& summary, TLineRepaintList& lines) override {
        Log.push_back("text " + std::to_string(par) + " " + std::to_string(atChar) + " " + std::to_string(charDelta) +
                      (singlePlainChar ? " single" : ""));
        // Typing in place asks for one line's repaint and queues the paragraph, leaving the
        // summary untouched.
        if (singlePlainChar && InPlaceTyping) {
            lines.Add(par, 0);
            Pending.insert(par);
            return;
        }
        Mark(summary, par);
    }
    void ParagraphsChanged(std::int32_t first, std::int32_t last, TChangeSummary& summary) override {
        Log.push_back("pars " + std::to_string(first) + ".." + std::to_string(last));
        // Only the first paragraph is marked; `last` shows up in the log alone.
        Mark(summary, first);
    }
    // An entry equal to `at` moves too: two paragraphs inserted at 1 turn {0, 1, 2} into {0, 3,
    // 4}.
    void ParagraphsInserted(std::int32_t at, std::int32_t count) override {
        std::set<std::int32_t> shifted;
        for (std::int32_t p : Pending) shifted.insert(p >= at ? p + count : p);
        Pending = shifted;
    }
    // Entries inside the removed range are dropped: removing two at 1 turns {0, 1, 3} into {0, 1}.
    void ParagraphsRemoved(std::int32_t at, std::int32_t count) override {
        std::set<std::int32_t> shifted;
        for (std::int32_t p : Pending)
            if (p < at)
                shifted.insert(p);
            else if (p >= at + count)
                shifted.insert(p - count);
        Pending = shifted;
    }
    void PageParamsChanged() override { Log.push_back("page params"); }
    void StyleListChanged() override { Log.push_back("styles"); }
    void ApplySummary(const TChangeSummary& summary, const TLineRepaintList& lines, bool typing) override {
        Applied.push_back(summary);
        AppliedLines.push_back(lines.Count());
        AppliedTyping.push_back(typing);
        // Without a selection in the summary, caret and selection stay where the test put them.
        if (summary.SelStartPar != kNone) {
            SelectionNow = {summary.SelStartPar, summary.SelStartOffset, summary.SelEndPar, summary.SelEndOffset};
            CaretNow = {summary.CaretPar, summary.CaretOffset, summary.CaretLineHint};
        }
    }
    void RepaintPages(std::int32_t first, std::int32_t last, std::int32_t fromPar) override {
        Log.push_back("repaint " + std::to_string(first) + ".." + std::to_string(last) + " from " +
                      std::to_string(fromPar));
    }
    void BeginCriticalAction() override { ++CriticalDepth; }
    void EndCriticalAction() override { --CriticalDepth; }
    void CommandStatesChanged() override { ++CommandRefreshes; }

    TCaretState CaretNow;
    TSelectionState SelectionNow;
    bool LaidOut = true;
    bool InPlaceTyping = false;
    std::set<std::int32_t> Pending;
    std::vector<std::string> Log;
    // Applied, AppliedLines and AppliedTyping grow together, so one index describes one
    // ApplySummary call.
    std::vector<TChangeSummary> Applied;
    std::vector<std::int32_t> AppliedLines;
    std::vector<bool> AppliedTyping;
    int CriticalDepth = 0;
    int CommandRefreshes = 0;

private:
    void Mark(TChangeSummary& summary, std::int32_t par) {
        if (Context_ != nullptr) MarkParagraphChanged(*Context_, summary, par);
    }
    TDocument& Doc_;
    TEditContext* Context_ = nullptr;
};
