/*
 * Moves a range of text by pairing two toggles: a removal at the source and an insertion at the
 * destination. The first Redo runs the removal, wraps its stream in format tags and builds the
 * insertion from the result; later calls only replay the pair. The insertion's position is counted
 * in the document without the source text, so the removal must come first on Redo and last on
 * Undo.
 */
#include "editing/move_text_operation.h"

#include "editing/content_edit.h"
#include "editing/fragment_stream.h"
#include "foundation/errors.h"
#include "model/document.h"

namespace {

bool Before(const TTextPoint& a, const TTextPoint& b) {
    return a.Par != b.Par ? a.Par < b.Par : a.Offset < b.Offset;
}

TCharFormatingState FormatAtPoint(const TDocument& doc, const TTextPoint& point) {
    const TFlexibleString& content = doc.GetParagraphs(point.Par).Content();
    return FormatAtByte(content, InsertionByteOffset(content, point.Offset));
}

// The attributes in force after the stream's last item, when it is inserted where `start` is in force.
TCharFormatingState FormatAfterStream(const TFlexibleString& stream, const TCharFormatingState& start) {
    // A lone segment continues the format in force at the insertion point, while the last of
    // several starts from the default format. The segment list must not be empty, as its last
    // element is read.
    const std::vector<TFragmentSegment> segments = ReadFragmentSegments(stream);
    const TFragmentSegment& last = segments.back();
    const TCharFormatingState from = segments.size() == 1 ? start : DefaultCharFormat();
    return FormatAfter(from, stream.Data() + last.Begin, last.End - last.Begin);
}

}  // namespace

// Expects a point at or after `end`. With 2:5 to 4:3 removed, 4:10 joins paragraph 2 at 5 + (10 -
// 3) = 12, and 6:1 only moves up two paragraphs to 4:1.
TTextPoint MapPointAfterRemoval(const TTextPoint& point, const TTextPoint& start, const TTextPoint& end) {
    if (point.Par == end.Par) return {start.Par, start.Offset + (point.Offset - end.Offset)};
    return {point.Par - (end.Par - start.Par), point.Offset};
}

TMoveTextOperation::TMoveTextOperation(TEditContext& context, const TTextPoint& sourceStart,
                                       const TTextPoint& sourceEnd, const TTextPoint& destination)
    : TSubOperation(context), SourceStart_(sourceStart), SourceEnd_(sourceEnd), Destination_(destination) {
    // Both comparisons are strict, so a destination exactly at either end of the source is
    // accepted.
    if (Before(SourceStart_, Destination_) && Before(Destination_, SourceEnd_))
        throw EGeneralError("Destination inside the moved text - TMoveTextOperation.Create");
}

std::int64_t TMoveTextOperation::GetSize() const {
    std::int64_t size = sizeof(*this);
    if (Removal_) size += Removal_->GetSize();
    if (Insertion_) size += Insertion_->GetSize();
    return size;
}

void TMoveTextOperation::MoveOnce(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    const TTextPoint target =
        !Before(SourceStart_, Destination_) ? Destination_ : MapPointAfterRemoval(Destination_, SourceStart_, SourceEnd_);
    // Must be read before the removal, while the source text is still there to give its starting
    // format.
    const TCharFormatingState textFormat = FormatAtPoint(doc, SourceStart_);
    Removal_ = TInsertDeleteOperation::Remove(Context_, SourceStart_.Par, SourceStart_.Offset, SourceEnd_.Par,
                                              SourceEnd_.Offset, false);
    TChangeSummary one;
    Removal_->Redo(one);
    MergeSummary(summary, one);

    // Read after the removal, as `target` is a position in the shortened document.
    const TCharFormatingState there = FormatAtPoint(doc, target);
    TFlexibleString moved;
    // The tags in front switch from the destination's format to the source's, and those behind
    // switch back from whatever the stream ends with. Bold text moved into plain text thus stays
    // bold, and the text after it stays plain.
    AppendFormatDifference(moved, there, textFormat);
    moved.Append(Removal_->Stream());
    AppendFormatDifference(moved, FormatAfterStream(Removal_->Stream(), textFormat), there);
    Insertion_ = TInsertDeleteOperation::Insert(Context_, target.Par, target.Offset, std::move(moved), false);
    Insertion_->Redo(one);
    MergeSummary(summary, one);
    MovedStart_ = target;
    Insertion_->GetEndPosition(MovedEnd_.Par, MovedEnd_.Offset);
}

void TMoveTextOperation::Redo(TChangeSummary& summary) {
    summary = TChangeSummary{};
    if (!Removal_) {
        MoveOnce(summary);
        return;
    }
    TChangeSummary one;
    Removal_->Redo(one);
    MergeSummary(summary, one);
    Insertion_->Redo(one);
    MergeSummary(summary, one);
}

// Needs an earlier Redo, which creates both steps. The inserted text goes first, because the
// removal can put its stream back only into the document as it left it.
void TMoveTextOperation::Undo(TChangeSummary& summary) {
    summary = TChangeSummary{};
    TChangeSummary one;
    Insertion_->Undo(one);
    MergeSummary(summary, one);
    Removal_->Undo(one);
    MergeSummary(summary, one);
}
