/*
 * Connects the RTF font and colour tables to the shared font manager and palette, turning each
 * entry into an index.
 */
#include "formats/rtf_fonts.h"

#include "model/char_format.h"
#include "model/color_manager.h"
#include "model/font_manager.h"

std::int32_t RegisterDocFont(const TRtfFontEntry& font) {
    // An entry without a character set carries -1, which the font manager is given as
    // kUndefinedAttribute.
    const int charSet = font.CharSet < 0 ? kUndefinedAttribute : font.CharSet;
    return FontManager().RegisterFont(font.Name, charSet, true, font.Pitch | font.Family);
}

std::int32_t DefaultDocFont() { return FontManager().TimesFont(); }

std::vector<std::int32_t> PaletteIndexes(const std::vector<TRtfColor>& colors) {
    std::vector<TDocColorInfo> mapped;
    mapped.reserve(colors.size());
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    for (const TRtfColor& c : colors)
        mapped.push_back({c.IsAuto, TColorRef(c.Red | c.Green << 8 | c.Blue << 16), 0});
    MapDocColors(mapped);
    std::vector<std::int32_t> indexes;
    indexes.reserve(mapped.size());
    for (const TDocColorInfo& c : mapped) indexes.push_back(c.Index);
    return indexes;
}
