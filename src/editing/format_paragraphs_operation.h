#pragma once
// Swaps paragraph format fields with the values held: one toggle. The values
// are packed with the field index into 32-bit words, so they are clamped to
// the 24-bit signed range when they enter; a swap then never truncates.
#include <cstdint>
#include <vector>

#include "editing/sub_operation.h"
#include "foundation/flexible_string.h"
#include "model/char_format.h"

inline constexpr std::int32_t kMinPacked24 = -8388608;
inline constexpr std::int32_t kMaxPacked24 = 8388607;
std::int32_t ClampTo24Bits(std::int32_t value);

class TFormatParagraphsOperation : public TSubOperation {
public:
    // Gives paragraphs first..last every defined field of `changes`.
    TFormatParagraphsOperation(TEditContext& context, std::int32_t first, std::int32_t last,
                               const TParFormatingState& changes);
    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override { Toggle(summary); }
    void Redo(TChangeSummary& summary) override { Toggle(summary); }

    // Header word per paragraph (index in the low 24 bits, pair count in the
    // high 8), then pair words (value in the low 24 bits, field in the high 8).
    const TFlexibleString& Changes() const { return Changes_; }

private:
    void Toggle(TChangeSummary& summary);
    TFlexibleString Changes_;
};
