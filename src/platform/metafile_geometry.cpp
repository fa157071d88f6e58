/*
 * Composes affine maps and turns ellipses, arcs, rounded rectangles and Bezier curves into lists
 * of points. The outlines that fit a box all go through AppendArc, which samples PointAt at even
 * steps of angle. AppendBezier samples its curve by itself and extends a line the caller has
 * already begun.
 */
#include "platform/metafile_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

TPointF Centre(const TRectF& box) { return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}; }

// Angles grow counterclockwise on a y-down surface, as on the screen.
double AngleOf(const TRectF& box, TPointF p) {
    const TPointF c = Centre(box);
    const double rx = std::abs(box.Right - box.Left) / 2;
    const double ry = std::abs(box.Bottom - box.Top) / 2;
    // Dividing by the radii gives the ellipse's parameter, not the visual angle, and the point
    // need not lie on the curve. With radii 100 and 50, a point 100 right of and 50 above the
    // centre gives 45 degrees. A flat box divides by 1 instead of 0.
    return std::atan2(-(p.Y - c.Y) / (ry > 0 ? ry : 1), (p.X - c.X) / (rx > 0 ? rx : 1));
}

TPointF PointAt(const TRectF& box, double angle) {
    const TPointF c = Centre(box);
    return {c.X + (box.Right - box.Left) / 2 * std::cos(angle), c.Y - (box.Bottom - box.Top) / 2 * std::sin(angle)};
}

void AppendArc(std::vector<TPointF>& out, const TRectF& box, double from, double sweep, int segments) {
    // Steps follow the share of a quarter turn: with 8 segments a quarter takes 8 steps and a full
    // turn 32. Both ends are emitted, so there is one more point than steps.
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) * segments)));
    for (int i = 0; i <= steps; ++i) out.push_back(PointAt(box, from + sweep * i / steps));
}

}  // namespace

// Order matters because `n` also transforms this map's translation: scaling by 2 and then shifting
// by 5 gives E = 5, while shifting first gives E = 10.
TAffine TAffine::Then(const TAffine& n) const {
    return {n.A * A + n.C * B,     n.B * A + n.D * B,     n.A * C + n.C * D,
            n.B * C + n.D * D,     n.A * E + n.C * F + n.E, n.B * E + n.D * F + n.F};
}

// The determinant is the change in area, so its root is the geometric mean of the scales: 4 across
// and 9 down give 6.
double TAffine::MeanScale() const { return std::sqrt(std::abs(Determinant())); }

bool TAffine::IsFinite() const {
    return std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D) && std::isfinite(E) &&
           std::isfinite(F);
}

int CurveSegments(double pixels) {
    if (!std::isfinite(pixels)) return 2;
    // Growing with the square root keeps the gap between chord and arc near 0.08 pixel between the
    // two limits. A radius of 100 gives 20 segments, and from 1024 on it stays at 64.
    return int(std::clamp(std::sqrt(std::abs(pixels)) * 2, 2.0, 64.0));
}

std::vector<TPointF> EllipseOutline(const TRectF& box, int segments) {
    std::vector<TPointF> out;
    AppendArc(out, box, 0, kTwoPi, segments);
    // The full turn ends where it began, so the repeated point is dropped.
    out.pop_back();
    return out;
}

std::vector<TPointF> ArcOutline(const TRectF& box, TPointF start, TPointF end, bool clockwise, TArcKind kind,
                                int segments) {
    const double from = AngleOf(box, start);
    double sweep = AngleOf(box, end) - from;
    // Both angles come from atan2, so one full turn is enough to correct the sign:
    // counterclockwise from 90 to 45 degrees, -45 becomes 315. Equal angles give the whole
    // ellipse.
    if (clockwise) {
        if (sweep >= 0) sweep -= kTwoPi;
    } else if (sweep <= 0) {
        sweep += kTwoPi;
    }
    std::vector<TPointF> out;
    AppendArc(out, box, from, sweep, segments);
    // Arc and Chord yield the same points; closing a chord is left to the caller.
    if (kind == TArcKind::Pie) out.push_back(Centre(box));
    return out;
}

std::vector<TPointF> RoundRectOutline(const TRectF& box, double cornerWidth, double cornerHeight, int segments) {
    const double left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
    const double top = std::min(box.Top, box.Bottom), bottom = std::max(box.Top, box.Bottom);
    // A corner's width and height are those of its whole ellipse, so capping them at the sides
    // lets opposite corners meet but not overlap.
    const double w = std::min(std::abs(cornerWidth), right - left);
    const double h = std::min(std::abs(cornerHeight), bottom - top);
    std::vector<TPointF> out;
    const double q = std::numbers::pi / 2;
    // The corners go top right, top left, bottom left, bottom right, each quarter starting on the
    // side where the last one ended, so the straight sides need no points of their own.
    AppendArc(out, {right - w, top, right, top + h}, 0, q, segments);
    AppendArc(out, {left, top, left + w, top + h}, q, q, segments);
    AppendArc(out, {left, bottom - h, left + w, bottom}, 2 * q, q, segments);
    AppendArc(out, {right - w, bottom - h, right, bottom}, 3 * q, q, segments);
    return out;
}

void AppendBezier(std::vector<TPointF>& out, TPointF p0, TPointF p1, TPointF p2, TPointF p3, int segments) {
    const int steps = std::max(2, segments * 2);
    // The last step has t = 1 and u = 0, so it lands on p3 and a following curve joins without a
    // gap.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y});
    }
}
