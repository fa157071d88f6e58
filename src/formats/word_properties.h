#pragma once
// What the sprms of a Word file do to the character, paragraph and section
// states the reader keeps.
#include <cstdint>
#include <vector>

#include "formats/word_sprms.h"
#include "model/char_format.h"
#include "model/page_params.h"
#include "model/tab_table.h"

struct TWordCharState {
    TCharFormatingState Format;
    bool Special = false;  // a character below 32 stands for a picture or an object
    bool Object = false;
    bool Data = false;
    bool Ole2 = false;
    std::uint32_t PictureLocation = 0;
    bool operator==(const TWordCharState&) const = default;
};

// Registered fonts by the file's font number, and the font for numbers outside.
struct TWordFonts {
    std::vector<std::int32_t> Registered;
    std::int32_t Default = 0;
};

// `style` is the format the toggles 128 (as the style) and 129 (its opposite)
// refer to; where it leaves them undefined, both set the toggle. Character style sprms are left to the caller.
void ApplyCharSprm(const TWordProperty& sprm, TWordCharState& state, const TCharFormatingState& style,
                   const TWordFonts& fonts);

struct TWordParState {
    TParFormatingState Format;
    TTabTable Tabs;
    bool InTable = false;
    bool RowEnd = false;
};

// The style sprm is left to the caller.
void ApplyParSprm(const TWordProperty& sprm, TWordParState& state);

void ApplySectionSprm(const TWordProperty& sprm, TPageParams& page);
