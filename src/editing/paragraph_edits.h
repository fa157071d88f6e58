#pragma once
// The edits that rearrange whole paragraphs or copy text: duplicate, join,
// split at the laid-out lines, and sort.
#include <cstdint>

#include "editing/edit_primitives.h"
#include "foundation/flexible_string.h"

struct TEditContext;
struct TChangeSummary;
class TOperation;

// `copy` (a fragment stream of from..to) goes in right after the range, and is selected.
void DuplicateText(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                   TEditPosition to, const TFlexibleString& copy, int flags);
// Message 2680 when first == last.
void JoinParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                    std::int32_t last, int flags);
void SplitParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                     std::int32_t last, int flags);
// Message 2680 when first == last.
void SortParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                    std::int32_t last, bool descending);
