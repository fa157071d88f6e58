#pragma once
// Rectangular blocks for the edit scripts: two points on laid-out lines, as
// the mouse would give them, and a band of x values that may cover whole
// lines, miss the shorter ones or lie past every line's end.
#include <array>
#include <cstdint>

#include "editing/rectangular_block.h"

class TDocument;

TRectangularBlock RandomBlock(TDocument& doc, const std::array<std::uint32_t, 6>& r);
