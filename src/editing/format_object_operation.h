#pragma once
// Swaps an embedded object's size and scales with the values held.
#include <cstdint>

#include "editing/sub_operation.h"

struct TObjectSizeValues {
    std::int32_t Width = 0, Height = 0, ScaleX = 100, ScaleY = 100;
    bool operator==(const TObjectSizeValues&) const = default;
};

class TFormatObjectOperation : public TSubOperation {
public:
    // The object is found by its id each time, never held by reference.
    TFormatObjectOperation(TEditContext& context, std::int32_t objectId, std::int32_t par, const TObjectSizeValues& values)
        : TSubOperation(context), ObjectId_(objectId), Par_(par), Values_(values) {}
    std::int64_t GetSize() const override { return 2 * static_cast<std::int64_t>(sizeof(*this)); }
    void Undo(TChangeSummary& summary) override { Toggle(summary); }
    void Redo(TChangeSummary& summary) override { Toggle(summary); }

private:
    void Toggle(TChangeSummary& summary);
    std::int32_t ObjectId_;
    std::int32_t Par_;
    TObjectSizeValues Values_;
};
