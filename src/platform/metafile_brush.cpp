// Filling an area with a hatched or a pattern brush: the area becomes a clip
// and the hatch lines or the repeated pattern are drawn over its bounds.
#include <algorithm>

#include "platform/metafile_painter.h"

namespace {

constexpr int kHatchPeriod = 8;
enum : int { kHatchHorizontal = 0, kHatchVertical = 1, kHatchForward = 2, kHatchBackward = 3, kHatchCross = 4,
             kHatchDiagonalCross = 5 };

// The smallest value not below `from` that differs from `phase` by a multiple of the period. The
// remainder is taken twice because % keeps the sign of a negative operand: from -3 with phase 0
// gives m = 5 and the result 0.
int FirstAtOrAfter(int from, int phase) {
    const int m = ((from - phase) % kHatchPeriod + kHatchPeriod) % kHatchPeriod;
    return m == 0 ? from : from + kHatchPeriod - m;
}

}  // namespace

void TMetaPainter::FillArea(const TRegion& area, const TMetaBrush& brush) {
    if (area.IsEmpty() || brush.Kind == TBrushKind::Null) return;
    if (brush.Kind == TBrushKind::Solid) {
        Canvas_.FillRegion(area, brush.Color);
        return;
    }
    // Cutting to the target bounds the number of hatch lines and the size of the tiled picture,
    // however large the area is.
    const TRect bounds = area.Bounds().Intersection(Target_);
    if (bounds.IsEmpty()) return;
    // The clip lasts until the function returns, so the painters below can cover the whole bounds
    // and still show only inside the area.
    TClipScope scope(Canvas_, area);
    if (brush.Kind == TBrushKind::Pattern) {
        PaintPattern(bounds, brush.Pattern);
        return;
    }
    // The background has to go down before the lines, or it would cover them. In transparent mode
    // the gaps keep what was already there.
    if (Dc_.BkMode == kBkOpaque) Canvas_.FillRect(bounds, Dc_.BkColor);
    PaintHatch(bounds, brush.Hatch, brush.Color);
}

// Hatch lines line up across shapes: they are anchored at the target's corner.
void TMetaPainter::PaintHatch(const TRect& bounds, int hatch, TColor color) {
    const TPen pen{color, 1};
    if (hatch == kHatchHorizontal || hatch == kHatchCross)
        for (int y = FirstAtOrAfter(bounds.Top, Target_.Top); y < bounds.Bottom; y += kHatchPeriod)
            Canvas_.FillRect({bounds.Left, y, bounds.Right, y + 1}, color);
    if (hatch == kHatchVertical || hatch == kHatchCross)
        for (int x = FirstAtOrAfter(bounds.Left, Target_.Left); x < bounds.Right; x += kHatchPeriod)
            Canvas_.FillRect({x, bounds.Top, x + 1, bounds.Bottom}, color);
    // A diagonal moves h pixels sideways on its way down the bounds, so lines starting up to h
    // outside one side still cross them and must be drawn.
    const int h = bounds.Height();
    // These lines run down to the right, so the phase moves along with the top edge: bounds
    // starting 5 pixels below the target's top have their lines shifted 5 to the right, which
    // keeps them on the same diagonals.
    if (hatch == kHatchForward || hatch == kHatchDiagonalCross)
        for (int x = FirstAtOrAfter(bounds.Left - h, Target_.Left + bounds.Top - Target_.Top); x < bounds.Right;
             x += kHatchPeriod)
            Canvas_.StrokeLine({x, bounds.Top}, {x + h + 1, bounds.Bottom + 1}, pen);
    if (hatch == kHatchBackward || hatch == kHatchDiagonalCross)
        for (int x = FirstAtOrAfter(bounds.Left, Target_.Left + bounds.Bottom - Target_.Top); x < bounds.Right + h;
             x += kHatchPeriod)
            Canvas_.StrokeLine({x, bounds.Top}, {x - h - 1, bounds.Bottom + 1}, pen);
}

// The pattern is repeated into one picture over the bounds and copied once.
void TMetaPainter::PaintPattern(const TRect& bounds, const TDecodedPicture& pattern) {
    // An empty pattern would make wrap divide by zero.
    if (pattern.Width <= 0 || pattern.Height <= 0) return;
    // Multiplied in 64 bits so that the product cannot overflow before it is compared; an area
    // above the limit is left unpainted.
    if (std::int64_t(bounds.Width()) * bounds.Height() > kMaxPicturePixels) return;
    TDecodedPicture tiled;
    tiled.Width = bounds.Width();
    tiled.Height = bounds.Height();
    tiled.Pixels.resize(std::size_t(tiled.Width) * std::size_t(tiled.Height));
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    // Pattern positions count from the target's corner, not from the bounds, so neighbouring
    // shapes continue one pattern. With a pattern 8 wide and bounds starting 10 pixels into the
    // target, the first column is pattern column 2.
    for (int y = 0; y < tiled.Height; ++y)
        for (int x = 0; x < tiled.Width; ++x)
            tiled.Pixel(x, y) = pattern.Pixel(wrap(bounds.Left + x - Target_.Left, pattern.Width),
                                              wrap(bounds.Top + y - Target_.Top, pattern.Height));
    Canvas_.CopyPicture(tiled, {0, 0, tiled.Width, tiled.Height}, bounds, TRasterOp::Copy);
}
