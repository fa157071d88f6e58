// Text records: the selected font at the size the mapping gives it, placed by
// the text alignment, with the record's advances or the font's own.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/font_service.h"
#include "platform/metafile_clipping.h"
#include "platform/metafile_painter.h"

namespace {

// These are masks as well as values: 6 contains the bit of 2, and 24 contains the bit of 8.
// TextOut therefore masks with the wider value and compares for equality; a test of the right bit
// alone would also match centred text.
enum : int { kAlignUpdatePosition = 1, kAlignRight = 2, kAlignCentre = 6, kAlignBottom = 8, kAlignBaseline = 24 };

// Glyphs beyond this many pixels are not rasterised: no picture needs them,
// and a hostile font size must not cost a huge glyph.
constexpr int kMaxFontPixels = 2000;
constexpr int kDefaultFontHeight = 12;

// Serves as the key of Fonts_, so a field that SelectedFont sets in the request must appear here
// too, or two different fonts would share one slot.
std::string FontKey(const TFontRequest& r) {
    return r.FaceName + '\n' + std::to_string(r.Height) + ' ' + std::to_string(r.Weight) + ' ' +
           std::to_string(r.Italic) + std::to_string(r.Underline) + std::to_string(r.StrikeOut) + ' ' +
           std::to_string(r.CharSet) + ' ' + std::to_string(r.PitchAndFamily);
}

}  // namespace

// Returns the font for the current mapping, created on first use and owned by Fonts_, or null when
// the size is unusable. A height of -10 at a vertical scale of 2.5 asks for -25; a height of 0
// asks for -12, unscaled.
const TPlatformFont* TMetaPainter::SelectedFont() {
    const TMetaFont& font = Dc_.Font;
    const double scale = std::abs(LogicalToCanvas().ApplyToVector({0, 1}).Y);
    const double pixels = font.Height == 0 ? kDefaultFontHeight : std::abs(font.Height) * scale;
    // Tested before lround, which has no dependable result for infinities, NaN or values too large
    // for its type.
    if (!std::isfinite(pixels) || pixels < 1 || pixels > kMaxFontPixels) return nullptr;
    TFontRequest request;
    request.FaceName = font.FaceName;
    request.Height = int(std::lround(pixels)) * (font.Height > 0 ? 1 : -1);
    request.Weight = std::clamp(font.Weight == 0 ? 400 : font.Weight, 1, 1000);
    request.Italic = font.Italic;
    request.Underline = font.Underline;
    request.StrikeOut = font.StrikeOut;
    request.CharSet = font.CharSet;
    request.PitchAndFamily = font.PitchAndFamily;
    auto& slot = Fonts_[FontKey(request)];
    // A slot left null by a failed creation is tried again at the next call.
    if (!slot) slot = FontService().CreateFont(request);
    return slot.get();
}

void TMetaPainter::TextOut(TPointF reference, std::span<const std::uint8_t> bytes, std::span<const double> advances,
                           std::uint32_t options, const TRectF* box) {
    if (PathOpen_) return;
    const TAffine map = LogicalToCanvas();
    const bool updatePosition = Dc_.TextAlign & kAlignUpdatePosition;
    if (updatePosition) reference = Dc_.Position;
    // No font is looked up for an empty string, yet the opaque box below is still painted.
    const TPlatformFont* font = bytes.empty() ? nullptr : SelectedFont();
    if (box && (options & kTextOpaque)) {
        const TRect r = ToCanvasRect({box->Left, box->Top}, {box->Right, box->Bottom}).Intersection(Target_);
        Clipped([&] { Canvas_.FillRect(r, Dc_.BkColor); });
    }
    if (!font) return;

    // Advances are placed from their running sum, so rounding never adds up along the line.
    const double scaleX = std::abs(map.ApplyToVector({1, 0}).X);
    // One advance in pixels for each byte. Bytes beyond the record's advances take the font's own
    // width.
    std::vector<int> pixels(bytes.size());
    double sum = 0;
    int placed = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i < advances.size()) {
            sum += advances[i] * scaleX;
            // With positions held within 2^24 either way, the difference of two is at most 2^25
            // and fits an int.
            const int at = ClampedPixels(sum, -(1 << 24), 1 << 24);
            pixels[i] = at - placed;
            placed = at;
        } else {
            pixels[i] = font->Widths()[bytes[i]];
        }
    }
    const int width = std::accumulate(pixels.begin(), pixels.end(), 0);
    const TPointF at = ClampToCanvas(map.Apply(reference));
    int x = int(std::lround(at.X));
    int y = int(std::lround(at.Y));
    // With x at 100 and a width of 50, centred text starts at 75 and right-aligned text at 50.
    const int horizontal = Dc_.TextAlign & kAlignCentre;
    if (horizontal == kAlignCentre)
        x -= width / 2;
    else if (horizontal == kAlignRight)
        x -= width;
    const TTextMetrics& metrics = font->Metrics();
    // From here y is the baseline. With an ascent of 12 and a descent of 3, a reference at 100
    // gives 112 for top alignment and 97 for bottom; baseline alignment leaves it.
    const int vertical = Dc_.TextAlign & kAlignBaseline;
    if (vertical == 0)
        y += metrics.Ascent;
    else if (vertical == kAlignBottom)
        y -= metrics.Descent;
    // The position moves before the visibility test, so text outside the target still advances the
    // text that follows it. The pixel width is divided back into logical units, hence the guard
    // against a zero scale.
    if (updatePosition && scaleX > 0) {
        const double logicalWidth = width / scaleX;
        Dc_.Position.X += horizontal == kAlignRight ? -logicalWidth : horizontal == kAlignCentre ? 0 : logicalWidth;
    }
    // Widened by a character on both sides, because glyphs can reach beyond their advances.
    if (!Target_.Intersects({x - metrics.MaxCharWidth, y - metrics.Ascent, x + width + metrics.MaxCharWidth,
                             y + metrics.Descent}))
        return;
    Clipped([&] {
        // A record that filled its own box has its background already.
        if (Dc_.BkMode == kBkOpaque && !(options & kTextOpaque))
            Canvas_.FillRect({x, y - metrics.Ascent, x + width, y + metrics.Descent}, Dc_.BkColor);
        if (box && (options & kTextClipped)) {
            // The scope ends at the return, so the box clips this text and nothing after it.
            TClipScope scope(Canvas_, ToCanvasRect({box->Left, box->Top}, {box->Right, box->Bottom}));
            Canvas_.DrawText(*font, {x, y}, bytes, pixels, Dc_.TextColor);
            return;
        }
        Canvas_.DrawText(*font, {x, y}, bytes, pixels, Dc_.TextColor);
    });
}
