#pragma once
// Points and rectangles in a canvas's own units (device pixels on the screen,
// printer pixels on a page). A rectangle holds the pixels Left <= x < Right and
// Top <= y < Bottom, so adjacent rectangles share an edge and never a pixel.
#include <algorithm>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr TRect FromSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr bool Intersects(const TRect& o) const { return !Intersection(o).IsEmpty(); }
    // Empty results are normalised to the zero rectangle so that they compare equal.
    constexpr TRect Intersection(const TRect& o) const {
        const TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
                      std::min(Bottom, o.Bottom)};
        return r.IsEmpty() ? TRect{} : r;
    }
    constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Which pixels a self-overlapping outline fills: alternate (even-odd) counts
// crossings, winding fills wherever the outline turns around the pixel.
enum class TFillMode { Alternate, Winding };
