#pragma once
// Geometry of metafile playback: points in fractional units, the affine maps
// between a metafile's logical units and the canvas, and the outlines of the
// curved shapes as polylines fine enough for the canvas's pixels.
#include <vector>

struct TPointF {
    double X = 0;
    double Y = 0;
};

// x' = A x + C y + E, y' = B x + D y + F.
struct TAffine {
    double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

    TPointF Apply(TPointF p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
    // The vector from the origin, without the translation.
    TPointF ApplyToVector(TPointF v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }
    // This map first, then `next`.
    TAffine Then(const TAffine& next) const;
    double Determinant() const { return A * D - B * C; }
    bool IsFlipped() const { return Determinant() < 0; }
    // How long a unit length becomes, on average over the directions.
    double MeanScale() const;
    bool IsFinite() const;
    static TAffine Scaling(double sx, double sy, double dx = 0, double dy = 0) { return {sx, 0, 0, sy, dx, dy}; }
};

struct TRectF {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Which part of an ellipse an arc record asks for.
enum class TArcKind { Arc, Chord, Pie };

// Outlines in the units of the box. Radial points name the angles where an
// arc begins and ends; arcs run counterclockwise as seen with y pointing down
// unless `clockwise`. `segments` bounds the number of corners per quarter.
std::vector<TPointF> EllipseOutline(const TRectF& box, int segments);
std::vector<TPointF> ArcOutline(const TRectF& box, TPointF start, TPointF end, bool clockwise, TArcKind kind,
                                int segments);
std::vector<TPointF> RoundRectOutline(const TRectF& box, double cornerWidth, double cornerHeight, int segments);
// A cubic Bezier from p0 to p3, p0 excluded.
void AppendBezier(std::vector<TPointF>& out, TPointF p0, TPointF p1, TPointF p2, TPointF p3, int segments);

// Enough corners per quarter for a curve of `pixels` radius to look round.
int CurveSegments(double pixels);
