/*
 * Scans polygons row by row: it finds where the edges cross the line through the pixel centres,
 * sorts the crossings and turns the stretches between them into rectangles one pixel high.
 * PolygonSpans pairs up the crossings of a single outline, while PolyPolygonSpans also keeps each
 * edge's direction so that it can count windings across several outlines.
 */
#include "platform/polygon_spans.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the polygon's edges cross the horizontal line through the centres of row y.
std::vector<double> RowCrossings(std::span<const TPoint> points, int y) {
    std::vector<double> crossings;
    const double centre = y + 0.5;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint a = points[i];
        const TPoint b = points[(i + 1) % points.size()];
        // Vertices lie on whole coordinates and the centre line between them,
        // so an edge is either crossed or not, never touched.
        if ((a.Y < centre) == (b.Y < centre)) continue;
        // Linear interpolation along the edge: from (0,0) to (10,4), row 1 has its centre at 1.5
        // and crosses at 1.5 * 10 / 4 = 3.75. The divisor is never 0, as level edges were skipped
        // above.
        crossings.push_back(a.X + (centre - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

// The first pixel whose centre is at or right of x.
int FirstPixelFrom(double x) { return int(std::ceil(x - 0.5)); }

}  // namespace

std::vector<TRect> PolygonSpans(std::span<const TPoint> points) {
    std::vector<TRect> spans;
    if (points.size() < 3) return spans;
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](TPoint a, TPoint b) { return a.Y < b.Y; });
    // Row high->Y is left out because its centre lies below every corner; a flat polygon gives no
    // rows.
    for (int y = low->Y; y < high->Y; ++y) {
        const std::vector<double> crossings = RowCrossings(points, y);
        // A closed outline crosses the line an even number of times, so the pairs come out even.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // The right end is exclusive: crossings at 3.75 and 6.5 give 4 and 6, so pixels 4 and
            // 5. Shapes sharing an edge therefore neither overlap nor leave a gap.
            const int left = FirstPixelFrom(crossings[i]);
            const int right = FirstPixelFrom(crossings[i + 1]);
            if (left < right) spans.push_back({left, y, right, y + 1});
        }
    }
    return spans;
}

namespace {

struct TCrossing {
    double X;
    int Direction;  // +1 for an edge going down, -1 going up
};

void AddOutlineCrossings(std::span<const TPoint> outline, double centre, std::vector<TCrossing>& crossings) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const TPoint a = outline[i];
        const TPoint b = outline[(i + 1) % outline.size()];
        if ((a.Y < centre) == (b.Y < centre)) continue;
        crossings.push_back({a.X + (centre - a.Y) * (b.X - a.X) / double(b.Y - a.Y), b.Y > a.Y ? 1 : -1});
    }
}

}  // namespace

std::vector<TRect> PolyPolygonSpans(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode) {
    std::vector<std::span<const TPoint>> outlines;
    std::size_t used = 0;
    int low = 0;
    int high = 0;
    for (const int count : counts) {
        // A negative count, or one asking for more points than remain, ends the list; the outlines
        // taken before it are still drawn.
        if (count < 0 || std::size_t(count) > points.size() - used) break;
        const auto outline = points.subspan(used, std::size_t(count));
        used += std::size_t(count);
        // Too few corners to enclose anything, but its points are already counted as used, so the
        // next outline starts at the right place.
        if (outline.size() < 3) continue;
        const auto [top, bottom] =
            std::minmax_element(outline.begin(), outline.end(), [](TPoint a, TPoint b) { return a.Y < b.Y; });
        // The first outline replaces the initial 0, which would otherwise stretch the range. With
        // no outlines low equals high and no row is scanned.
        if (outlines.empty() || top->Y < low) low = top->Y;
        if (outlines.empty() || bottom->Y > high) high = bottom->Y;
        outlines.push_back(outline);
    }
    std::vector<TRect> spans;
    std::vector<TCrossing> crossings;
    for (int y = low; y < high; ++y) {
        crossings.clear();
        for (const auto outline : outlines) AddOutlineCrossings(outline, y + 0.5, crossings);
        std::sort(crossings.begin(), crossings.end(), [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].Direction;
            // For two nested outlines of the same direction the winding runs 1, 2, 1, so all three
            // stretches are filled; the alternate rule takes stretches 0 and 2 and leaves the
            // middle as a hole.
            const bool inside = mode == TFillMode::Winding ? winding != 0 : (i % 2) == 0;
            if (!inside) continue;
            const int left = FirstPixelFrom(crossings[i].X);
            const int right = FirstPixelFrom(crossings[i + 1].X);
            // Neighbouring filled stretches stay separate rectangles, but they only abut, so no
            // pixel is covered twice.
            if (left < right) spans.push_back({left, y, right, y + 1});
        }
    }
    return spans;
}
