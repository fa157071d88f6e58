#pragma once
// Paragraph formatting as the commands give it: change records whose indents
// are read together, and the indent and bullet steps.
#include <cstdint>

#include "model/char_format.h"

struct TEditContext;
struct TChangeSummary;
class TOperation;

enum TIndentStepMode : int {
    ismLeftIndent = 0,
    ismFirstLineOutdent = 1,
    ismBulletsOn = 2,
    ismBulletsOff = 3,
};

// The fields of `changes` a paragraph of format `current` gets: a given left
// indent is the paragraph's leftmost edge, a given first-line indent keeps
// that edge, and fields equal to the current ones are dropped.
TParFormatingState ResolveParChanges(const TParFormatingState& current, const TParFormatingState& changes);

// Paragraphs first..last get the defined fields of `changes`, each resolved
// against its own format; one step per run of paragraphs resolving alike.
void FormatParagraphRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                          std::int32_t last, const TParFormatingState& changes);

// The indent or bullet step of `mode` for paragraphs first..last, by runs of
// equal left indent, first-line indent and bullet.
void StepIndents(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                 std::int32_t last, int mode, std::int32_t step);
