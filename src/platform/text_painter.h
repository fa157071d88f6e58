#pragma once
// Private to the canvases that draw through cairo: glyphs of a font of the
// font service at given positions, and the lines the font's own metrics put
// under or through them.
#include <cairo.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.h"

class TPlatformFont;

// Draws in the drawing context's current colour.
void ShowGlyphRun(cairo_t* cr, const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances, bool raster);
// The underline and strike-out rectangles the font asks for over the run.
std::vector<TRect> TextDecorations(const TPlatformFont& font, TPoint origin, std::span<const int> advances);
