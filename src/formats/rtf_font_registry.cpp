#include "formats/rtf_fonts.h"
#include "model/char_format.h"

// Until the font and colour managers take these over, every font of a file is
// the default font and every colour is Auto.
std::int32_t RegisterDocFont(const TDocFontInfo&) { return DefaultCharFormat()[caFont]; }

std::vector<std::int32_t> PaletteIndexes(const std::vector<TRtfColor>& colors) {
    return std::vector<std::int32_t>(colors.size(), 0);
}
