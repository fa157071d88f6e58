#pragma once
// One named user command as a list of steps, with the caret and selection
// before it ran and after it was recorded.
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/change_applier.h"
#include "editing/sub_operation.h"

class TOperation {
public:
    TOperation(TEditContext& context, std::int32_t nameId);

    void AddSubOperation(std::unique_ptr<TSubOperation> step);
    TSubOperation& GetSubOperations(std::int32_t i) const;
    std::int32_t SubOperationCount() const { return static_cast<std::int32_t>(SubOperations_.size()); }
    bool IsEmpty() const { return SubOperations_.empty(); }
    std::int64_t GetSize() const;
    // One step that inserted or removed exactly one character.
    bool IsSingleCharEdit() const;
    // Whether that one character is a space.
    bool IsSpaceEdit() const;

    // Undo every step, last first; caret and selection as before the command.
    void GetUndoSummary(TChangeSummary& summary);
    // Redo every step, first first; caret and selection as after it.
    void GetRedoSummary(TChangeSummary& summary);
    // Records the caret and selection the command left.
    void RecordAfter();

    std::int32_t NameId;
    bool LinkedWithPrevious = false;
    TSelectionState SelBefore, SelAfter;
    TCaretState CaretBefore, CaretAfter;

private:
    TEditContext& Context_;
    std::vector<std::unique_ptr<TSubOperation>> SubOperations_;
};

// Performs `step` (its first Redo), merges its summary into `summary` and
// hands it to `operation`, or frees it when there is no operation.
void PerformStep(TOperation* operation, std::unique_ptr<TSubOperation> step, TChangeSummary& summary);
