#pragma once
// Rectangular blocks for the edit scripts: two points on laid-out lines, as
// the mouse would give them, and a band of x values that may cover whole
// lines, miss the shorter ones or lie past every line's end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/rectangular_block.h"
#include "model/char_format.h"

class TDocument;

TRectangularBlock RandomBlock(TDocument& doc, const std::array<std::uint32_t, 6>& r);

// Every paragraph's plain text, and the same with the block's parts cut out
// of it, which is what deleting the block must leave.
std::vector<std::string> PlainTexts(const TDocument& doc);
std::vector<std::string> PlainTextsWithoutBlock(TDocument& doc, const TRectangularBlock& block);

// The format of every character, paragraph by paragraph, and the same with
// `changes` given to the block's parts, which is what formatting it must leave.
using TCharFormats = std::vector<std::vector<TCharFormatingState>>;
TCharFormats CharFormats(TDocument& doc);
TCharFormats CharFormatsWithBlock(TDocument& doc, const TRectangularBlock& block, const TCharFormatingState& changes);
