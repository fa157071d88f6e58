#pragma once
// The device-context state a metafile changes as it plays: the mapping from
// its logical units to the device, the selected objects, colours and modes,
// the current position and the clip. Saved states nest.
#include <optional>
#include <vector>

#include "platform/metafile_geometry.h"
#include "platform/metafile_objects.h"

enum : int {
    kMapText = 1,
    kMapLoMetric = 2,
    kMapHiMetric = 3,
    kMapLoEnglish = 4,
    kMapHiEnglish = 5,
    kMapTwips = 6,
    kMapIsotropic = 7,
    kMapAnisotropic = 8,
};

enum : int { kBkTransparent = 1, kBkOpaque = 2 };

struct TMetaDeviceContext {
    int MapMode = kMapText;
    TPointF WindowOrg;
    TPointF WindowExt{1, 1};
    TPointF ViewportOrg;
    TPointF ViewportExt{1, 1};
    TAffine World;

    TMetaPen Pen;
    TMetaBrush Brush;
    TMetaFont Font;
    std::optional<TMetaPalette> Palette;
    TColor TextColor = kBlack;
    TColor BkColor = kWhite;
    int BkMode = kBkOpaque;
    int TextAlign = 0;
    TFillMode PolyFillMode = TFillMode::Alternate;
    bool ArcClockwise = false;
    TPointF Position;
    std::optional<TRegion> Clip;  // canvas pixels; none when nothing is clipped
};

// How a logical unit of the fixed mapping modes relates to the device.
struct TDeviceUnits {
    double PixelsPerMmX = 96 / 25.4;
    double PixelsPerMmY = 96 / 25.4;
};

// Page space to device space under the context's mapping mode.
TAffine PageToDevice(const TMetaDeviceContext& dc, const TDeviceUnits& units);

// A colour reference: explicit colours as they are, palette indices through
// the selected palette (black when it has no such entry).
TColor ResolveColor(const TMetaDeviceContext& dc, std::uint32_t colorRef);
