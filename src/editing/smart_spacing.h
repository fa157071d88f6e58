#pragma once
// The spacing rule for cut and paste: after text has gone in or out, exactly
// one space separates two words, and none stands between a word and the
// punctuation that hugs it.
#include <cstdint>

#include "editing/edit_primitives.h"

struct TSpacingResult {
    std::int32_t RemovedBefore = 0;
    std::int32_t RemovedAfter = 0;
    std::int32_t Inserted = 0;  // 0 or 1
};

TSpacingResult SmartSpacing(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition at);
