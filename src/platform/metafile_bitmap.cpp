// Bitmaps and pattern blits: the raster operations a metafile names, mapped to
// the ones a canvas has.
#include <algorithm>
#include <cmath>

#include "platform/metafile_clipping.h"
#include "platform/metafile_painter.h"

namespace {

enum : std::uint32_t {
    kSrcCopy = 0x00CC0020,
    kSrcPaint = 0x00EE0086,
    kSrcAnd = 0x008800C6,
    kSrcInvert = 0x00660046,
    kNotSrcCopy = 0x00330008,
    kDstInvert = 0x00550009,
    kBlackness = 0x00000042,
    kWhiteness = 0x00FF0062,
    kPatCopy = 0x00F00021,
    kPatInvert = 0x005A0049,
};

// Only the operation's code (the top word) tells it; the low word is a hint.
constexpr std::uint32_t RopCode(std::uint32_t rop) { return (rop >> 16) & 0xFF; }

// Maps a ternary raster operation to a canvas one by its code alone: 0x008800C6 gives 0x88, which
// is And. Plain source copy and every unlisted code share the Copy default.
TRasterOp CanvasRop(std::uint32_t rop) {
    switch (RopCode(rop)) {
    case RopCode(kSrcAnd): return TRasterOp::And;
    case RopCode(kSrcPaint): return TRasterOp::Or;
    case RopCode(kSrcInvert): return TRasterOp::Xor;
    case RopCode(kNotSrcCopy): return TRasterOp::NotCopy;
    default: return TRasterOp::Copy;
    }
}

// The part of the picture, mirrored where the target runs backwards.
TDecodedPicture Mirrored(const TDecodedPicture& picture, const TRect& source, bool flipX, bool flipY) {
    TDecodedPicture part;
    part.Width = source.Width();
    part.Height = source.Height();
    part.Pixels.resize(std::size_t(part.Width) * std::size_t(part.Height));
    // Source pixels are read in order and written to the mirrored place: with flipX and a width of
    // 4, source column 0 lands in column 3.
    for (int y = 0; y < part.Height; ++y)
        for (int x = 0; x < part.Width; ++x)
            part.Pixel(flipX ? part.Width - 1 - x : x, flipY ? part.Height - 1 - y : y) =
                picture.Pixel(source.Left + x, source.Top + y);
    return part;
}

}  // namespace

// Works out where a bitmap lands on the canvas, for both StretchBitmap and BlendBitmap; false
// means there is nothing to draw. The target is the upright rectangle between the two mapped
// corners, and the flips record which way the picture ran.
bool TMetaPainter::BitmapTarget(const TDecodedPicture& picture, const TRect& source, TPointF origin, TPointF size,
                                TRect& target, bool& flipX, bool& flipY) const {
    if (PathOpen_) return false;
    const TRect inside = source.Intersection({0, 0, picture.Width, picture.Height});
    // A source reaching outside the picture is refused, not cropped, since cropping it alone would
    // stretch the remainder over the whole target.
    if (inside.IsEmpty() || inside != source) return false;
    const TAffine map = LogicalToCanvas();
    // Clamping has to come before the rounding below, because lround has no defined result for
    // values out of its range.
    const TPointF a = ClampToCanvas(map.Apply(origin));
    const TPointF b = ClampToCanvas(map.Apply({origin.X + size.X, origin.Y + size.Y}));
    target = {int(std::lround(std::min(a.X, b.X))), int(std::lround(std::min(a.Y, b.Y))),
              int(std::lround(std::max(a.X, b.X))), int(std::lround(std::max(a.Y, b.Y)))};
    // The min and max above lose the direction, so it is kept here: an origin mapped to X 50 and a
    // far corner at X 10 give a target from 10 to 50 with flipX set.
    flipX = b.X < a.X;
    flipY = b.Y < a.Y;
    return !target.IsEmpty() && target.Intersects(Target_);
}

void TMetaPainter::StretchBitmap(const TDecodedPicture& picture, const TRect& source, TPointF origin, TPointF size,
                                 std::uint32_t rop) {
    TRect target;
    bool flipX = false, flipY = false;
    if (!BitmapTarget(picture, source, origin, size, target, flipX, flipY)) return;
    Clipped([&] {
        // Without a flip the picture is copied directly, which saves building a temporary part.
        if (!flipX && !flipY) {
            Canvas_.CopyPicture(picture, source, target, CanvasRop(rop));
            return;
        }
        const TDecodedPicture part = Mirrored(picture, source, flipX, flipY);
        Canvas_.CopyPicture(part, {0, 0, part.Width, part.Height}, target, CanvasRop(rop));
    });
}

void TMetaPainter::BlendBitmap(const TDecodedPicture& picture, const TRect& source, TPointF origin, TPointF size,
                               int constantAlpha) {
    TRect target;
    bool flipX = false, flipY = false;
    if (!BitmapTarget(picture, source, origin, size, target, flipX, flipY)) return;
    // The part is made even when nothing is flipped, because the loop below rewrites its pixels
    // and the caller's picture is const.
    TDecodedPicture part = Mirrored(picture, source, flipX, flipY);
    // The pixel's own alpha is scaled by the constant and the colour bits stay as they are: alpha
    // 128 with a constant of 128 gives 16384 / 255 = 64.
    for (std::uint32_t& p : part.Pixels)
        p = (p & 0x00FFFFFFu) | (std::uint32_t(AlphaOf(p) * std::clamp(constantAlpha, 0, 255) / 255) << 24);
    // The constant can make even an opaque picture translucent, so the flag is set whatever the
    // source picture had.
    part.HasAlpha = true;
    Clipped([&] { Canvas_.DrawPicture(part, target); });
}

void TMetaPainter::PatternBlit(TPointF origin, TPointF size, std::uint32_t rop) {
    if (PathOpen_) return;
    const TRect r = ToCanvasRect(origin, {origin.X + size.X, origin.Y + size.Y}).Intersection(Target_);
    if (r.IsEmpty()) return;
    Clipped([&] {
        switch (RopCode(rop)) {
        case RopCode(kBlackness): Canvas_.FillRect(r, kBlack); break;
        case RopCode(kWhiteness): Canvas_.FillRect(r, kWhite); break;
        case RopCode(kDstInvert): Canvas_.InvertRect(r); break;
        // Goes through FillArea so that hatched and pattern brushes work here as they do for
        // shapes, and a null brush paints nothing.
        case RopCode(kPatCopy): FillArea(TRegion(r), Dc_.Brush); break;
        case RopCode(kPatInvert):
            // XOR with black changes no pixel, so a solid black brush is skipped. Every other
            // brush is treated as white, for which XOR is an inversion.
            if (Dc_.Brush.Kind == TBrushKind::Solid && Dc_.Brush.Color == kBlack) break;
            Canvas_.InvertRect(r);
            break;
        // An unlisted code draws nothing here, whereas CanvasRop falls back to a copy.
        default: break;
        }
    });
}
