/*
 * Keeps the undo history as one list with a cursor and moves the document along it. AddOperation
 * cuts off the redo part, evicts old entries to respect the size limit and appends. Undo and Redo
 * shift Current_ over one or more operations, collect the changes in a single summary and pass it
 * to FinishUndoRedo, which has it applied and refreshes the modified and safe-copy states. The
 * saved and safe-copy marks are indices into the same list, with -1 for the state before the first
 * operation, so removing entries means adjusting marks, cursor and TotalSize_ together.
 */
#include "editing/operation_manager.h"

#include <cstdlib>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "model/document.h"

namespace {
constexpr int kUndoCaption = 3740;
constexpr int kRedoCaption = 3760;
constexpr int kNothingToUndo = 3700;
constexpr int kNothingToRedo = 3720;
constexpr int kOperationNames = 3840;

// Pushes the undo flag (and the typing flag when asked) and pops them on every exit.
class TUndoingFlags {
public:
    explicit TUndoingFlags(TDocument& doc) : Doc_(doc) { Doc_.SetDocStateFlag(dsUndoing); }
    ~TUndoingFlags() { Doc_.PopDocStateFlags(1); }
    TUndoingFlags(const TUndoingFlags&) = delete;
    TUndoingFlags& operator=(const TUndoingFlags&) = delete;

private:
    TDocument& Doc_;
};
}  // namespace

// Name ids are offsets into the string table: id 420 reads string 4260.
std::string OperationName(std::int32_t nameId) { return GetStr(kOperationNames + nameId); }

TOperationManager::TOperationManager(TDocument& document, TChangeApplier& applier)
    : Document_(document), Context_{document, applier, {}} {}

TOperationManager::~TOperationManager() {
    // Newest first: an older step may hold objects a newer one refers to.
    while (!History_.empty()) History_.pop_back();
}

TOperation& TOperationManager::GetOperations(std::int32_t i) const {
    CheckIndex(i, OperationCount(), "Operation", "TOperationManager", "GetOperations");
    return *History_[static_cast<std::size_t>(i)];
}

// Each size is subtracted while the operation still exists. Marks above the cut are forgotten,
// since undo and redo can no longer reach those states.
void TOperationManager::DropAbove(std::int32_t index) {
    while (OperationCount() - 1 > index) {
        TotalSize_ -= History_.back()->GetSize();
        History_.pop_back();
    }
    if (SavedIndex_ != kNone && SavedIndex_ > index) SavedIndex_ = kNone;
    if (SafeCopyIndex_ != kNone && SafeCopyIndex_ > index) SafeCopyIndex_ = kNone;
}

// Indices move down by one: a mark at 0 becomes -1, the state before the new first operation, and
// a mark at -1 becomes kNone.
void TOperationManager::EvictOldest() {
    TotalSize_ -= History_.front()->GetSize();
    // A point that falls off the start can never be reached again.
    SavedIndex_ = SavedIndex_ != kNone && SavedIndex_ >= 0 ? SavedIndex_ - 1 : kNone;
    SafeCopyIndex_ = SafeCopyIndex_ != kNone && SafeCopyIndex_ >= 0 ? SafeCopyIndex_ - 1 : kNone;
    History_.erase(History_.begin());
    --Current_;
}

void TOperationManager::AddOperation(std::unique_ptr<TOperation> operation) {
    if (operation == nullptr || operation->IsEmpty()) return;
    Document_.SetModified(true);
    operation->RecordAfter();
    // Dropping the redo part first keeps its size from pushing out older operations, and leaves
    // Current_ at the last entry, which the append below relies on.
    DropAbove(Current_);
    // An operation larger than kHistoryLimit on its own empties the history but is still stored,
    // so the latest command can be undone.
    const std::int64_t size = operation->GetSize();
    while (!History_.empty() && size + TotalSize_ > kHistoryLimit) EvictOldest();
    History_.push_back(std::move(operation));
    TotalSize_ += size;
    ++Current_;
    Document_.DocState.Include(dsSafeCopyOutdated);
    Context_.Applier.CommandStatesChanged();
}

void TOperationManager::UndoAt(std::int32_t index, TChangeSummary& summary) {
    TOperation& operation = GetOperations(index);
    TotalSize_ -= operation.GetSize();
    TChangeSummary one;
    operation.GetUndoSummary(one);
    MergeSummary(summary, one);
    TotalSize_ += operation.GetSize();
}

void TOperationManager::RedoAt(std::int32_t index, TChangeSummary& summary) {
    TOperation& operation = GetOperations(index);
    TotalSize_ -= operation.GetSize();
    TChangeSummary one;
    operation.GetRedoSummary(one);
    MergeSummary(summary, one);
    TotalSize_ += operation.GetSize();
}

// A space closes the batch unless it was toggled first: after typing "ab cd ", one Undo takes the
// last space, "cd" and the space before it, leaving "ab". The carets before both edits must be in
// the same paragraph and less than 2 characters apart.
bool TOperationManager::GroupsWith(const TOperation& done, const TOperation& candidate, bool firstInBatch) const {
    return GroupUndo && done.IsSingleCharEdit() && candidate.IsSingleCharEdit() &&
           (!done.IsSpaceEdit() || firstInBatch) && done.CaretBefore.ParIndex == candidate.CaretBefore.ParIndex &&
           std::abs(std::int64_t{done.CaretBefore.CharIndex} - candidate.CaretBefore.CharIndex) < 2;
}

