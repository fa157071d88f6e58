#pragma once
// The pairs of a font's 'kern' table (the Windows layout: version 0,
// format 0 subtables), summed over its horizontal subtables.
#include <cstdint>
#include <span>
#include <vector>

struct TGlyphKerning {
    std::uint16_t Left = 0;
    std::uint16_t Right = 0;
    int Amount = 0;  // font units
};

// Sorted by left, then right glyph; a malformed table yields what was read
// before the fault.
std::vector<TGlyphKerning> ParseKernTable(std::span<const std::uint8_t> table);
