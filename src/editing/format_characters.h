#pragma once
// Character formatting of a range, the routine of the format-characters edit
// and of every command that formats parts of the text the same way.
#include "editing/edit_primitives.h"
#include "model/char_format.h"

struct TEditContext;
struct TChangeSummary;
class TOperation;

// The defined attributes of `changes` go to the text from..to; an empty range
// gives them to the caret format instead, for the text typed next.
void FormatCharacterRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                          TEditPosition to, const TCharFormatingState& changes);
