#pragma once
// Moves a range of text to another place (drag and drop): one toggle. The
// text travels as the fragment stream of a removal, with the same embedded
// objects, and keeps its own attributes at the destination.
#include <cstdint>
#include <memory>

#include "editing/insert_delete_operation.h"
#include "editing/sub_operation.h"

struct TTextPoint {
    std::int32_t Par = 0;
    std::int32_t Offset = 0;
    bool operator==(const TTextPoint&) const = default;
};

// Where `point`, which lies at or after `end`, is once start..end is removed:
// in the range's last paragraph the offset moves with the paragraph, later
// paragraphs move up by the paragraphs removed.
TTextPoint MapPointAfterRemoval(const TTextPoint& point, const TTextPoint& start, const TTextPoint& end);

class TMoveTextOperation : public TSubOperation {
public:
    // The destination must not lie inside the source.
    TMoveTextOperation(TEditContext& context, const TTextPoint& sourceStart, const TTextPoint& sourceEnd,
                       const TTextPoint& destination);
    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override;
    void Redo(TChangeSummary& summary) override;

    // Where the moved text starts and ends after the move.
    TTextPoint MovedStart() const { return MovedStart_; }
    TTextPoint MovedEnd() const { return MovedEnd_; }

private:
    void MoveOnce(TChangeSummary& summary);

    TTextPoint SourceStart_, SourceEnd_, Destination_;
    TTextPoint MovedStart_, MovedEnd_;
    // The removal at the source and the insertion at the destination; neither
    // owns the objects, which stay the document's throughout.
    std::unique_ptr<TInsertDeleteOperation> Removal_;
    std::unique_ptr<TInsertDeleteOperation> Insertion_;
};
