#pragma once
// A canvas over an image in memory: the screen's off-screen bitmap, picture
// output and tests. Raster operations work on the pixels exactly, within the
// clip; they treat the image as opaque (they read the colour channels and write
// opaque pixels).
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct TSurfacePainter;

enum class TImageFormat {
    Rgb,   // opaque pixels
    Argb,  // pixels with alpha, starting fully transparent
};

class TImageCanvas : public TCanvas {
public:
    // At most 32767 pixels a side.
    TImageCanvas(int width, int height, TImageFormat format = TImageFormat::Rgb);
    ~TImageCanvas() override;

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    TImageFormat Format() const { return Format_; }
    TRect Bounds() const { return {0, 0, Width_, Height_}; }

    TColor PixelColor(TPoint p) const;
    // 0xAARRGGBB with the colour premultiplied by alpha; alpha is 255 in Rgb images.
    std::uint32_t PixelValue(TPoint p) const;
    // Rows of Width() 32-bit pixels laid out as PixelValue gives them, Stride()
    // bytes apart: what a window needs to show the image.
    const std::uint8_t* Data() const;
    int Stride() const;
    TDecodedPicture ToPicture() const;
    void WritePng(const std::string& path) const;
    // Moves the pixels inside `area` by (dx, dy); what moves out of it is lost and
    // the strip left behind keeps its old pixels. A window scrolls its image so.
    void ScrollPixels(const TRect& area, int dx, int dy);

    void FillRect(const TRect& r, TColor color) override;
    void StrokeLine(TPoint from, TPoint to, const TPen& pen) override;
    void FillEllipse(const TRect& bounds, TColor color) override;
    void StrokePolyline(std::span<const TPoint> points, const TPen& pen) override;
    void DrawPicture(const TDecodedPicture& picture, const TRect& target) override;
    void CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) override;
    void DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances, TColor color) override;
    using TCanvas::DrawText;
    void PushClip(const TRegion& region) override;
    using TCanvas::PushClip;
    void PopClip() override;
    void DottedHorizontalLine(int x1, int x2, int y, const TDotPattern& pattern) override;
    void DottedVerticalLine(int x, int y1, int y2, const TDotPattern& pattern) override;
    void FillPolygon(std::span<const TPoint> points, TColor color) override;
    void CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                     TRasterOp op) override;
    void InvertRect(const TRect& r) override;
    void InvertPolygon(std::span<const TPoint> points) override;
    void SetPixel(TPoint p, TColor color) override;

private:
    // Calls change(pixel, x, y) for every pixel of r that lies in the image and the clip.
    template <class TChange>
    void ChangePixels(const TRect& r, TChange change);
    void PaintDots(const TRect& line, bool horizontal, const TDotPattern& pattern);
    std::uint32_t* Row(int y) const;
    // The clip in force, or none when nothing is clipped.
    const TRegion* CurrentClip() const { return Clips_.empty() ? nullptr : &Clips_.back(); }
    void CheckPoint(TPoint p, const char* operation) const;

    int Width_;
    int Height_;
    TImageFormat Format_;
    std::unique_ptr<TSurfacePainter> Painter_;
    std::vector<TRegion> Clips_;
};
