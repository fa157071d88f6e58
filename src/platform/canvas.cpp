/*
 * Builds the composite drawing operations from the primitives a concrete canvas supplies: frames,
 * regions and polygons become FillRect calls, dotted lines become single pixels, and polylines
 * become separate strokes. A canvas can override the virtual ones. The text overload here fills in
 * the font's own advances and hands over to the virtual DrawText.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "platform/font_service.h"
#include "platform/picture_source.h"
#include "platform/polygon_spans.h"

bool IsGuideDot(int v, int anchor) {
    constexpr int kPeriod = 5;
    // The remainder of a negative number is negative in C++, so the period is added before the
    // second remainder: v - anchor = -3 gives -3, then 2, which is a dot.
    const int phase = ((v - anchor) % kPeriod + kPeriod) % kPeriod;
    return phase == 0 || phase == 2;
}

void TCanvas::DrawPictureSource(TPictureSource& picture, const TRect& target) {
    // Leaves before the picture is asked for pixels at an empty size.
    if (target.IsEmpty()) return;
    DrawPicture(picture.PixelsFor({target.Width(), target.Height()}), target);
}

void TCanvas::FrameRect(const TRect& r, TColor color) {
    if (r.IsEmpty()) return;
    FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    // The height and width tests keep the sides from overlapping, so no pixel is filled twice: one
    // row needs only the top edge, two rows need no vertical sides.
    if (r.Height() > 1) FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    if (r.Height() > 2) {
        FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, color);
        if (r.Width() > 1) FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, color);
    }
}

void TCanvas::FillRegion(const TRegion& region, TColor color) {
    for (const TRect& r : region.Rects()) FillRect(r, color);
}

void TCanvas::DottedHorizontalLine(int x1, int x2, int y, const TDotPattern& pattern) {
    for (int x = x1; x < x2; ++x) {
        if (IsGuideDot(x, pattern.Anchor))
            SetPixel({x, y}, pattern.Dot);
        else if (pattern.Gap)
            SetPixel({x, y}, *pattern.Gap);
    }
}

void TCanvas::DottedVerticalLine(int x, int y1, int y2, const TDotPattern& pattern) {
    for (int y = y1; y < y2; ++y) {
        if (IsGuideDot(y, pattern.Anchor))
            SetPixel({x, y}, pattern.Dot);
        else if (pattern.Gap)
            SetPixel({x, y}, *pattern.Gap);
    }
}

void TCanvas::FillPolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode,
                              TColor color) {
    for (const TRect& span : PolyPolygonSpans(points, counts, mode)) FillRect(span, color);
}

void TCanvas::StrokePolyline(std::span<const TPoint> points, const TPen& pen) {
    // Each stroke leaves out its end pixel and the next one starts there, so with a one-pixel pen
    // the joints are not skipped.
    for (std::size_t i = 1; i < points.size(); ++i) StrokeLine(points[i - 1], points[i], pen);
}

// The start pixel is included and the end pixel left out in either direction: from X 5 to 2 covers
// 3 to 5, hence the + 1 on the right. Equal points still give one pixel of length. An even width
// puts the extra pixel below or to the right: width 4 has one row before the line and two after.
// Any line that is not horizontal is taken as vertical.
TRect AxisLineRect(TPoint from, TPoint to, int width) {
    const int before = (width - 1) / 2;
    if (from.Y == to.Y) {
        const int left = std::min(from.X, to.X + 1);
        const int right = from.X < to.X ? to.X : from.X + 1;
        return {left, from.Y - before, right, from.Y - before + width};
    }
    const int top = std::min(from.Y, to.Y + 1);
    const int bottom = from.Y < to.Y ? to.Y : from.Y + 1;
    return {from.X - before, top, from.X - before + width, bottom};
}

void CheckTextAdvances(std::span<const std::uint8_t> bytes, std::span<const int> advances) {
    if (bytes.size() != advances.size())
        throw EGeneralError("TCanvas.DrawText: " + std::to_string(advances.size()) + " advances for " +
                            std::to_string(bytes.size()) + " characters");
}

void TCanvas::DrawText(const TPlatformFont& font, TPoint origin, std::string_view text, TColor color) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::vector<int> advances;
    advances.reserve(bytes.size());
    // The bytes are viewed as unsigned above, so characters from 128 up index the widths with 128
    // to 255 and not with negative numbers.
    for (const std::uint8_t b : bytes) advances.push_back(font.Widths()[b]);
    DrawText(font, origin, bytes, advances, color);
}

void TextOutOutlined(TCanvas& canvas, const TPlatformFont& font, TPoint origin, std::string_view text,
                     TColor outlineColor, TColor textColor) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) canvas.DrawText(font, {origin.X + dx, origin.Y + dy}, text, outlineColor);
    canvas.DrawText(font, origin, text, textColor);
}
