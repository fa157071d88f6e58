/*
 * Cuts polygons and polylines to a rectangle and splits polylines into dashes, working on point
 * lists alone. ClipPolygon cuts against the four edges in turn, each pass taking the output of the
 * one before. ClipPolyline cuts each segment by itself and joins neighbours that meet inside the
 * rectangle. Both clamp their points first, so the arithmetic stays finite; DashPolyline takes its
 * points as they are, and its work grows with the length of the line.
 */
#include "platform/metafile_clipping.h"

#include <algorithm>
#include <cmath>

namespace {

// 2^24 is 128 times below the range of a 32-bit int, which leaves room for later sums.
constexpr double kCanvasLimit = 1 << 24;

// NaN is tested first because std::clamp would hand it back unchanged; infinities become the
// limit.
double Clamp(double v) { return std::isnan(v) ? 0 : std::clamp(v, -kCanvasLimit, kCanvasLimit); }

enum class TEdge { Left, Right, Top, Bottom };

bool Inside(TPointF p, TEdge edge, const TRect& r) {
    switch (edge) {
    case TEdge::Left: return p.X >= r.Left;
    case TEdge::Right: return p.X <= r.Right;
    case TEdge::Top: return p.Y >= r.Top;
    case TEdge::Bottom: return p.Y <= r.Bottom;
    }
    return true;
}

// Called only when a and b lie on different sides of the edge, so the divisor is not zero. From X
// -10 to X 30 with the left edge at 0, t is 10 / 40 = 0.25. The edge's own coordinate is returned
// as it is, free of rounding error.
TPointF Crossing(TPointF a, TPointF b, TEdge edge, const TRect& r) {
    const bool vertical = edge == TEdge::Left || edge == TEdge::Right;
    const double at = edge == TEdge::Left ? r.Left : edge == TEdge::Right ? r.Right : edge == TEdge::Top ? r.Top : r.Bottom;
    if (vertical) {
        const double t = (at - a.X) / (b.X - a.X);
        return {at, a.Y + t * (b.Y - a.Y)};
    }
    const double t = (at - a.Y) / (b.Y - a.Y);
    return {a.X + t * (b.X - a.X), at};
}

std::vector<TPointF> ClipToEdge(const std::vector<TPointF>& in, TEdge edge, const TRect& r) {
    std::vector<TPointF> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const TPointF a = in[i];
        // The last point pairs with the first, as the outline is closed without repeating its
        // start.
        const TPointF b = in[(i + 1) % in.size()];
        const bool ia = Inside(a, edge, r), ib = Inside(b, edge, r);
        if (ia) out.push_back(a);
        if (ia != ib) out.push_back(Crossing(a, b, edge, r));
    }
    return out;
}

// The part of segment a-b inside r as parameters t0 <= t1, or false.
bool ClipSegment(TPointF a, TPointF b, const TRect& r, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // Edge by edge, q / p is the parameter where the segment's line crosses; negative p means
    // entering and positive p leaving. For X from -10 to 30 in a rectangle from 0 to 20, the left
    // edge gives -10 / -40 = 0.25 and the right edge 30 / 40 = 0.75.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.X - r.Left, r.Right - a.X, a.Y - r.Top, r.Bottom - a.Y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is either wholly beyond it or not limited
        // by it. A segment of zero length takes this branch for all four edges.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

TPointF Along(TPointF a, TPointF b, double t) { return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)}; }

}  // namespace

TPointF ClampToCanvas(TPointF p) { return {Clamp(p.X), Clamp(p.Y)}; }

int ClampedPixels(double v, int low, int high) {
    return std::isnan(v) ? low : int(std::lround(std::clamp(v, double(low), double(high))));
}

std::vector<TPointF> ClipPolygon(const std::vector<TPointF>& outline, const TRect& limit) {
    std::vector<TPointF> out;
    out.reserve(outline.size());
    for (const TPointF p : outline) out.push_back(ClampToCanvas(p));
    for (const TEdge edge : {TEdge::Left, TEdge::Right, TEdge::Top, TEdge::Bottom}) {
        if (out.empty()) break;
        out = ClipToEdge(out, edge, limit);
    }
    return out;
}

std::vector<std::vector<TPointF>> ClipPolyline(const std::vector<TPointF>& line, const TRect& limit) {
    std::vector<std::vector<TPointF>> pieces;
    if (line.size() == 1) {
        const TPointF p = ClampToCanvas(line[0]);
        if (limit.Contains({int(p.X), int(p.Y)})) pieces.push_back({p});
        return pieces;
    }
    bool open = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const TPointF a = ClampToCanvas(line[i - 1]), b = ClampToCanvas(line[i]);
        double t0 = 0, t1 = 1;
        if (!ClipSegment(a, b, limit, t0, t1)) {
            open = false;
            continue;
        }
        // A new piece starts when the last one was broken off or when this segment enters partway;
        // otherwise the segment extends the last piece.
        if (!open || t0 > 0) pieces.push_back({Along(a, b, t0)});
        pieces.back().push_back(Along(a, b, t1));
        // A segment cut before its end has left the rectangle, so the next one must not be joined
        // to it.
        open = t1 >= 1;
    }
    return pieces;
}

std::vector<std::vector<TPointF>> DashPolyline(const std::vector<TPointF>& line, const std::vector<int>& pattern) {
    if (pattern.empty()) return {line};
    std::vector<std::vector<TPointF>> dashes;
    std::size_t phase = 0;
    // The length still to go in the current dash or gap; it carries over from segment to segment,
    // so dashes bend round corners.
    double left = pattern[0];
    bool drawing = true;
    if (!line.empty()) dashes.push_back({line[0]});
    for (std::size_t i = 1; i < line.size(); ++i) {
        TPointF a = line[i - 1];
        const TPointF b = line[i];
        double length = std::hypot(b.X - a.X, b.Y - a.Y);
        // With pattern {4, 2} and a line from X 0 to 10, the loop ends a dash at 4 and starts one
        // at 6; the remaining 4 does not exceed `left`, so the dash closes at 10.
        while (length > left) {
            a = Along(a, b, left / length);
            length -= left;
            if (drawing) dashes.back().push_back(a);
            // Toggled apart from the phase, so a pattern of odd length swaps its roles each round:
            // {3} gives 3 on, 3 off.
            drawing = !drawing;
            if (drawing) dashes.push_back({a});
            phase = (phase + 1) % pattern.size();
            left = pattern[phase];
        }
        left -= length;
        if (drawing) dashes.back().push_back(b);
    }
    // Only a line of one point leaves a dash with a single point, and that yields no dashes.
    if (!dashes.empty() && dashes.back().size() < 2) dashes.pop_back();
    return dashes;
}
