#pragma once
// The smallest reversible change of a document. The primitive that creates a
// step performs it by calling Redo once; the history then calls Undo and Redo
// alternately, each time in the document state the other call left.
#include <cstdint>

#include "editing/change_applier.h"
#include "editing/change_summary.h"

class TSubOperation {
public:
    explicit TSubOperation(TEditContext& context) : Context_(context) {}
    virtual ~TSubOperation() = default;
    TSubOperation(const TSubOperation&) = delete;
    TSubOperation& operator=(const TSubOperation&) = delete;

    // Estimated bytes held, for the bound of the history.
    virtual std::int64_t GetSize() const = 0;
    virtual void Undo(TChangeSummary& summary) = 0;
    virtual void Redo(TChangeSummary& summary) = 0;

protected:
    TEditContext& Context_;
};
