/*
 * Creates the image behind the canvas and does the work that needs exact pixel values: reading,
 * scrolling, dotted lines, inversion and raster copies. These go straight to the memory of the
 * cairo surface that the vector drawing also uses. Cairo must therefore be flushed before the
 * memory is touched and told afterwards which part changed. Most pixel changes pass through
 * ChangePixels, which does both and applies the clip; callers supply only the rule for one pixel.
 */
#include "platform/image_canvas.h"

#include <cstring>

#include "foundation/errors.h"
#include "platform/polygon_spans.h"
#include "platform/surface_painter.h"

namespace {

constexpr int kMaxImageSide = 32767;
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

std::uint32_t PixelOf(TColor c) { return kOpaque | MakeArgb(0, c.Red(), c.Green(), c.Blue()); }

// The size is checked before cairo is asked, so the error can name it; a side of 0 is accepted. On
// success the painter takes over the surface and destroys it.
std::unique_ptr<TSurfacePainter> CreateImagePainter(int width, int height, TImageFormat format) {
    if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide)
        throw EGeneralError("TImageCanvas: an image of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is not supported");
    cairo_surface_t* surface = cairo_image_surface_create(
        format == TImageFormat::Rgb ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of the surface it returns, not by a null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw EOutOfMemory();
    }
    return std::make_unique<TSurfacePainter>(surface);
}

}  // namespace

TImageCanvas::TImageCanvas(int width, int height, TImageFormat format)
    : Width_(width), Height_(height), Format_(format), Painter_(CreateImagePainter(width, height, format)) {
    // A new RGB image is black, as cairo creates it; make that a defined opaque black.
    if (format == TImageFormat::Rgb) FillRect(Bounds(), kBlack);
}

TImageCanvas::~TImageCanvas() = default;

// The stride is in bytes, so the row is found before the cast to pixels. `y` is not checked here;
// callers keep it inside the image.
std::uint32_t* TImageCanvas::Row(int y) const {
    cairo_surface_t* surface = Painter_->Surface;
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface));
}

void TImageCanvas::CheckPoint(TPoint p, const char* operation) const {
    if (!Bounds().Contains(p))
        throw EGeneralError(std::string("TImageCanvas.") + operation + ": point (" + std::to_string(p.X) + ", " +
                            std::to_string(p.Y) + ") lies outside the image");
}

std::uint32_t TImageCanvas::PixelValue(TPoint p) const {
    CheckPoint(p, "PixelValue");
    cairo_surface_flush(Painter_->Surface);
    const std::uint32_t value = Row(p.Y)[p.X];
    // Cairo leaves the top byte of an RGB24 pixel unused, so its content cannot be taken as alpha.
    return Format_ == TImageFormat::Rgb ? (value | kOpaque) : value;
}

TColor TImageCanvas::PixelColor(TPoint p) const {
    const std::uint32_t value = PixelValue(p);
    return TColor::FromRgb(RedOf(value), GreenOf(value), BlueOf(value));
}

// The pointer leads into the canvas's own surface and lives no longer than it. Call again after
// drawing, since the flush happens here.
const std::uint8_t* TImageCanvas::Data() const {
    cairo_surface_flush(Painter_->Surface);
    return cairo_image_surface_get_data(Painter_->Surface);
}

int TImageCanvas::Stride() const { return cairo_image_surface_get_stride(Painter_->Surface); }

TDecodedPicture TImageCanvas::ToPicture() const {
    TDecodedPicture picture;
    picture.Width = Width_;
    picture.Height = Height_;
    picture.HasAlpha = Format_ == TImageFormat::Argb;
    picture.SourceBitsPerPixel = 32;
    picture.Pixels.reserve(std::size_t(Width_) * std::size_t(Height_));
    cairo_surface_flush(Painter_->Surface);
    const std::uint32_t forceOpaque = Format_ == TImageFormat::Rgb ? kOpaque : 0;
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x) {
            const std::uint32_t p = Row(y)[x] | forceOpaque;
            const std::uint32_t a = AlphaOf(p);
            // Undoes the premultiplication, rounding to nearest: alpha 128 and stored colour 64
            // give (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
            // zero.
            auto unpremultiply = [a](std::uint32_t c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
            picture.Pixels.push_back(MakeArgb(a, unpremultiply(RedOf(p)), unpremultiply(GreenOf(p)),
                                              unpremultiply(BlueOf(p))));
        }
    return picture;
}

