/*
 * Converts between twips and ruler pixels and keeps the rectangles of the ruler's parts. The
 * constructor works them out once from the values and the frame, and HitTest later compares a
 * point with those stored rectangles. Tab stops have no stored rectangle; TabStopRect computes one
 * from a position on demand. A change of margins, indents, zoom or scroll position therefore needs
 * a newly built geometry.
 */
#include "view/ruler_geometry.h"

#include <cmath>

namespace {

constexpr int kSelectorSize = 24;
constexpr int kStripTop = 5;
constexpr int kStripHeight = 13;
constexpr int kEdgeWidth = 3;
constexpr int kMarkerHalf = 4;

TRect Around(int x, int top, int bottom, int scale) {
    // The right side is one past the last pixel: at scale 1 a marker covers x - 4 to x + 4, nine
    // pixels with the position in the middle.
    return {x - kMarkerHalf * scale, top * scale, x + (kMarkerHalf + 1) * scale, bottom * scale};
}

}  // namespace

std::int32_t TRulerValues::Shown(int attribute) const {
    if (Common.IsDefined(attribute)) return Common[attribute];
    return First.IsDefined(attribute) ? First[attribute] : 0;
}

TRulerGeometry::TRulerGeometry(const TRulerValues& values, const TRulerFrame& frame)
    : Frame_(frame), LeftMargin_(values.LeftMargin) {
    const int s = frame.Scale;
    Selector = {0, 0, kSelectorSize * s, kSelectorSize * s};
    const int pageRight = PageX(values.PageWidth);
    PageStrip = {frame.PageLeft, kStripTop * s, pageRight, (kStripTop + kStripHeight) * s};
    const int coreLeft = PageX(values.LeftMargin);
    const int coreRight = PageX(values.PageWidth - values.RightMargin);
    const int edge = kEdgeWidth * s;
    // With the default values the core starts at 24 + 1800 / 15 = 144, so this area runs from 24
    // to 141 and its edge from 141 to 144. A zero margin takes no edge off, which leaves the area
    // empty instead of turned inside out.
    LeftMarginArea = {frame.PageLeft, 0, coreLeft - (values.LeftMargin != 0 ? edge : 0), frame.Height};
    LeftMarginEdge = {coreLeft - edge, 0, coreLeft, frame.Height};
    Core = {coreLeft, 0, coreRight, frame.Height};
    RightMarginEdge = {coreRight, 0, coreRight + edge, frame.Height};
    RightMarginArea = {coreRight + (values.RightMargin != 0 ? edge : 0), 0, pageRight, frame.Height};
    TabArea = {coreLeft, 0, pageRight, frame.Height};
    AboveCore = {coreLeft, 0, coreRight, PageStrip.Top};

    const int left = CoreX(values.LeftIndent());
    // The markers leave the middle of the strip free, so the margin edges under them can still be taken.
    FirstLineMarker = Around(CoreX(values.LeftIndent() + values.FirstIndent()), 0, 8, s);
    LeftIndentMarker = Around(left, 12, 18, s);
    AdvancedLeftIndentBox = Around(left, 18, 23, s);
    RightIndentMarker = Around(CoreX(values.TextWidth() - values.RightIndent()), 12, 18, s);
}

int TRulerGeometry::PageX(std::int32_t twips) const {
    return Frame_.PageLeft + static_cast<int>(std::lround(twips * Frame_.PixelsPerTwip));
}

std::int32_t TRulerGeometry::PageTwipsAt(int x) const {
    if (Frame_.PixelsPerTwip <= 0) return 0;
    return static_cast<std::int32_t>(std::lround((x - Frame_.PageLeft) / Frame_.PixelsPerTwip));
}

std::int32_t TRulerGeometry::RightTwipsAt(int x) const {
    if (Frame_.PixelsPerTwip <= 0) return 0;
    return static_cast<std::int32_t>(std::lround((PageStrip.Right - x) / Frame_.PixelsPerTwip));
}

TRect TRulerGeometry::TabStopRect(std::int32_t position) const {
    const int s = Frame_.Scale;
    const int x = CoreX(position);
    return {x - 3 * s, 13 * s, x + 4 * s, 19 * s};
}

TRulerHitResult TRulerGeometry::HitTest(TPoint p, const TTabTable& tabs) const {
    if (p.Y < 0 || p.Y >= Frame_.Height) return {};
    if (Selector.Contains(p)) return {rhSelector};
    TRulerHitResult hit;
    const std::pair<const TRect*, TRulerHit> areas[] = {
        {&LeftMarginArea, rhLeftMargin},   {&LeftMarginEdge, rhLeftMarginEdge}, {&AboveCore, rhAboveCore},
        {&Core, rhCore},                   {&RightMarginEdge, rhRightMarginEdge}, {&RightMarginArea, rhRightMargin},
    };
    // The first match wins. AboveCore must stand before Core, which spans the full height and
    // would hide it.
    for (const auto& [area, kind] : areas)
        if (area->Contains(p)) {
            hit.Kind = kind;
            break;
        }
    const std::pair<const TRect*, TRulerHit> markers[] = {
        {&AdvancedLeftIndentBox, rhAdvancedLeftIndent}, {&LeftIndentMarker, rhLeftIndent},
        {&RightIndentMarker, rhRightIndent},             {&FirstLineMarker, rhFirstLineIndent},
    };
    // Here the last match wins, so the first-line marker beats the other three, and a tab stop
    // found below beats every marker.
    for (const auto& [marker, kind] : markers)
        if (marker->Contains(p)) hit.Kind = kind;
    for (std::int32_t i = 0; i < tabs.Count(); ++i)
        if (TabStopRect(tabs.GetTabStops(i).Position()).Contains(p)) hit = {rhTabStop, i};
    return hit;
}
