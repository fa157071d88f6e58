/*
 * Plays a command's steps forwards or backwards and reports the combined change. PerformStep runs
 * a step for the first time and hands it to the operation, which owns it from then on;
 * GetUndoSummary and GetRedoSummary later toggle those same steps and merge their summaries. A
 * step relies on the document state its neighbour left, so the list order matters.
 */
#include "editing/operation.h"

#include "editing/insert_delete_operation.h"
#include "foundation/errors.h"

namespace {
void SetPlacement(TChangeSummary& summary, const TSelectionState& selection, const TCaretState& caret) {
    summary.SelStartPar = selection.StartPar;
    summary.SelStartOffset = selection.StartOffset;
    summary.SelEndPar = selection.EndPar;
    summary.SelEndOffset = selection.EndOffset;
    summary.CaretPar = caret.ParIndex;
    summary.CaretOffset = caret.CharIndex;
    summary.CaretLineHint = caret.LineHint;
}
}  // namespace

// Must be built before the command edits anything, because the caret and selection to return to
// are read from the applier here.
TOperation::TOperation(TEditContext& context, std::int32_t nameId)
    : NameId(nameId),
      SelBefore(context.Applier.Selection()),
      CaretBefore(context.Applier.Caret()),
      Context_(context) {}

void TOperation::AddSubOperation(std::unique_ptr<TSubOperation> step) { SubOperations_.push_back(std::move(step)); }

TSubOperation& TOperation::GetSubOperations(std::int32_t i) const {
    CheckIndex(i, SubOperationCount(), "SubOperation", "TOperation", "GetSubOperations");
    return *SubOperations_[static_cast<std::size_t>(i)];
}

std::int64_t TOperation::GetSize() const {
    std::int64_t size = static_cast<std::int64_t>(sizeof(TOperation) + sizeof(SubOperations_) +
                                                  SubOperations_.capacity() * sizeof(SubOperations_[0]));
    for (const auto& step : SubOperations_) size += step->GetSize();
    return size;
}

bool TOperation::IsSingleCharEdit() const {
    if (SubOperations_.size() != 1) return false;
    const auto* step = dynamic_cast<const TInsertDeleteOperation*>(SubOperations_[0].get());
    return step != nullptr && step->HasFlag(TInsertDeleteOperation::SingleChar);
}

bool TOperation::IsSpaceEdit() const {
    if (!IsSingleCharEdit()) return false;
    return static_cast<const TInsertDeleteOperation&>(*SubOperations_[0]).HasFlag(TInsertDeleteOperation::IsSpace);
}

// Despite its name this changes the document: it runs the steps' Undo and fills the summary on the
// way.
void TOperation::GetUndoSummary(TChangeSummary& summary) {
    summary = TChangeSummary{};
    for (auto step = SubOperations_.rbegin(); step != SubOperations_.rend(); ++step) {
        TChangeSummary one;
        (*step)->Undo(one);
        MergeSummary(summary, one);
    }
    // Comes after the merging, so the recorded placement replaces whatever the steps put into the
    // summary.
    SetPlacement(summary, SelBefore, CaretBefore);
}

void TOperation::GetRedoSummary(TChangeSummary& summary) {
    summary = TChangeSummary{};
    for (auto& step : SubOperations_) {
        TChangeSummary one;
        step->Redo(one);
        MergeSummary(summary, one);
    }
    SetPlacement(summary, SelAfter, CaretAfter);
}

void TOperation::RecordAfter() {
    SelAfter = Context_.Applier.Selection();
    CaretAfter = Context_.Applier.Caret();
}

void PerformStep(TOperation* operation, std::unique_ptr<TSubOperation> step, TChangeSummary& summary) {
    TChangeSummary one;
    // Redo runs before the hand-over, so a step that throws is freed here and does not join the
    // operation.
    step->Redo(one);
    MergeSummary(summary, one);
    if (operation != nullptr) operation->AddSubOperation(std::move(step));
}
