/*
 * Does set arithmetic on pixels with lists of disjoint rectangles. Subtract cuts holes out through
 * AppendDifference, and Union relies on it to add just the pixels that are not there yet;
 * Intersect cuts rectangles pairwise. Empty rectangles are kept out of the list, so an empty list
 * means an empty region, and the changing methods return the region itself for chaining.
 */
#include "platform/region.h"

namespace {

// The parts of `r` outside `hole`: bands above and below, pieces left and right.
void AppendDifference(const TRect& r, const TRect& hole, std::vector<TRect>& out) {
    const TRect cut = r.Intersection(hole);
    if (cut.IsEmpty()) {
        out.push_back(r);
        return;
    }
    // The upper and lower bands take the full width and the side pieces just the height of the
    // cut, so they do not overlap. {0, 0, 10, 10} without {2, 3, 5, 6} leaves {0, 0, 10, 3}, {0,
    // 6, 10, 10}, {0, 3, 2, 6} and {5, 3, 10, 6}.
    const TRect pieces[] = {
        {r.Left, r.Top, r.Right, cut.Top},
        {r.Left, cut.Bottom, r.Right, r.Bottom},
        {r.Left, cut.Top, cut.Left, cut.Bottom},
        {cut.Right, cut.Top, r.Right, cut.Bottom},
    };
    for (const TRect& piece : pieces)
        if (!piece.IsEmpty()) out.push_back(piece);
}

}  // namespace

TRegion::TRegion(const TRect& r) {
    if (!r.IsEmpty()) Rects_.push_back(r);
}

TRect TRegion::Bounds() const {
    if (Rects_.empty()) return {};
    TRect b = Rects_.front();
    for (const TRect& r : Rects_) {
        b.Left = std::min(b.Left, r.Left);
        b.Top = std::min(b.Top, r.Top);
        b.Right = std::max(b.Right, r.Right);
        b.Bottom = std::max(b.Bottom, r.Bottom);
    }
    return b;
}

std::int64_t TRegion::Area() const {
    std::int64_t area = 0;
    // Widened before multiplying, so the product of a large rectangle does not overflow int.
    for (const TRect& r : Rects_) area += std::int64_t(r.Width()) * r.Height();
    return area;
}

bool TRegion::Contains(TPoint p) const {
    return std::any_of(Rects_.begin(), Rects_.end(), [p](const TRect& r) { return r.Contains(p); });
}

bool TRegion::Intersects(const TRect& r) const {
    return std::any_of(Rects_.begin(), Rects_.end(), [&r](const TRect& own) { return own.Intersects(r); });
}

bool TRegion::SameAs(const TRegion& other) const {
    TRegion common = *this;
    common.Intersect(other);
    // The common part lies within both regions, so equal areas mean that neither has a pixel
    // outside it; this needs disjoint rectangles.
    return common.Area() == Area() && common.Area() == other.Area();
}

TRegion& TRegion::Union(const TRect& r) { return Union(TRegion(r)); }

TRegion& TRegion::Union(const TRegion& other) {
    // Only what is new is added, which keeps the rectangles disjoint.
    TRegion added = other;
    added.Subtract(*this);
    Rects_.insert(Rects_.end(), added.Rects_.begin(), added.Rects_.end());
    return *this;
}

TRegion& TRegion::Intersect(const TRect& r) { return Intersect(TRegion(r)); }

TRegion& TRegion::Intersect(const TRegion& other) {
    // Built aside, since the loops still read Rects_, also as other when a region meets itself.
    std::vector<TRect> result;
    for (const TRect& a : Rects_)
        for (const TRect& b : other.Rects_) {
            const TRect cut = a.Intersection(b);
            if (!cut.IsEmpty()) result.push_back(cut);
        }
    Rects_ = std::move(result);
    return *this;
}

TRegion& TRegion::Subtract(const TRect& r) {
    if (r.IsEmpty()) return *this;
    std::vector<TRect> result;
    for (const TRect& own : Rects_) AppendDifference(own, r, result);
    Rects_ = std::move(result);
    return *this;
}

TRegion& TRegion::Subtract(const TRegion& other) {
    for (const TRect& r : other.Rects_) Subtract(r);
    return *this;
}

TRegion& TRegion::Offset(int dx, int dy) {
    for (TRect& r : Rects_) r = r.Offset(dx, dy);
    return *this;
}
