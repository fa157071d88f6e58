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

// What a block edit must leave: for a delete, every paragraph's text less
// the block's parts; for a format, the same text, and the format of every
// character with `changes` given to the parts' characters.
struct TBlockExpectation {
    bool Formatting = false;
    std::vector<std::string> Texts;
    std::vector<std::vector<TCharFormatingState>> Formats;
};
TBlockExpectation ExpectedBlockEdit(TDocument& doc, const TRectangularBlock& block, bool formatting,
                                    const TCharFormatingState& changes);
// What the document shows against the expectation; an empty text when it holds.
std::string UnmetBlockExpectation(TDocument& doc, const TBlockExpectation& expected);
