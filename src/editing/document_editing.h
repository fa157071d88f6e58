#pragma once
// What editing a laid-out document takes besides the document: the queue of
// deferred re-layouts, the change applier over the layout and the undo
// history, created and freed in the order they depend on each other. The
// document itself stays below the editing library, so this lives beside it
// and must be freed before it.
#include <chrono>
#include <cstdint>

#include "editing/layout_change_applier.h"
#include "editing/operation_manager.h"
#include "layout/par_reformating_manager.h"

class TDocument;

class TDocumentEditing : private TPendingLayoutHost {
public:
    explicit TDocumentEditing(TDocument& doc, std::int32_t hiddenPageLimit = kPaginateToEnd);

    TDocument& Doc() { return Doc_; }
    TParReformatingManager& Reformat() { return Reformat_; }
    TLayoutChangeApplier& Applier() { return Applier_; }
    TOperationManager& History() { return History_; }

    // The idle-time re-layout of the queued paragraphs, at most `budget` long
    // on `clock`; the result is applied with the caret where it is.
    TPendingResult ProcessPending(const TReformatClock& clock, std::chrono::steady_clock::duration budget);
    // Set while the window drags with the mouse or the ruler: the queue waits.
    bool Busy = false;

private:
    bool WindowBusy() const override { return Busy; }
    void BeginCriticalAction() override { Applier_.BeginCriticalAction(); }
    void EndCriticalAction() override { Applier_.EndCriticalAction(); }
    TLineRepaintSink& LineRepaints() override { return Lines_; }
    void ApplyPendingLayout(const TLayoutSummary& summary) override;

    TDocument& Doc_;
    TParReformatingManager Reformat_;
    TLayoutChangeApplier Applier_;
    // Freed first: its steps may free objects the document holds.
    TOperationManager History_;
    TLineRepaintListSink Lines_;
};
