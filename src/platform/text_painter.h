#pragma once
// Private to the image canvas, which draws through cairo: glyphs of a font of
// the font service at given positions.
#include <cairo.h>

#include <cstdint>
#include <span>

#include "platform/geometry.h"

class TPlatformFont;

// Draws in the drawing context's current colour.
void ShowGlyphRun(cairo_t* cr, const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances);
