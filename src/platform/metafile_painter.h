#pragma once
// Draws what metafile records ask for onto a canvas: shapes, paths, clips,
// regions, text and bitmaps, given in a metafile's logical units and mapped
// through the device-context state into the destination rectangle. Both the
// Windows and the enhanced metafile players draw through this.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/metafile_dc.h"

class TPlatformFont;

// One outline in canvas units.
struct TFigure {
    std::vector<TPointF> Points;
    bool Closed = false;
};

enum : int { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };
enum : std::uint32_t { kTextOpaque = 2, kTextClipped = 4, kTextGlyphIndex = 0x10, kTextPairedAdvances = 0x2000 };

class TMetaPainter {
public:
    // `deviceToCanvas` maps the metafile's device units onto the canvas; the
    // drawing never leaves `target`.
    TMetaPainter(TCanvas& canvas, const TRect& target, const TAffine& deviceToCanvas, const TDeviceUnits& units);
    ~TMetaPainter();
    TMetaPainter(const TMetaPainter&) = delete;
    TMetaPainter& operator=(const TMetaPainter&) = delete;

    TMetaDeviceContext& Dc() { return Dc_; }
    const TRect& Target() const { return Target_; }
    void SaveDc();
    // A negative index counts back from the newest saved state, a positive one
    // names a state from the oldest on (1 is the first saved).
    void RestoreDc(int index);

    TAffine LogicalToCanvas() const;
    const TAffine& DeviceToCanvas() const { return DeviceToCanvas_; }

    void MoveTo(TPointF p);
    void LineTo(TPointF p);
    void Polyline(std::span<const TPointF> points);
    void PolylineTo(std::span<const TPointF> points);
    // Cubic pieces: a start point and three points a piece, or the three
    // points a piece after the current position.
    void PolyBezier(std::span<const TPointF> points, bool fromPosition);
    void PolyPolyline(std::span<const TPointF> points, std::span<const int> counts);
    void PolyPolygon(std::span<const TPointF> points, std::span<const int> counts);
    void Rectangle(const TRectF& box);
    void RoundRect(const TRectF& box, double cornerWidth, double cornerHeight);
    void Ellipse(const TRectF& box);
    void Arc(const TRectF& box, TPointF start, TPointF end, TArcKind kind);
    // An arc joined by a line from the current position, which then moves to its end.
    void ArcTo(const TRectF& box, TPointF start, TPointF end);
    void SetPixel(TPointF p, TColor color);

    void BeginPath();
    void EndPath() { PathOpen_ = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void SelectClipPath(int mode);

    void IntersectClipRect(const TRectF& box);
    void ExcludeClipRect(const TRectF& box);
    // Combines the clip with a region in canvas pixels; copying no region ends clipping.
    void CombineClip(const TRegion* region, int mode);
    void OffsetClip(TPointF logicalOffset);
    // Region rectangles in logical or in device units, as canvas pixels.
    TRegion LogicalRegion(const TMetaRegion& region) const;
    TRegion DeviceRegion(const TMetaRegion& region) const;

    void FillRegion(const TRegion& region, const TMetaBrush& brush);
    void FrameRegion(const TRegion& region, const TMetaBrush& brush, int width, int height);
    void InvertRegion(const TRegion& region);

    // Characters at a reference point placed by the text alignment; `advances`
    // are in logical units, one a character (or none for the font's own).
    void TextOut(TPointF reference, std::span<const std::uint8_t> bytes, std::span<const double> advances,
                 std::uint32_t options, const TRectF* box);

    // The part `source` of a bitmap (pixels from its top) stretched into the
    // logical rectangle at `origin` with `size` by the raster operation.
    void StretchBitmap(const TDecodedPicture& picture, const TRect& source, TPointF origin, TPointF size,
                       std::uint32_t rop);
    // The same blended by the bitmap's alpha times `constantAlpha` (0 to 255).
    void BlendBitmap(const TDecodedPicture& picture, const TRect& source, TPointF origin, TPointF size,
                     int constantAlpha);
    // The brush or a fixed colour over a logical rectangle.
    void PatternBlit(TPointF origin, TPointF size, std::uint32_t rop);

private:
    void Paint(std::vector<TFigure> fill, std::vector<TFigure> stroke, bool useBrush, bool usePen);
    void FillFigures(const std::vector<TFigure>& figures, const TMetaBrush& brush, TFillMode mode);
    void StrokeFigures(const std::vector<TFigure>& figures);
    void FillArea(const TRegion& area, const TMetaBrush& brush);
    void PaintHatch(const TRect& bounds, int hatch, TColor color);
    void PaintPattern(const TRect& bounds, const TDecodedPicture& pattern);
    // Where a bitmap goes on the canvas and whether it is mirrored there;
    // false when nothing of it shows.
    bool BitmapTarget(const TDecodedPicture& picture, const TRect& source, TPointF origin, TPointF size,
                      TRect& target, bool& flipX, bool& flipY) const;
    TFigure ToCanvas(std::span<const TPointF> points, bool closed) const;
    TRect ToCanvasRect(TPointF a, TPointF b) const;
    int CanvasPenWidth() const;
    int Segments(const TRectF& box) const;
    const TPlatformFont* SelectedFont();
    TRegion ClipBase() const;
    // Runs the drawing inside the context's clip.
    template <class TDraw>
    void Clipped(TDraw draw) {
        if (!Dc_.Clip) {
            draw();
            return;
        }
        TClipScope scope(Canvas_, *Dc_.Clip);
        draw();
    }

    TCanvas& Canvas_;
    TRect Target_;
    TAffine DeviceToCanvas_;
    TDeviceUnits Units_;
    TMetaDeviceContext Dc_;
    std::vector<TMetaDeviceContext> Saved_;
    bool PathOpen_ = false;
    bool NewFigure_ = true;
    std::vector<TFigure> Path_;
    std::map<std::string, std::unique_ptr<TPlatformFont>> Fonts_;
};

// Region rectangles as canvas pixels through a map.
TRegion MapRegion(const TMetaRegion& region, const TAffine& map);
