#pragma once
// The rectangular block on the clipboard: its lines as paragraphs, or the sum
// of the numbers written on its lines. Neither changes the document.
#include <cstdint>
#include <vector>

#include "editing/rectangular_block.h"
#include "foundation/flexible_string.h"

class TClipboardSink;
class TExpressionEvaluator;

// The block's text as a fragment stream: one paragraph per line of the block,
// an empty one for a line the band misses, each line's part starting from the
// attributes it has in the document.
struct TBlockFragment {
    TFlexibleString Stream;
    std::int32_t ParBreaks = 0;
};
TBlockFragment BlockFragment(const TDocument& doc, const std::vector<TBlockLinePart>& lines);

// Puts the block on the clipboard with the "Rectangular Selection" marker;
// a failure is reported to the user and leaves nothing copied.
bool CopyBlock(TDocument& doc, const TRectangularBlock& block, TClipboardSink& clipboard);

// Evaluates every line's part and puts the total on the clipboard as text.
// The first part that does not evaluate stops the sum with its fault
// selected, and nothing is copied.
bool SumBlock(TDocument& doc, const TRectangularBlock& block, TExpressionEvaluator& evaluator,
              TClipboardSink& clipboard);
