/*
 * Checks set operations on regions built from rectangles against areas and points worked out by
 * hand. Simple rectangle rules come first, since the region results depend on right and bottom
 * edges being outside. A table then drives union, intersection and difference through one loop,
 * and the last tests chain operations on one region and compare regions built in different ways.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

namespace {

// Compares each pair once, as j starts after i; a region of no or one rectangle passes.
bool Disjoint(const TRegion& region) {
    const auto& rects = region.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].Intersects(rects[j])) return false;
    return true;
}

TEST(Region, RectangleBasics) {
    EXPECT_TRUE(TRect::FromSize(3, 4, 0, 5).IsEmpty());
    // The last two numbers are a size, so the right edge is 3 + 5 = 8 and the bottom 4 + 6 = 10.
    EXPECT_EQ(TRect::FromSize(3, 4, 5, 6), (TRect{3, 4, 8, 10}));
    EXPECT_TRUE((TRect{0, 0, 2, 2}).Contains({1, 1}));
    EXPECT_FALSE((TRect{0, 0, 2, 2}).Contains({2, 1}));  // right and bottom edges are outside
    // Rectangles that only share an edge do not meet.
    EXPECT_FALSE((TRect{0, 0, 2, 2}).Intersects({2, 0, 4, 2}));
    EXPECT_EQ((TRect{0, 0, 2, 2}).Intersection({5, 5, 6, 6}), TRect{});
}

struct OperationCase {
    const char* name;
    char op;  // '+' union, '*' intersection, '-' difference
    TRect a, b;
    std::int64_t area;
    TPoint inside, outside;
};
// The overlapping union is 100 + 100 - 25 = 175. Cutting in two removes a band 10 wide and 2 high,
// leaving 80, and {0, 6} stays inside because the band's bottom edge is not part of it.
const OperationCase kOperations[] = {
    {"union of overlapping", '+', {0, 0, 10, 10}, {5, 5, 15, 15}, 175, {14, 14}, {12, 2}},
    {"union of separate", '+', {0, 0, 2, 2}, {10, 10, 12, 12}, 8, {11, 11}, {5, 5}},
    {"union inside", '+', {0, 0, 10, 10}, {2, 2, 4, 4}, 100, {3, 3}, {10, 10}},
    {"intersection", '*', {0, 0, 10, 10}, {5, 5, 15, 15}, 25, {5, 5}, {4, 4}},
    {"intersection of separate", '*', {0, 0, 2, 2}, {2, 2, 4, 4}, 0, {-1, -1}, {1, 1}},
    {"hole", '-', {0, 0, 10, 10}, {3, 3, 6, 6}, 91, {2, 5}, {4, 4}},
    {"bite at a corner", '-', {0, 0, 10, 10}, {5, 5, 15, 15}, 75, {9, 4}, {9, 9}},
    {"cut in two", '-', {0, 0, 10, 10}, {-1, 4, 11, 6}, 80, {0, 6}, {0, 5}},
    {"all gone", '-', {2, 2, 4, 4}, {0, 0, 10, 10}, 0, {-1, -1}, {3, 3}},
};

TEST(Region, UnionIntersectionAndDifference) {
    for (const auto& c : kOperations) {
        TRegion r(c.a);
        if (c.op == '+') r.Union(c.b);
        if (c.op == '*') r.Intersect(c.b);
        if (c.op == '-') r.Subtract(c.b);
        EXPECT_EQ(r.Area(), c.area) << c.name;
        EXPECT_TRUE(Disjoint(r)) << c.name;
        // A negative X marks an empty result, which has no inside point to try.
        if (c.inside.X >= 0) {
            EXPECT_TRUE(r.Contains(c.inside)) << c.name;
        }
        EXPECT_FALSE(r.Contains(c.outside)) << c.name;
    }
}

TEST(Region, PaintingWhatPagesLeaveFree) {
    // A window less two pages, then intersected with what needs painting: the
    // way the desk background is found.
    TRegion free(TRect{0, 0, 100, 50});
    free.Subtract(TRect{10, 10, 40, 40}).Subtract(TRect{60, 10, 90, 40});
    EXPECT_EQ(free.Area(), 5000 - 2 * 900);
    free.Intersect(TRect{0, 0, 50, 50});
    // The second page starts at x = 60, beyond the clip, so just the first 30 by 30 hole is taken
    // from 50 by 50.
    EXPECT_EQ(free.Area(), 2500 - 900);
    EXPECT_EQ(free.Bounds(), (TRect{0, 0, 50, 50}));
    EXPECT_TRUE(free.Intersects({45, 20, 55, 30}));
    // This rectangle lies wholly in the hole from 10 to 40, although it is within the bounds.
    EXPECT_FALSE(free.Intersects({15, 15, 35, 35}));
    free.Offset(100, 0);
    EXPECT_TRUE(free.Contains({105, 5}));
    EXPECT_FALSE(free.Contains({5, 5}));
}

TEST(Region, SameAsIgnoresHowTheAreaIsCut) {
    TRegion left(TRect{0, 0, 5, 10});
    left.Union(TRect{5, 0, 10, 10});
    TRegion whole(TRect{0, 0, 10, 10});
    EXPECT_TRUE(left.SameAs(whole));
    // Taking out one corner unit leaves the bounds as they were, so comparing bounds would not
    // tell the two apart.
    whole.Subtract(TRect{9, 9, 10, 10});
    EXPECT_FALSE(left.SameAs(whole));
    EXPECT_TRUE(TRegion().SameAs(TRegion(TRect{3, 3, 3, 9})));
    EXPECT_TRUE(TRegion().IsEmpty());
    EXPECT_EQ(TRegion().Bounds(), TRect{});
}

}  // namespace
