#pragma once
// A rectangular block chosen with the mouse: the band of laid-out lines from
// the line under the press point to the line under the current point, between
// the press x and the current x. Deleting, formatting, copying and summing it
// all work line by line on the characters inside the band.
#include <cstdint>
#include <vector>

#include "layout/line_drawing.h"
#include "model/char_format.h"
#include "model/doc_position.h"
#include "model/text_boundaries.h"

class TDocument;
class TOperation;
struct TChangeSummary;
struct TEditContext;

struct TRectangularBlock {
    // Located positions: each LineIndex is the line under its point.
    TDocPosition Press;
    TDocPosition Current;
    // Page-relative screen x of the two points.
    std::int32_t PressX = 0;
    std::int32_t CurrentX = 0;
};

// The earlier of the two positions, by paragraph, line and character, and the later.
const TDocPosition& BlockStart(const TRectangularBlock& block);
const TDocPosition& BlockEnd(const TRectangularBlock& block);

// One line of the block and its part of it, as offsets in its paragraph.
struct TBlockLinePart {
    std::int32_t Par = 0;
    std::int32_t Line = 0;
    TCharRange Part;
    bool operator==(const TBlockLinePart&) const = default;
};

// Every line of the block, paragraph by paragraph and line by line from the
// block's first line to its last.
std::vector<TBlockLinePart> BlockLineParts(TDocument& doc, const TRectangularBlock& block);
// The block as line drawing shows it.
TBlockExtent BlockExtentOf(TDocument& doc, const TRectangularBlock& block);

// The caret goes to the block's start, as a mouse selection puts it.
void PlaceCaretAtBlockStart(TDocument& doc, const TRectangularBlock& block);

// The non-empty parts in the order they are processed: paragraph by
// paragraph, and in each from its last line up, so that changing one part
// leaves the offsets of the parts still to come valid.
std::vector<TBlockLinePart> PartsUpwards(const std::vector<TBlockLinePart>& lines);

// Removes the text of every line's part; one operation of steps.
void DeleteBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                 const TRectangularBlock& block);
// Gives every line's part the defined attributes of `changes`.
void FormatBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                 const TRectangularBlock& block, const TCharFormatingState& changes);
