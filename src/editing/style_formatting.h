#pragma once
// The edits that format text from styles: reset to the style, apply a style,
// a new document style list, and a style updated from the selection.
#include <cstdint>

#include "editing/edit_primitives.h"

struct TEditContext;
struct TChangeSummary;
struct TFormatStyleListInfo;
class TOperation;

// Each part of from..to gets its style's character format (`fonts`) or its paragraph format.
void ResetToStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                  TEditPosition to, bool fonts);

// Paragraphs first..last get style `style`; with `withCharacters` also its
// character format, where a paragraph's text has one value throughout.
void ApplyStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                std::int32_t last, std::int32_t style, bool withCharacters);

// Puts `info`'s list in place (the step takes the info over), then applies the
// style it names to paragraphs first..last.
void ApplyStyleList(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                    std::int32_t last, TFormatStyleListInfo& info);

// The style of paragraphs first..last takes what their selection has beyond its
// base; message 2685 when they are of different styles.
void UpdateStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to);
