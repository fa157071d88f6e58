/*
 * Turns shapes in logical units into outlines in canvas units, then draws them or gathers them
 * into a path. Closed shapes go to Paint, which fills them with the context's brush and strokes
 * them with its pen; lines and open arcs are only stroked. Between BeginPath and EndPath these
 * figures go to Path_ instead, and NewFigure_ decides whether the next line extends the last one.
 * FillPath, StrokePath and StrokeAndFillPath draw the gathered path and empty it. The mapping,
 * pen, brush and clip come from Dc_, which SaveDc and RestoreDc copy as a whole.
 */
#include "platform/metafile_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/font_service.h"
#include "platform/metafile_clipping.h"
#include "platform/polygon_spans.h"

namespace {

// Saved states a metafile may stack up; deeper saves are ignored.
constexpr std::size_t kMaxSavedStates = 1024;

std::vector<int> DashPattern(int style) {
    switch (style) {
    case kPenDash: return {18, 6};
    case kPenDot: return {3, 3};
    case kPenDashDot: return {9, 6, 3, 6};
    case kPenDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

}  // namespace

TMetaPainter::TMetaPainter(TCanvas& canvas, const TRect& target, const TAffine& deviceToCanvas,
                           const TDeviceUnits& units)
    : Canvas_(canvas), Target_(target), DeviceToCanvas_(deviceToCanvas), Units_(units) {}

// Defined here and not in the header, where TPlatformFont is only declared and the unique_ptrs in
// Fonts_ could not delete it.
TMetaPainter::~TMetaPainter() = default;

void TMetaPainter::SaveDc() {
    if (Saved_.size() < kMaxSavedStates) Saved_.push_back(Dc_);
}

void TMetaPainter::RestoreDc(int index) {
    const std::int64_t count = std::int64_t(Saved_.size());
    // With three states saved, -1 restores the third and keeps two, while 1 restores the first and
    // keeps none. An index of 0 gives -1 here and is ignored.
    const std::int64_t keep = index < 0 ? count + index : std::int64_t(index) - 1;
    if (keep < 0 || keep >= count) return;
    Dc_ = Saved_[std::size_t(keep)];
    Saved_.resize(std::size_t(keep));
}

TAffine TMetaPainter::LogicalToCanvas() const {
    return Dc_.World.Then(PageToDevice(Dc_, Units_)).Then(DeviceToCanvas_);
}

// Points are mapped as they arrive, so a path keeps its shape when the mapping changes before it
// is drawn.
TFigure TMetaPainter::ToCanvas(std::span<const TPointF> points, bool closed) const {
    const TAffine map = LogicalToCanvas();
    TFigure figure;
    figure.Closed = closed;
    figure.Points.reserve(points.size());
    for (const TPointF p : points) figure.Points.push_back(map.Apply(p));
    return figure;
}

TRect TMetaPainter::ToCanvasRect(TPointF a, TPointF b) const {
    const TAffine map = LogicalToCanvas();
    const TPoint p = Rounded(ClampToCanvas(map.Apply(a))), q = Rounded(ClampToCanvas(map.Apply(b)));
    return {std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
}

int TMetaPainter::Segments(const TRectF& box) const {
    const TAffine map = LogicalToCanvas();
    // Half the longer side in canvas pixels, about a radius: a 200 by 100 box at scale 0.5 gives
    // 50.
    return CurveSegments(std::max(std::abs(box.Right - box.Left), std::abs(box.Bottom - box.Top)) *
                         map.MeanScale() / 2);
}

int TMetaPainter::CanvasPenWidth() const {
    if (Dc_.Pen.Cosmetic || Dc_.Pen.Width <= 0) return 1;
    return ClampedPixels(Dc_.Pen.Width * LogicalToCanvas().MeanScale(), 1, 4096);
}

TRegion TMetaPainter::ClipBase() const { return Dc_.Clip ? *Dc_.Clip : TRegion(Target_); }

void TMetaPainter::Paint(std::vector<TFigure> fill, std::vector<TFigure> stroke, bool useBrush, bool usePen) {
    // A path takes only the fill outlines, so Rectangle adds its whole box and not the inset
    // frame. Setting NewFigure_ makes the next line start a figure of its own.
    if (PathOpen_) {
        for (TFigure& figure : fill) Path_.push_back(std::move(figure));
        NewFigure_ = true;
        return;
    }
    Clipped([&] {
        if (useBrush) FillFigures(fill, Dc_.Brush, Dc_.PolyFillMode);
        if (usePen) StrokeFigures(stroke.empty() ? fill : stroke);
    });
}

void TMetaPainter::FillFigures(const std::vector<TFigure>& figures, const TMetaBrush& brush, TFillMode mode) {
    if (brush.Kind == TBrushKind::Null) return;
    std::vector<TPoint> points;
    std::vector<int> counts;
    const TRect limit = Target_.Inflated(2, 2);
    for (const TFigure& figure : figures) {
        const std::vector<TPointF> clipped = ClipPolygon(figure.Points, limit);
        // Fewer than three points enclose no area; skipping the figure here keeps points and
        // counts in step.
        if (clipped.size() < 3) continue;
        for (const TPointF p : clipped) points.push_back(Rounded(p));
        counts.push_back(int(clipped.size()));
    }
    if (counts.empty()) return;
    if (brush.Kind == TBrushKind::Solid) {
        Canvas_.FillPolyPolygon(points, counts, mode, brush.Color);
        return;
    }
    TRegion area;
    for (const TRect& span : PolyPolygonSpans(points, counts, mode)) area.Union(span);
    FillArea(area, brush);
}

void TMetaPainter::StrokeFigures(const std::vector<TFigure>& figures) {
    if (Dc_.Pen.Style == kPenNull) return;
    const TPen pen{Dc_.Pen.Color, CanvasPenWidth()};
    // Only a line one pixel wide is dashed; a wider pen draws unbroken whatever its style.
    const std::vector<int> dashes = pen.Width == 1 ? DashPattern(Dc_.Pen.Style) : std::vector<int>{};
    // The margin grows with the pen, so a thick line running just outside the target still shows
    // its edge: a width of 5 clips 7 pixels out.
    const TRect limit = Target_.Inflated(pen.Width + 2, pen.Width + 2);
    for (const TFigure& figure : figures) {
        std::vector<TPointF> line = figure.Points;
        if (figure.Closed && !line.empty()) line.push_back(line.front());
        for (const std::vector<TPointF>& piece : ClipPolyline(line, limit)) {
            for (const std::vector<TPointF>& dash : DashPolyline(piece, dashes)) {
                std::vector<TPoint> points;
                for (const TPointF p : dash)
                    if (points.empty() || points.back() != Rounded(p)) points.push_back(Rounded(p));
                // A line that rounds to one point still marks its pixel.
                if (points.size() == 1) points.push_back({points[0].X + 1, points[0].Y});
                Canvas_.StrokePolyline(points, pen);
            }
        }
    }
}

void TMetaPainter::MoveTo(TPointF p) {
    Dc_.Position = p;
    NewFigure_ = true;
}

void TMetaPainter::LineTo(TPointF p) {
    const TPointF line[] = {Dc_.Position, p};
    PolylineTo(std::span(line).subspan(1));
}

void TMetaPainter::Polyline(std::span<const TPointF> points) {
    if (points.empty()) return;
    TFigure figure = ToCanvas(points, false);
    if (PathOpen_) {
        Path_.push_back(std::move(figure));
        NewFigure_ = false;
        return;
    }
    Clipped([&] { StrokeFigures({figure}); });
}

void TMetaPainter::PolylineTo(std::span<const TPointF> points) {
    if (points.empty()) return;
    // The line starts from the old position, so it must be built before Dc_.Position moves to the
    // last point.
    std::vector<TPointF> line{Dc_.Position};
    line.insert(line.end(), points.begin(), points.end());
    Dc_.Position = points.back();
    // An unfinished figure gets only the new points, which join onto its last one; otherwise
    // Polyline gets the whole line with the old position in front.
    if (PathOpen_ && !NewFigure_ && !Path_.empty() && !Path_.back().Closed) {
        const TFigure more = ToCanvas(points, false);
        Path_.back().Points.insert(Path_.back().Points.end(), more.Points.begin(), more.Points.end());
        return;
    }
    Polyline(line);
}

void TMetaPainter::PolyBezier(std::span<const TPointF> points, bool fromPosition) {
    if (!fromPosition && points.empty()) return;
    const TPointF start = fromPosition ? Dc_.Position : points[0];
    const auto pieces = fromPosition ? points : points.subspan(1);
    std::vector<TPointF> line;
    TPointF from = start;
    const int segments = CurveSegments(64);
    // Takes whole groups of three: eight points after the current position make two pieces and the
    // last two are left out.
    for (std::size_t i = 0; i + 3 <= pieces.size(); i += 3) {
        AppendBezier(line, from, pieces[i], pieces[i + 1], pieces[i + 2], segments);
        from = pieces[i + 2];
    }
    if (fromPosition) {
        PolylineTo(line);
        return;
    }
    line.insert(line.begin(), start);
    Polyline(line);
}

void TMetaPainter::PolyPolyline(std::span<const TPointF> points, std::span<const int> counts) {
    std::size_t used = 0;
    for (const int count : counts) {
        // The value of used never passes the size, so the subtraction cannot wrap. A negative or
        // too large count ends the loop, and the lines before it stay drawn.
        if (count < 0 || std::size_t(count) > points.size() - used) return;
        Polyline(points.subspan(used, std::size_t(count)));
        used += std::size_t(count);
    }
}

void TMetaPainter::PolyPolygon(std::span<const TPointF> points, std::span<const int> counts) {
    std::vector<TFigure> figures;
    std::size_t used = 0;
    for (const int count : counts) {
        if (count < 0 || std::size_t(count) > points.size() - used) break;
        figures.push_back(ToCanvas(points.subspan(used, std::size_t(count)), true));
        used += std::size_t(count);
    }
    // The polygons go to one Paint call so that the fill mode sees them together and can leave
    // holes.
    Paint(std::move(figures), {}, true, true);
}

// The outline runs through the rectangle's last pixels, inside its right and
// bottom edges, so a framed rectangle covers exactly the pixels a filled one does.
void TMetaPainter::Rectangle(const TRectF& box) {
    const TRect r = ToCanvasRect({box.Left, box.Top}, {box.Right, box.Bottom});
    TFigure fill{{{double(r.Left), double(r.Top)}, {double(r.Right), double(r.Top)},
                  {double(r.Right), double(r.Bottom)}, {double(r.Left), double(r.Bottom)}},
                 true};
    // A box from 10 to 20 is filled up to 20 and framed at 19; std::max keeps an empty box from
    // turning inside out.
    const double right = std::max(r.Left, r.Right - 1), bottom = std::max(r.Top, r.Bottom - 1);
    TFigure frame{{{double(r.Left), double(r.Top)}, {right, double(r.Top)}, {right, bottom}, {double(r.Left), bottom}},
                  true};
    Paint({std::move(fill)}, {std::move(frame)}, true, true);
}

void TMetaPainter::RoundRect(const TRectF& box, double cornerWidth, double cornerHeight) {
    Paint({ToCanvas(RoundRectOutline(box, cornerWidth, cornerHeight, Segments(box)), true)}, {}, true, true);
}

void TMetaPainter::Ellipse(const TRectF& box) {
    Paint({ToCanvas(EllipseOutline(box, Segments(box)), true)}, {}, true, true);
}

void TMetaPainter::Arc(const TRectF& box, TPointF start, TPointF end, TArcKind kind) {
    // The direction is the one seen on the device, which a flipping map reverses.
    const bool clockwise = Dc_.ArcClockwise != LogicalToCanvas().IsFlipped();
    TFigure figure = ToCanvas(ArcOutline(box, start, end, clockwise, kind, Segments(box)), kind != TArcKind::Arc);
    // An open arc has no inside to fill, so it goes round Paint and only the pen is used.
    if (kind == TArcKind::Arc) {
        if (PathOpen_) {
            Path_.push_back(std::move(figure));
            return;
        }
        Clipped([&] { StrokeFigures({figure}); });
        return;
    }
    Paint({std::move(figure)}, {}, true, true);
}

void TMetaPainter::ArcTo(const TRectF& box, TPointF start, TPointF end) {
    const bool clockwise = Dc_.ArcClockwise != LogicalToCanvas().IsFlipped();
    const std::vector<TPointF> arc = ArcOutline(box, start, end, clockwise, TArcKind::Arc, Segments(box));
    PolylineTo(arc);
}

void TMetaPainter::SetPixel(TPointF p, TColor color) {
    const TPoint at = Rounded(ClampToCanvas(LogicalToCanvas().Apply(p)));
    if (!Target_.Contains(at)) return;
    Clipped([&] { Canvas_.SetPixel(at, color); });
}

void TMetaPainter::BeginPath() {
    Path_.clear();
    PathOpen_ = true;
    NewFigure_ = true;
}

void TMetaPainter::AbortPath() {
    Path_.clear();
    PathOpen_ = false;
}

void TMetaPainter::CloseFigure() {
    if (PathOpen_ && !Path_.empty()) Path_.back().Closed = true;
    NewFigure_ = true;
}

void TMetaPainter::FillPath() {
    std::vector<TFigure> path = std::move(Path_);
    AbortPath();
    Clipped([&] { FillFigures(path, Dc_.Brush, Dc_.PolyFillMode); });
}

void TMetaPainter::StrokePath() {
    std::vector<TFigure> path = std::move(Path_);
    AbortPath();
    Clipped([&] { StrokeFigures(path); });
}

void TMetaPainter::StrokeAndFillPath() {
    std::vector<TFigure> path = std::move(Path_);
    // The path must be ended first: with PathOpen_ still set, Paint would put the figures back
    // into Path_ and draw nothing.
    AbortPath();
    Paint(std::move(path), {}, true, true);
}