void TOperationManager::Undo() {
    Context_.Applier.BeginCriticalAction();
    TChangeSummary summary;
    {
        TUndoingFlags undoing(Document_);
        std::int32_t undone = 0;
        while (Current_ >= 0) {
            UndoAt(Current_, summary);
            --Current_;
            const TOperation& justUndone = GetOperations(Current_ + 1);
            const bool more = Current_ >= 0;
            if (more && GroupsWith(justUndone, GetOperations(Current_), undone == 0)) {
                ++undone;
                continue;
            }
            ++undone;
            // A linked operation pulls its predecessor into the same Undo: with 1 and 2 linked,
            // undoing 2 continues through 1 to 0.
            if (!more || !justUndone.LinkedWithPrevious) break;
        }
        // With nothing to undo, undone is 0 and the short circuit avoids asking for an operation
        // that may not exist.
        const bool typing = undone == 1 && GetOperations(Current_ + 1).IsSingleCharEdit();
        FinishUndoRedo(summary, typing);
    }
    Context_.Applier.EndCriticalAction();
}

void TOperationManager::Redo() {
    Context_.Applier.BeginCriticalAction();
    TChangeSummary summary;
    {
        TUndoingFlags undoing(Document_);
        std::int32_t redone = 0;
        while (Current_ < OperationCount() - 1) {
            RedoAt(Current_ + 1, summary);
            ++Current_;
            const TOperation& justRedone = GetOperations(Current_);
            const bool more = Current_ + 1 < OperationCount();
            if (more && GroupsWith(justRedone, GetOperations(Current_ + 1), redone == 0)) {
                ++redone;
                continue;
            }
            ++redone;
            // The link is stored on the later operation, so Redo looks at the next one where Undo
            // looks at the one just undone.
            if (!more || !GetOperations(Current_ + 1).LinkedWithPrevious) break;
        }
        const bool typing = redone == 1 && Current_ >= 0 && GetOperations(Current_).IsSingleCharEdit();
        FinishUndoRedo(summary, typing);
    }
    Context_.Applier.EndCriticalAction();
}

void TOperationManager::UndoAll() {
    Context_.Applier.BeginCriticalAction();
    TChangeSummary summary;
    {
        TUndoingFlags undoing(Document_);
        // One summary gathers the whole history, so it is applied only once, after the loop.
        for (; Current_ >= 0; --Current_) UndoAt(Current_, summary);
        FinishUndoRedo(summary, false);
    }
    Context_.Applier.EndCriticalAction();
}

void TOperationManager::RedoAll() {
    Context_.Applier.BeginCriticalAction();
    TChangeSummary summary;
    {
        TUndoingFlags undoing(Document_);
        for (; Current_ < OperationCount() - 1; ++Current_) RedoAt(Current_ + 1, summary);
        FinishUndoRedo(summary, false);
    }
    Context_.Applier.EndCriticalAction();
}

void TOperationManager::FinishUndoRedo(const TChangeSummary& summary, bool typing) {
    // ApplySummary reads dsTyping, so the flag has to be set before that call and popped after it.
    if (typing) Document_.SetDocStateFlag(dsTyping);
    ApplySummary(summary);
    if (typing) Document_.PopDocStateFlags(1);
    Document_.SetModified(Current_ != SavedIndex_);
    if (Current_ == SafeCopyIndex_)
        Document_.DocState.Exclude(dsSafeCopyOutdated);
    else
        Document_.DocState.Include(dsSafeCopyOutdated);
    Context_.Applier.CommandStatesChanged();
}

void TOperationManager::ClearUndo() {
    for (std::int32_t i = 0; i <= Current_; ++i) TotalSize_ -= GetOperations(i).GetSize();
    // Marks among the undone operations shift with them: with Current_ at 2 and a mark at 5, three
    // entries go and the mark becomes 2.
    SavedIndex_ = SavedIndex_ != kNone && Current_ < SavedIndex_ ? SavedIndex_ - Current_ - 1 : kNone;
    SafeCopyIndex_ = SafeCopyIndex_ != kNone && Current_ < SafeCopyIndex_ ? SafeCopyIndex_ - Current_ - 1 : kNone;
    History_.erase(History_.begin(), History_.begin() + (Current_ + 1));
    Current_ = -1;
    Context_.Applier.CommandStatesChanged();
}

void TOperationManager::ClearRedo() {
    DropAbove(Current_);
    Context_.Applier.CommandStatesChanged();
}

// The content matches the safe copy but not the file. The -1 is right only while no operation
// counts as done.
void TOperationManager::MarkRestoredFromSafeCopy() {
    SavedIndex_ = kNone;
    SafeCopyIndex_ = -1;
}

void TOperationManager::ApplySummary(const TChangeSummary& summary) {
    Document_.ClearDocStateFlag(dsCaretActive);
    // One flag cleared above and two set here make the three that both exits pop; another flag
    // needs both counts raised.
    Document_.SetDocStateFlags(DocStates({dsNoRepaint, dsKeepCaretShape}));
    try {
        if (summary.FirstPar != kNone) Context_.LineRepaints.RemoveFrom(summary.FirstPar);
        Context_.Applier.ApplySummary(summary, Context_.LineRepaints, Document_.HasDocState(dsTyping));
    } catch (...) {
        Document_.PopDocStateFlags(3);
        throw;
    }
    Document_.PopDocStateFlags(3);
    Document_.DocState.Exclude(dsKeepCaretFormat);
    Context_.LineRepaints.Clear();
    Context_.Applier.CommandStatesChanged();
}

std::string TOperationManager::UndoCaption() const {
    if (!CanUndo()) return GetStr(kNothingToUndo);
    return GetStr(kUndoCaption) + OperationName(GetOperations(Current_).NameId);
}

std::string TOperationManager::RedoCaption() const {
    if (!CanRedo()) return GetStr(kNothingToRedo);
    return GetStr(kRedoCaption) + OperationName(GetOperations(Current_ + 1).NameId);
}
