/*
 * Gathers a colour table's entries byte by byte, adding one at each semicolon, and at the closing
 * brace or the end of input passes the whole list to PaletteIndexes, whose result is kept in
 * ColorIndexes_.
 */
#include <algorithm>

#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "formats/rtf_reader_state.h"

// Components are not reset between entries: an entry that leaves one out keeps
// the previous entry's value, as other readers do.
void TRtfReader::ReadColorTable() {
    std::vector<TRtfColor> colors;
    std::int32_t rgb[3] = {0, 0, 0};
    bool worded = false;
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        if (b == ';') {
            In_.Skip(1);
            // An entry without a control word is the automatic colour, so a table that opens with
            // a lone ";" starts with {true, 0, 0, 0}.
            colors.push_back({!worded, rgb[0], rgb[1], rgb[2]});
            worded = false;
        } else if (b == '{') {
            In_.Skip(1);
            In_.SkipGroup();
        } else if (b == '\\' && IsAsciiLetter(In_.Peek(1))) {
            In_.Skip(1);
            const TControlWordToken token = In_.ParseWord();
            const int word = ContextControlWordLookup().IndexOf(token);
            const std::int32_t n = std::clamp(ParamValue(token), 0, 255);
            worded = true;
            if (word == cw_red) rgb[0] = n;
            if (word == cw_green) rgb[1] = n;
            if (word == cw_blue) rgb[2] = n;
        } else {
            // A backslash takes the next byte with it, so "\}" does not end the table.
            In_.Skip(b == '\\' ? 2 : 1);
        }
    }
    ColorIndexes_ = PaletteIndexes(colors);
}
