#pragma once
// The pixels of a polygon by the alternate (even-odd) rule, as one-pixel-high
// rectangles: a pixel belongs to the polygon when its centre lies inside.
// Image canvases fill and invert polygons through these spans, so both touch
// exactly the same pixels.
#include <span>
#include <vector>

#include "platform/geometry.h"

std::vector<TRect> PolygonSpans(std::span<const TPoint> points);

// Several outlines as one shape (counts[k] corners each, taken in turn from
// `points`), by either fill rule.
std::vector<TRect> PolyPolygonSpans(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode);
