#pragma once
// A set of pixels made of rectangles: the invalid area of a window, the part
// of a page still to be painted, a clip. The rectangles never overlap, so the
// area is the sum of theirs and a pixel belongs to at most one of them.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r);

    bool IsEmpty() const { return Rects_.empty(); }
    const std::vector<TRect>& Rects() const { return Rects_; }
    TRect Bounds() const;
    std::int64_t Area() const;
    bool Contains(TPoint p) const;
    bool Intersects(const TRect& r) const;
    // Same pixels, however they are cut into rectangles.
    bool SameAs(const TRegion& other) const;

    TRegion& Union(const TRect& r);
    TRegion& Union(const TRegion& other);
    TRegion& Intersect(const TRect& r);
    TRegion& Intersect(const TRegion& other);
    TRegion& Subtract(const TRect& r);
    TRegion& Subtract(const TRegion& other);
    TRegion& Offset(int dx, int dy);

private:
    std::vector<TRect> Rects_;
};
