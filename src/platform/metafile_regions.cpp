// The clip a metafile builds from rectangles, regions and paths, and the
// region records that fill, frame and invert.
#include <algorithm>
#include <cmath>

#include "platform/metafile_clipping.h"
#include "platform/metafile_painter.h"
#include "platform/polygon_spans.h"

// The path becomes a region by the current fill mode, each figure taken as closed whether or not
// CloseFigure was called, and is used up in the process.
void TMetaPainter::SelectClipPath(int mode) {
    std::vector<TPoint> points;
    std::vector<int> counts;
    for (const TFigure& figure : Path_) {
        const std::vector<TPointF> clipped = ClipPolygon(figure.Points, Target_.Inflated(2, 2));
        for (const TPointF p : clipped) points.push_back(Rounded(p));
        counts.push_back(int(clipped.size()));
    }
    AbortPath();
    TRegion area;
    for (const TRect& span : PolyPolygonSpans(points, counts, Dc_.PolyFillMode)) area.Union(span);
    CombineClip(&area, mode);
}

void TMetaPainter::IntersectClipRect(const TRectF& box) {
    const TRegion r(ToCanvasRect({box.Left, box.Top}, {box.Right, box.Bottom}));
    CombineClip(&r, kRgnAnd);
}

void TMetaPainter::ExcludeClipRect(const TRectF& box) {
    const TRegion r(ToCanvasRect({box.Left, box.Top}, {box.Right, box.Bottom}));
    CombineClip(&r, kRgnDiff);
}

void TMetaPainter::CombineClip(const TRegion* region, int mode) {
    if (!region) {
        if (mode == kRgnCopy) Dc_.Clip.reset();
        return;
    }
    // With no clip set this starts from the whole target, so a first ExcludeClipRect cuts its box
    // out of that.
    TRegion clip = ClipBase();
    switch (mode) {
    case kRgnAnd: clip.Intersect(*region); break;
    case kRgnOr: clip.Union(*region); break;
    case kRgnXor: {
        // The overlap is copied before the union changes clip. A clip from 0 to 10 and a region
        // from 5 to 15 join to 0 to 15 and lose 5 to 10, leaving 0 to 5 and 10 to 15.
        TRegion both = clip;
        both.Intersect(*region);
        clip.Union(*region).Subtract(both);
        break;
    }
    case kRgnDiff: clip.Subtract(*region); break;
    case kRgnCopy: clip = *region; break;
    default: return;
    }
    Dc_.Clip = std::move(clip);
}

void TMetaPainter::OffsetClip(TPointF logicalOffset) {
    if (!Dc_.Clip) return;
    // An offset is a distance, so it is mapped as a vector, without the map's translation.
    const TPointF d = ClampToCanvas(LogicalToCanvas().ApplyToVector(logicalOffset));
    Dc_.Clip->Offset(int(std::lround(d.X)), int(std::lround(d.Y)));
}

TRegion MapRegion(const TMetaRegion& region, const TAffine& map) {
    TRegion result;
    // A trailing group of fewer than four values is left out: ten values give two rectangles.
    for (std::size_t i = 0; i + 4 <= region.Rects.size(); i += 4) {
        const TPoint a = Rounded(ClampToCanvas(map.Apply({double(region.Rects[i]), double(region.Rects[i + 1])})));
        const TPoint b =
            Rounded(ClampToCanvas(map.Apply({double(region.Rects[i + 2]), double(region.Rects[i + 3])})));
        result.Union(TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
    }
    return result;
}

TRegion TMetaPainter::LogicalRegion(const TMetaRegion& region) const { return MapRegion(region, LogicalToCanvas()); }

TRegion TMetaPainter::DeviceRegion(const TMetaRegion& region) const { return MapRegion(region, DeviceToCanvas_); }

void TMetaPainter::FillRegion(const TRegion& region, const TMetaBrush& brush) {
    TRegion area = region;
    area.Intersect(Target_);
    Clipped([&] { FillArea(area, brush); });
}

// The frame is what is left of the region when it is shrunk by the frame's
// width and height from every side.
void TMetaPainter::FrameRegion(const TRegion& region, const TMetaBrush& brush, int width, int height) {
    TRegion inner = region;
    // Offset changes a region in place, hence the copies. For a box from 0 to 100 and a width of
    // 3, the shifted copies overlap from 3 to 97, which leaves side strips from 0 to 3 and 97 to
    // 100.
    inner.Intersect(TRegion(region).Offset(width, 0)).Intersect(TRegion(region).Offset(-width, 0));
    inner.Intersect(TRegion(region).Offset(0, height)).Intersect(TRegion(region).Offset(0, -height));
    TRegion frame = region;
    frame.Subtract(inner);
    FillRegion(frame, brush);
}

void TMetaPainter::InvertRegion(const TRegion& region) {
    TRegion area = region;
    area.Intersect(Target_);
    Clipped([&] {
        // A pixel inverted twice is back to its old colour, so this relies on Rects giving pieces
        // that do not overlap.
        for (const TRect& r : area.Rects()) Canvas_.InvertRect(r);
    });
}
