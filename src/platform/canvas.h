#pragma once
// A place to draw: the screen's off-screen image, a page of a PDF document, or
// a recording for tests. Coordinates are the canvas's own units (see
// geometry.h); a pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1).
//
// The raster operations (inversion, XOR and NOT copies, single pixels) are
// exact on image canvases. Paper cannot be inverted, so vector canvases paint
// what the operation would have produced on white paper: an inverted area
// becomes black, an XOR or NOT copy paints the inverted source.
#include <cstdint>
#include <span>
#include <string_view>
#include <optional>

#include "platform/color.h"
#include "platform/decoded_picture.h"
#include "platform/geometry.h"
#include "platform/region.h"

class TPlatformFont;
class TImageCanvas;
class TPictureSource;

struct TPen {
    TColor Color;
    int Width = 1;
};

// Dotted guide lines repeat every 5 pixels. Pixels 0 and 2 of each period are
// dots; with a gap colour the other three are painted in it, otherwise they
// are left alone. Pixel v of the line is at period position (v - Anchor) mod 5,
// so lines drawn with the same anchor line up wherever they start.
struct TDotPattern {
    TColor Dot;
    std::optional<TColor> Gap;
    int Anchor = 0;
};
// Whether pixel v of a dotted line drawn with `anchor` is one of its dots.
bool IsGuideDot(int v, int anchor);

// How a copied bitmap combines with what is there.
enum class TRasterOp {
    Copy,     // the source replaces the target
    Xor,      // target := target XOR source
    NotCopy,  // target := NOT source
    And,      // target := target AND source
    Or,       // target := target OR source
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void FillRect(const TRect& r, TColor color) = 0;
    // A one-pixel border just inside the rectangle.
    virtual void FrameRect(const TRect& r, TColor color);
    void FillRegion(const TRegion& region, TColor color);

    // The pixels from `from` up to, but not including, `to`. Wider pens grow
    // the line evenly on both sides of it.
    virtual void StrokeLine(TPoint from, TPoint to, const TPen& pen) = 0;
    // Pixels x1 <= x < x2 of row y, and y1 <= y < y2 of column x.
    virtual void DottedHorizontalLine(int x1, int x2, int y, const TDotPattern& pattern);
    virtual void DottedVerticalLine(int x, int y1, int y2, const TDotPattern& pattern);

    // Polygons are filled by the alternate (even-odd) rule; a pixel belongs to
    // the polygon when its centre does.
    virtual void FillPolygon(std::span<const TPoint> points, TColor color) = 0;
    virtual void FillEllipse(const TRect& bounds, TColor color) = 0;
    // Several outlines filled as one shape: counts[k] corners make outline k,
    // taken from `points` in turn; corners beyond the counts are ignored.
    virtual void FillPolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode,
                                 TColor color);
    // Connected lines through the points; the last point itself is not drawn.
    virtual void StrokePolyline(std::span<const TPoint> points, const TPen& pen);

    // The picture scaled smoothly into `target`, blended by its alpha.
    virtual void DrawPicture(const TDecodedPicture& picture, const TRect& target) = 0;
    // The same for a picture decoded at the size it needs here: by default the
    // size of `target` in this canvas's units.
    virtual void DrawPictureSource(TPictureSource& picture, const TRect& target);
    // The part `source` of the picture copied into `target` pixel by pixel
    // (nearest pixel when the sizes differ), ignoring alpha.
    virtual void CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                             TRasterOp op) = 0;
    // The part `source` of an image canvas copied to `target` at the same size.
    virtual void CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) = 0;

    virtual void InvertRect(const TRect& r) = 0;
    virtual void InvertPolygon(std::span<const TPoint> points) = 0;
    virtual void SetPixel(TPoint p, TColor color) = 0;

    // Characters of `font` with their left baseline point at `origin`; character
    // k is drawn advances[0] + ... + advances[k - 1] to the right of it, the
    // background is left alone. Underline and strike-out follow the font.
    virtual void DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                          std::span<const int> advances, TColor color) = 0;
    // The same with the font's own advance of every character.
    void DrawText(const TPlatformFont& font, TPoint origin, std::string_view text, TColor color);

    // Clips nest: a pushed clip is intersected with the current one, and
    // popping restores the one before.
    virtual void PushClip(const TRegion& region) = 0;
    void PushClip(const TRect& r) { PushClip(TRegion(r)); }
    virtual void PopClip() = 0;
};

// Pushes a clip for the lifetime of the scope, also when drawing throws.
class TClipScope {
public:
    TClipScope(TCanvas& canvas, const TRegion& region) : Canvas_(canvas) { Canvas_.PushClip(region); }
    TClipScope(TCanvas& canvas, const TRect& r) : Canvas_(canvas) { Canvas_.PushClip(r); }
    ~TClipScope() { Canvas_.PopClip(); }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    TCanvas& Canvas_;
};

// Text with a one-pixel halo: drawn at the eight neighbouring offsets in the
// outline colour, then once in the text colour, so it reads on any background.
void TextOutOutlined(TCanvas& canvas, const TPlatformFont& font, TPoint origin, std::string_view text,
                     TColor outlineColor, TColor textColor);

// The pixels of a line along a row or column with a pen `width` wide, as
// StrokeLine draws them: such lines are exactly rectangles on every canvas.
TRect AxisLineRect(TPoint from, TPoint to, int width);

// Fails unless there is one advance for every character.
void CheckTextAdvances(std::span<const std::uint8_t> bytes, std::span<const int> advances);
