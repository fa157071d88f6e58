#pragma once
// The fonts and colours a document names in its own tables.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

struct TRtfFontEntry {
    std::int32_t RtfNumber = std::numeric_limits<std::int32_t>::max();
    std::int32_t FontIndex = 0;  // registered-font index
    std::int32_t Pitch = 0;
    std::int32_t Family = 0;
    std::string Name;
    std::int32_t CharSet = 1;  // -1 when the entry gives none
};

// A colour table entry: Auto, or red, green and blue.
struct TRtfColor {
    bool IsAuto = false;
    std::int32_t Red = 0, Green = 0, Blue = 0;
};

// The registered-font index of a font table entry, and of the font of a file without one.
std::int32_t RegisterDocFont(const TRtfFontEntry& font);
std::int32_t DefaultDocFont();
// The palette index of each colour table entry.
std::vector<std::int32_t> PaletteIndexes(const std::vector<TRtfColor>& colors);
