#pragma once
// Gives a range of text new character attributes. The first Redo rewrites the
// formatting tags of every paragraph part in the range; from then on each call
// swaps the rewritten bytes with the saved ones, so undo restores every tag at
// its offset. The paragraphs it writes it normalises itself, so that layout
// reading them in between moves none of the bytes it swaps.
#include <cstdint>
#include <vector>

#include "editing/normalisation_record.h"
#include "editing/sub_operation.h"
#include "foundation/flexible_string.h"
#include "model/char_format.h"

class TFormatTextOperation : public TSubOperation {
public:
    // Attributes of `newValues` that are undefined stay as they are.
    TFormatTextOperation(TEditContext& context, std::int32_t startPar, std::int32_t startOffset, std::int32_t endPar,
                         std::int32_t endOffset, const TCharFormatingState& newValues);
    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override { Swap(summary); }
    void Redo(TChangeSummary& summary) override;

private:
    struct TSavedPart {
        std::int32_t Par = 0;
        std::int32_t Byte = 0;          // where the part starts in its paragraph
        std::int32_t CurrentLength = 0;  // bytes of the part now in the paragraph
        TFlexibleString Bytes;           // the part's other form
    };
    void Apply();
    TFlexibleString Reformatted(const TFlexibleString& content, std::int32_t from, std::int32_t to) const;
    void Swap(TChangeSummary& summary);

    std::int32_t StartPar_, StartOffset_, EndPar_, EndOffset_;
    TCharFormatingState NewValues_;
    std::vector<TSavedPart> Saved_;
    TNormalisationRecord Normalised_;
    bool Applied_ = false;
};
