#include "view/ruler_images.h"

#include <array>

namespace {

void Outline(TCanvas& canvas, std::span<const TPoint> points, TColor color) {
    std::vector<TPoint> closed(points.begin(), points.end());
    closed.push_back(points.front());
    canvas.StrokePolyline(closed, TPen{color, 1});
}

void Marker(TCanvas& canvas, std::span<const TPoint> points, const TRulerInk& ink, bool grayed) {
    canvas.FillPolygon(points, grayed ? ink.Grayed : ink.Fill);
    Outline(canvas, points, grayed ? ink.Grayed : ink.Outline);
}

}  // namespace

// A house upside down: the box at the top, its point on the first line's position.
void DrawFirstLineIndentBox(TCanvas& canvas, const TRect& r, const TRulerInk& ink, bool grayed) {
    const int mid = (r.Left + r.Right - 1) / 2, bottom = r.Bottom - 1, right = r.Right - 1;
    const int shoulder = r.Top + r.Height() / 2;
    const std::array<TPoint, 5> p{{{r.Left, r.Top}, {right, r.Top}, {right, shoulder}, {mid, bottom}, {r.Left, shoulder}}};
    Marker(canvas, p, ink, grayed);
}

// A house: its point up on the indent's position.
void DrawLeftRightIndentBox(TCanvas& canvas, const TRect& r, const TRulerInk& ink, bool grayed) {
    const int mid = (r.Left + r.Right - 1) / 2, bottom = r.Bottom - 1, right = r.Right - 1;
    const int shoulder = r.Top + r.Height() / 2;
    const std::array<TPoint, 5> p{{{mid, r.Top}, {right, shoulder}, {right, bottom}, {r.Left, bottom}, {r.Left, shoulder}}};
    Marker(canvas, p, ink, grayed);
}

void DrawAdvancedLeftIndentBox(TCanvas& canvas, const TRect& r, const TRulerInk& ink, bool grayed) {
    const int bottom = r.Bottom - 1, right = r.Right - 1;
    const std::array<TPoint, 4> p{{{r.Left, r.Top}, {right, r.Top}, {right, bottom}, {r.Left, bottom}}};
    Marker(canvas, p, ink, grayed);
}

// An L for left, an inverted T for centred, a mirrored L for right, the T with
// a dot for decimal and a plain bar for the bar stop.
void DrawTabStopSymbol(TCanvas& canvas, const TRect& r, int kind, TColor color, int scale) {
    const int x = r.Left + 3 * scale, bottom = r.Bottom - scale, w = scale + (scale > 1 ? 1 : 0);
    const auto bar = [&](int left, int top, int right, int bot) { canvas.FillRect({left, top, right, bot}, color); };
    bar(x, r.Top, x + w, bottom + w);  // the stem on the stop's position
    switch (kind) {
    case 0: bar(x, bottom, r.Right, bottom + w); break;
    case 1: bar(r.Left, bottom, r.Right, bottom + w); break;
    case 2: bar(r.Left, bottom, x + w, bottom + w); break;
    case 3:
        bar(r.Left, bottom, r.Right, bottom + w);
        bar(x + 2 * scale, r.Top + 2 * scale, x + 2 * scale + w, r.Top + 2 * scale + w);
        break;
    default: break;
    }
}

void DrawTabSelector(TCanvas& canvas, const TRect& r, int kind, TColor face, TColor ink, int scale) {
    canvas.FillRect(r, face);
    canvas.FrameRect(r, ink);
    const int size = 7 * scale;
    const int left = r.Left + (r.Width() - size) / 2, top = r.Top + (r.Height() - size) / 2;
    DrawTabStopSymbol(canvas, {left, top, left + size, top + size}, kind, ink, scale);
}
