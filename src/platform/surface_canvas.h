#pragma once
// What the image and the PDF canvases share: shapes, pictures, text and
// clipping are drawn the same way on both; they differ in the raster
// operations, which only an image can do exactly.
#include <memory>
#include <vector>

#include "platform/canvas.h"

struct TSurfacePainter;

class TSurfaceCanvas : public TCanvas {
public:
    ~TSurfaceCanvas() override;

    void FillRect(const TRect& r, TColor color) override;
    void StrokeLine(TPoint from, TPoint to, const TPen& pen) override;
    void FillPolygon(std::span<const TPoint> points, TColor color) override;
    void FillEllipse(const TRect& bounds, TColor color) override;
    void FillPolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode,
                         TColor color) override;
    void StrokePolyline(std::span<const TPoint> points, const TPen& pen) override;
    void DrawPicture(const TDecodedPicture& picture, const TRect& target) override;
    void CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) override;
    void DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances, TColor color) override;
    using TCanvas::DrawText;
    void PushClip(const TRegion& region) override;
    using TCanvas::PushClip;
    void PopClip() override;

protected:
    explicit TSurfaceCanvas(std::unique_ptr<TSurfacePainter> painter);
    TSurfacePainter& Painter() const { return *Painter_; }
    // The clip in force, or none when nothing is clipped.
    const TRegion* CurrentClip() const { return Clips_.empty() ? nullptr : &Clips_.back(); }
    // The part `source` of the picture painted pixel for pixel into `target`.
    void PaintPictureNearest(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                             bool inverted);
    // The same where the picture's alpha is 255; the other pixels are left alone.
    void PaintPictureNearestMasked(const TDecodedPicture& picture, const TRect& source, const TRect& target);

private:
    std::unique_ptr<TSurfacePainter> Painter_;
    std::vector<TRegion> Clips_;
};
