#pragma once
// Cutting outlines and lines down to the part of the canvas that is drawn, so
// that a metafile's huge or far-away coordinates cost no more than what shows.
#include <cmath>
#include <vector>

#include "platform/geometry.h"
#include "platform/metafile_geometry.h"

// Coordinates pulled into a range where rounding to int is defined; NaN becomes 0.
TPointF ClampToCanvas(TPointF p);

// The nearest pixel corner of a point already pulled into range.
inline TPoint Rounded(TPointF p) { return {int(std::lround(p.X)), int(std::lround(p.Y))}; }

// A length in pixels rounded into [low, high]; NaN becomes low.
int ClampedPixels(double v, int low, int high);

// The outline cut to the rectangle. Inside the rectangle every pixel keeps its
// winding number, so both fill rules give the same pixels there.
std::vector<TPointF> ClipPolygon(const std::vector<TPointF>& outline, const TRect& limit);

// The parts of a polyline inside the rectangle.
std::vector<std::vector<TPointF>> ClipPolyline(const std::vector<TPointF>& line, const TRect& limit);

// The dashes of a polyline for a pattern of dash and gap lengths in pixels
// (dash first); the whole line when the pattern is empty.
std::vector<std::vector<TPointF>> DashPolyline(const std::vector<TPointF>& line, const std::vector<int>& pattern);
