// The vector drawing of the image canvas, through cairo.
#include "platform/image_canvas.h"

#include <cmath>
#include <numbers>

#include "foundation/errors.h"
#include "platform/surface_painter.h"
#include "platform/text_decorations.h"
#include "platform/text_painter.h"

namespace {

void SetColor(cairo_t* cr, TColor color) {
    cairo_set_source_rgb(cr, color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0);
}

// Pictures are drawn through a pattern that maps the part `source` of the
// picture onto `target`.
void FillWithPicture(cairo_t* cr, cairo_surface_t* picture, const TRect& source, const TRect& target,
                     cairo_filter_t filter) {
    // A pattern matrix leads from the place drawn to the place in the picture, the reverse of the
    // drawing direction. The steps apply last to first: move the target's corner to 0, scale, then
    // move to the source's corner. With a source 100 wide and a target 50 wide the scale is 2, so
    // 10 pixels into the target reads 20 pixels into the source. The target must not be empty, as
    // its sides are divisors.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, source.Left, source.Top);
    cairo_matrix_scale(&matrix, double(source.Width()) / target.Width(), double(source.Height()) / target.Height());
    cairo_matrix_translate(&matrix, -target.Left, -target.Top);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, filter);
    // Smoothing at the border then repeats the edge pixels instead of mixing in transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_rectangle(cr, target.Left, target.Top, target.Width(), target.Height());
    // The padded pattern has no end and the paint fills the whole clip, so the clip is what
    // confines it to the target.
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace

// Takes over the caller's reference to the surface, which the destructor releases after the
// context.
TSurfacePainter::TSurfacePainter(cairo_surface_t* surface) : Surface(surface), Cr(cairo_create(surface)) {
    // Shapes are drawn as whole pixels, the way the screen always drew them;
    // text keeps its own smoothing.
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
}

TSurfacePainter::~TSurfacePainter() {
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* CreatePictureSurface(const TDecodedPicture& picture) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.Width, picture.Height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw EGeneralError("TCanvas.DrawPicture: cannot hold a picture of " + std::to_string(picture.Width) +
                            " x " + std::to_string(picture.Height) + " pixels");
    }
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.Height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            const std::uint32_t a = AlphaOf(p);
            // Cairo expects colour premultiplied by alpha: 200 at alpha 128 becomes (25600 + 127)
            // / 255 = 100.
            auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = MakeArgb(a, premultiply(RedOf(p)), premultiply(GreenOf(p)), premultiply(BlueOf(p)));
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void TImageCanvas::FillRect(const TRect& r, TColor color) {
    if (r.IsEmpty()) return;
    cairo_t* cr = Painter_->Cr;
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    SetColor(cr, color);
    cairo_fill(cr);
}

void TImageCanvas::StrokeLine(TPoint from, TPoint to, const TPen& pen) {
    if (from == to || pen.Width < 1) return;
    // Horizontal and vertical lines are filled as whole-pixel rectangles, so their width does not
    // depend on how cairo rounds a stroke.
    if (from.X == to.X || from.Y == to.Y) {
        FillRect(AxisLineRect(from, to, pen.Width), pen.Color);
        return;
    }
    cairo_t* cr = Painter_->Cr;
    // The half pixel moves each end from the pixel's corner to its centre.
    cairo_move_to(cr, from.X + 0.5, from.Y + 0.5);
    cairo_line_to(cr, to.X + 0.5, to.Y + 0.5);
    cairo_set_line_width(cr, pen.Width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColor(cr, pen.Color);
    cairo_stroke(cr);
}

void TImageCanvas::FillEllipse(const TRect& bounds, TColor color) {
    if (bounds.IsEmpty()) return;
    cairo_t* cr = Painter_->Cr;
    cairo_save(cr);
    // A unit circle is stretched to the bounds: for 10 x 4 at the origin, the centre is (5, 2) and
    // the radii are 5 and 2. Cairo keeps the path through the restore, so the fill works in plain
    // pixel coordinates again.
    cairo_translate(cr, bounds.Left + bounds.Width() / 2.0, bounds.Top + bounds.Height() / 2.0);
    cairo_scale(cr, bounds.Width() / 2.0, bounds.Height() / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

// Wide lines are stroked as one path so that their corners join; thin ones
// keep the pixel rule of StrokeLine.
void TImageCanvas::StrokePolyline(std::span<const TPoint> points, const TPen& pen) {
    if (pen.Width <= 1 || points.size() < 2) {
        TCanvas::StrokePolyline(points, pen);
        return;
    }
    cairo_t* cr = Painter_->Cr;
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].X + 0.5, points[0].Y + 0.5);
    for (const TPoint p : points.subspan(1)) cairo_line_to(cr, p.X + 0.5, p.Y + 0.5);
    cairo_set_line_width(cr, pen.Width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, pen.Color);
    cairo_stroke(cr);
}

void TImageCanvas::DrawPicture(const TDecodedPicture& picture, const TRect& target) {
    // An empty target would otherwise become a division by zero in the pattern's scale.
    if (target.IsEmpty() || picture.Width <= 0 || picture.Height <= 0) return;
    cairo_surface_t* surface = CreatePictureSurface(picture);
    // At equal size each pixel maps onto one pixel, and the nearest filter keeps it exact; any
    // other size is smoothed.
    const bool sameSize = target.Width() == picture.Width && target.Height() == picture.Height;
    FillWithPicture(Painter_->Cr, surface, {0, 0, picture.Width, picture.Height}, target,
                    sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_surface_destroy(surface);
}

void TImageCanvas::CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) {
    if (source.IsEmpty()) return;
    cairo_t* cr = Painter_->Cr;
    // Drawing still pending on the other image must reach its pixels before they are read.
    cairo_surface_flush(image.Painter_->Surface);
    cairo_save(cr);
    cairo_rectangle(cr, target.X, target.Y, source.Width(), source.Height());
    cairo_clip(cr);
    // The offset puts the source's corner on the target: with source.Left 30 and target.X 100 the
    // image is shifted by 70, so its column 30 lands on 100. The clip above cuts off the rest of
    // the image.
    cairo_set_source_surface(cr, image.Painter_->Surface, target.X - source.Left, target.Y - source.Top);
    // The copy replaces the pixels as they are, as a block transfer does.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

void TImageCanvas::DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                              std::span<const int> advances, TColor color) {
    CheckTextAdvances(bytes, advances);
    if (bytes.empty()) return;
    SetColor(Painter_->Cr, color);
    ShowGlyphRun(Painter_->Cr, font, origin, bytes, advances);
    // The decoration lines are plain rectangles in the text's colour, drawn over the glyphs.
    for (const TRect& line : TextDecorations(font, origin, advances)) FillRect(line, color);
}

// The clip is kept twice, in cairo for the vector drawing and in Clips_ for ChangePixels, and the
// two must stay in step. Each new clip is narrowed by the one below it, because ChangePixels looks
// only at the last. An empty region adds no rectangles, and clipping to an empty path shuts out
// all drawing until PopClip.
void TImageCanvas::PushClip(const TRegion& region) {
    TRegion clip = region;
    if (!Clips_.empty()) clip.Intersect(Clips_.back());
    cairo_t* cr = Painter_->Cr;
    // Matched by the restore in PopClip, so saves made by drawing methods in between must be
    // closed before they return.
    cairo_save(cr);
    cairo_new_path(cr);
    for (const TRect& r : clip.Rects()) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(cr);
    Clips_.push_back(std::move(clip));
}

void TImageCanvas::PopClip() {
    // Checked first, since a restore without a save would put the cairo context into a lasting
    // error state.
    if (Clips_.empty()) throw EGeneralError("TCanvas.PopClip: no clip to remove");
    // Besides the clip this brings back the colour and line settings of the time of PushClip;
    // drawing methods therefore set what they need each time.
    cairo_restore(Painter_->Cr);
    Clips_.pop_back();
}
