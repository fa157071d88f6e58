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
    for (int y = low->Y; y < high->Y; ++y) {
        const std::vector<double> crossings = RowCrossings(points, y);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int left = FirstPixelFrom(crossings[i]);
            const int right = FirstPixelFrom(crossings[i + 1]);
            if (left < right) spans.push_back({left, y, right, y + 1});
        }
    }
    return spans;
}
