#pragma once
// A document's linear undo history: operations at and below Current are
// done, those above it undone. It bounds itself by memory, groups typed
// characters into words, and knows which point equals the saved file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/change_applier.h"
#include "editing/operation.h"

class TDocument;

inline constexpr std::int64_t kHistoryLimit = 4194304;

// The name an operation shows in the undo and redo captions and in messages.
std::string OperationName(std::int32_t nameId);

class TOperationManager {
public:
    // The history must be freed before its document: its steps may free the
    // document's objects they hold.
    TOperationManager(TDocument& document, TChangeApplier& applier);
    ~TOperationManager();
    TOperationManager(const TOperationManager&) = delete;
    TOperationManager& operator=(const TOperationManager&) = delete;

    TEditContext& Context() { return Context_; }
    // A new operation for a command, recording the caret and selection now.
    std::unique_ptr<TOperation> NewOperation(std::int32_t nameId) { return std::make_unique<TOperation>(Context_, nameId); }

    TOperation& GetOperations(std::int32_t i) const;
    std::int32_t OperationCount() const { return static_cast<std::int32_t>(History_.size()); }
    const TParLineRepaintInfo& GetLineRepaintInfos(std::int32_t i) const { return Context_.LineRepaints.GetLineRepaintInfos(i); }
    std::int32_t LineRepaintInfoCount() const { return Context_.LineRepaints.Count(); }
    void AddLineRepaintInfo(std::int32_t par, std::int32_t line) { Context_.LineRepaints.Add(par, line); }
    void RemoveLineRepaintInfosFrom(std::int32_t par) { Context_.LineRepaints.RemoveFrom(par); }

    // Records an executed command; one without steps leaves no trace.
    void AddOperation(std::unique_ptr<TOperation> operation);
    bool CanUndo() const { return Current_ >= 0; }
    bool CanRedo() const { return Current_ < OperationCount() - 1; }
    void Undo();
    void Redo();
    void UndoAll();
    void RedoAll();
    void ClearUndo();
    void ClearRedo();

    // The document now equals its file, or its safe copy.
    void MarkSaved() { SavedIndex_ = Current_; }
    void MarkRestoredFromSafeCopy();
    void MarkSafeCopyWritten() { SafeCopyIndex_ = Current_; }

    void MarkParagraphChanged(TChangeSummary& summary, std::int32_t par) { ::MarkParagraphChanged(Context_, summary, par); }
    void ApplySummary(const TChangeSummary& summary);
    void RepaintPages(std::int32_t first, std::int32_t last, std::int32_t fromPar) {
        Context_.Applier.RepaintPages(first, last, fromPar);
    }

    // Menu texts: "&Undo " or "&Redo " and the operation's name, or the
    // "nothing to do" texts when the command is disabled.
    std::string UndoCaption() const;
    std::string RedoCaption() const;

    std::int32_t Current() const { return Current_; }
    std::int32_t SavedIndex() const { return SavedIndex_; }
    std::int32_t SafeCopyIndex() const { return SafeCopyIndex_; }
    std::int64_t TotalSize() const { return TotalSize_; }
    bool GroupUndo = true;  // the option that groups typed characters into words

private:
    // Undo or redo operation `index`, keeping the size total right: steps
    // may change their size when toggled.
    void UndoAt(std::int32_t index, TChangeSummary& summary);
    void RedoAt(std::int32_t index, TChangeSummary& summary);
    bool GroupsWith(const TOperation& done, const TOperation& candidate, bool firstInBatch) const;
    void DropAbove(std::int32_t index);
    void FinishUndoRedo(const TChangeSummary& summary, bool typing);
    void EvictOldest();

    TDocument& Document_;
    TEditContext Context_;
    std::vector<std::unique_ptr<TOperation>> History_;
    std::int32_t Current_ = -1;
    std::int32_t SavedIndex_ = -1;
    std::int32_t SafeCopyIndex_ = kNone;
    std::int64_t TotalSize_ = 0;
};