void TImageCanvas::WritePng(const std::string& path) const {
    cairo_surface_flush(Painter_->Surface);
    const cairo_status_t status = cairo_surface_write_to_png(Painter_->Surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw EGeneralError("TImageCanvas.WritePng: cannot write \"" + path + "\": " + cairo_status_to_string(status));
}

void TImageCanvas::ScrollPixels(const TRect& area, int dx, int dy) {
    const TRect r = area.Intersection(Bounds());
    // Only pixels that both start and end inside the area are moved. For an area from 0 to 100 and
    // dx = 10, the target is 10 to 100, filled from 0 to 90. The clip plays no part.
    const TRect target = r.Offset(dx, dy).Intersection(r);
    if (target.IsEmpty()) return;
    cairo_surface_flush(Painter_->Surface);
    const std::size_t bytes = static_cast<std::size_t>(target.Width()) * sizeof(std::uint32_t);
    // With dy = 0 a row is copied onto itself, where source and target may overlap; memmove allows
    // that.
    const auto copyRow = [&](int y) { std::memmove(Row(y) + target.Left, Row(y - dy) + target.Left - dx, bytes); };
    // Rows are copied away from the direction of the move, so none is overwritten before it is read.
    if (dy > 0)
        for (int y = target.Bottom - 1; y >= target.Top; --y) copyRow(y);
    else
        for (int y = target.Top; y < target.Bottom; ++y) copyRow(y);
    cairo_surface_mark_dirty_rectangle(Painter_->Surface, target.Left, target.Top, target.Width(), target.Height());
}

// The rectangles of the region must not overlap, because a rule such as inversion would undo
// itself on a pixel visited twice. The callback gets the pixel by reference and may leave it as it
// is.
template <class TChange>
void TImageCanvas::ChangePixels(const TRect& r, TChange change) {
    TRegion area(r.Intersection(Bounds()));
    if (const TRegion* clip = CurrentClip()) area.Intersect(*clip);
    if (area.IsEmpty()) return;
    cairo_surface_flush(Painter_->Surface);
    for (const TRect& part : area.Rects()) {
        for (int y = part.Top; y < part.Bottom; ++y) {
            std::uint32_t* row = Row(y);
            for (int x = part.Left; x < part.Right; ++x) change(row[x], x, y);
        }
        cairo_surface_mark_dirty_rectangle(Painter_->Surface, part.Left, part.Top, part.Width(), part.Height());
    }
}

// Dots are placed by the pixel's own coordinate and the anchor, not by the start of the line, so a
// line drawn in pieces or partly clipped keeps its rhythm. Without a gap colour the pixels between
// dots are left alone; the fallback value is then never painted.
void TImageCanvas::PaintDots(const TRect& line, bool horizontal, const TDotPattern& pattern) {
    const std::uint32_t dot = PixelOf(pattern.Dot);
    const bool paintGap = pattern.Gap.has_value();
    const std::uint32_t gap = PixelOf(pattern.Gap.value_or(pattern.Dot));
    ChangePixels(line, [&](std::uint32_t& pixel, int x, int y) {
        if (IsGuideDot(horizontal ? x : y, pattern.Anchor))
            pixel = dot;
        else if (paintGap)
            pixel = gap;
    });
}

// The end coordinate is exclusive: x2 itself gets no dot.
void TImageCanvas::DottedHorizontalLine(int x1, int x2, int y, const TDotPattern& pattern) {
    PaintDots({x1, y, x2, y + 1}, true, pattern);
}

void TImageCanvas::DottedVerticalLine(int x, int y1, int y2, const TDotPattern& pattern) {
    PaintDots({x, y1, x + 1, y2}, false, pattern);
}

// Flips the colour bits only, so 0xFF0000FF becomes 0xFFFFFF00 and a second call brings the colour
// back.
void TImageCanvas::InvertRect(const TRect& r) {
    ChangePixels(r, [](std::uint32_t& p, int, int) { p = kOpaque | (~p & kColourBits); });
}

void TImageCanvas::InvertPolygon(std::span<const TPoint> points) {
    for (const TRect& span : PolygonSpans(points)) InvertRect(span);
}

// Uses the same spans as InvertPolygon, so both cover the same pixels.
void TImageCanvas::FillPolygon(std::span<const TPoint> points, TColor color) {
    for (const TRect& span : PolygonSpans(points)) FillRect(span, color);
}

void TImageCanvas::SetPixel(TPoint p, TColor color) {
    const std::uint32_t value = PixelOf(color);
    ChangePixels({p.X, p.Y, p.X + 1, p.Y + 1}, [value](std::uint32_t& pixel, int, int) { pixel = value; });
}

void TImageCanvas::CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                               TRasterOp op) {
    // A source that reaches outside the picture draws nothing at all, so the lookup below needs no
    // range checks.
    if (source.IsEmpty() || source.Intersection({0, 0, picture.Width, picture.Height}) != source) return;
    ChangePixels(target, [&](std::uint32_t& pixel, int x, int y) {
        // The nearest source pixel to the target pixel's centre.
        const int sx = source.Left + int((std::int64_t(x - target.Left) * 2 + 1) * source.Width() / (2 * target.Width()));
        // Two source rows over four target rows give (1, 3, 5, 7) * 2 / 8, that is rows 0, 0, 1,
        // 1. The whole target is measured, not its clipped part, so clipping does not shift the
        // image. The 64-bit product keeps large sizes from overflowing.
        const int sy = source.Top + int((std::int64_t(y - target.Top) * 2 + 1) * source.Height() / (2 * target.Height()));
        // The picture's alpha is dropped: a transparent pixel takes part with its colour bits.
        const std::uint32_t s = picture.Pixel(sx, sy) & kColourBits;
        switch (op) {
        case TRasterOp::Copy: pixel = kOpaque | s; break;
        case TRasterOp::Xor: pixel = kOpaque | ((pixel ^ s) & kColourBits); break;
        case TRasterOp::NotCopy: pixel = kOpaque | (~s & kColourBits); break;
        case TRasterOp::And: pixel = kOpaque | (pixel & s); break;
        case TRasterOp::Or: pixel = kOpaque | ((pixel | s) & kColourBits); break;
        }
    });
}
