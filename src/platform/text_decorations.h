#pragma once
// What every canvas draws for a font beyond its glyphs: the underline and
// strike-out from the font's own metrics, and the bold and italic that the
// face's file lacks and that are therefore made by the drawing itself.
#include <span>
#include <vector>

#include "platform/geometry.h"

class TPlatformFont;

// The underline and strike-out rectangles the font asks for over the run.
std::vector<TRect> TextDecorations(const TPlatformFont& font, TPoint origin, std::span<const int> advances);

struct TSyntheticStyle {
    bool Bold = false;
    bool Italic = false;
};
TSyntheticStyle SyntheticStyle(const TPlatformFont& font);
