#pragma once
// Steps of one character attribute (size, expansion, vertical offset), each
// run of the range stepped from its own value.
#include <cstdint>

#include "editing/edit_primitives.h"

struct TEditContext;
struct TChangeSummary;
class TOperation;

// Font size steps beyond the added ones: to the next standard size, or a scaling.
inline constexpr std::int32_t kStepToSmallerStandardSize = -2000;
inline constexpr std::int32_t kStepToLargerStandardSize = 2000;
// A step above this scales the size by (step - 2000) percent.
inline constexpr std::int32_t kScaleStepBase = 2000;

// The value attribute `attribute` (caSize, caExpansion or caVerticalOffset) takes from `current`.
std::int32_t SteppedCharValue(int attribute, std::int32_t current, std::int32_t step);

void StepCharAttribute(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                       TEditPosition to, int attribute, std::int32_t step);
