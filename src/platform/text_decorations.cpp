/*
 * Works out what a font needs drawn besides its glyphs, turning the face's design units into
 * pixels for the lines and comparing the request with the face for the styles.
 */
#include "platform/text_decorations.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/font_face_data.h"
#include "platform/font_service.h"

namespace {

constexpr int kBoldWeight = 600;

}  // namespace

std::vector<TRect> TextDecorations(const TPlatformFont& font, TPoint origin, std::span<const int> advances) {
    std::vector<TRect> lines;
    const TFontRequest& request = font.Request();
    if (!request.Underline && !request.StrikeOut) return lines;
    const TFaceTables& units = font.FaceTables();
    // Design units to pixels: 32 pixels per em over 2048 units is 1/64, so an underline 100 thick
    // becomes 2 and, centred at -200, starts 2 below the baseline.
    const double scale = double(font.PixelsPerEm()) / units.UnitsPerEm;
    const int right = std::accumulate(advances.begin(), advances.end(), origin.X);
    if (request.Underline) {
        const int thickness = std::max(1, int(std::lround(units.UnderlineThickness * scale)));
        // Never on the baseline itself, where it would touch the letters.
        const int top = std::max(1, int(std::lround(-units.UnderlinePosition * scale - thickness / 2.0)));
        lines.push_back({origin.X, origin.Y + top, right, origin.Y + top + thickness});
    }
    if (request.StrikeOut) {
        const int thickness = std::max(1, int(std::lround(units.StrikeoutThickness * scale)));
        const int top = int(std::lround(units.StrikeoutPosition * scale));
        // Pixel rows grow downwards, while the face measures up from the baseline, hence the
        // minus.
        lines.push_back({origin.X, origin.Y - top, right, origin.Y - top + thickness});
    }
    return lines;
}

TSyntheticStyle SyntheticStyle(const TPlatformFont& font) {
    const TFaceTables& face = font.FaceTables();
    // Bold is synthesised for weight 700 on a 400 face, not on a 700 one.
    return {font.Request().Weight >= kBoldWeight && face.Weight < kBoldWeight, font.Request().Italic && !face.Italic};
}
