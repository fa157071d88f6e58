#include "platform/metafile_dc.h"

#include <cmath>

namespace {

// Millimetres in one logical unit of a fixed mapping mode.
double MillimetresPerUnit(int mapMode) {
    switch (mapMode) {
    case kMapLoMetric: return 0.1;
    case kMapHiMetric: return 0.01;
    case kMapLoEnglish: return 0.254;
    case kMapHiEnglish: return 0.0254;
    case kMapTwips: return 25.4 / 1440;
    default: return 0;
    }
}

double Ratio(double viewport, double window) { return window == 0 ? 0 : viewport / window; }

}  // namespace

TAffine PageToDevice(const TMetaDeviceContext& dc, const TDeviceUnits& units) {
    double sx = 1;
    double sy = 1;
    switch (dc.MapMode) {
    case kMapIsotropic:
    case kMapAnisotropic:
        sx = Ratio(dc.ViewportExt.X, dc.WindowExt.X);
        sy = Ratio(dc.ViewportExt.Y, dc.WindowExt.Y);
        // Isotropic units are as long across as down: the larger scale shrinks to the smaller.
        if (dc.MapMode == kMapIsotropic) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    case kMapText: break;
    default: {
        const double mm = MillimetresPerUnit(dc.MapMode);
        if (mm == 0) break;
        // The fixed modes measure y upwards.
        sx = mm * units.PixelsPerMmX;
        sy = -mm * units.PixelsPerMmY;
    }
    }
    return TAffine::Scaling(sx, sy, dc.ViewportOrg.X - dc.WindowOrg.X * sx, dc.ViewportOrg.Y - dc.WindowOrg.Y * sy);
}

TColor ResolveColor(const TMetaDeviceContext& dc, std::uint32_t colorRef) {
    if ((colorRef >> 24) != 1) return TColor::FromColorRef(colorRef);
    const std::size_t index = colorRef & 0xFFFFu;
    if (dc.Palette && index < dc.Palette->Colors.size()) return dc.Palette->Colors[index];
    return kBlack;
}
