#include "foundation/flexible_string.h"

#include <gtest/gtest.h>

struct GrowthCase { std::int32_t from, to, capacity; };
constexpr GrowthCase kGrowth[] = {
    {0, 300, 375}, {300, 20, 32}, {0, 1, 16}, {0, 16, 32}, {0, 255, 256}, {0, 256, 320}, {40, 0, 0},
};

TEST(FlexibleString, GrowthRule) {
    for (auto [from, to, capacity] : kGrowth) {
        TFlexibleString s;
        s.SetLength(from);
        s.SetLength(to);
        EXPECT_EQ(s.Capacity(), capacity) << from << " -> " << to;
        EXPECT_EQ(s.Length(), to);
    }
}

TEST(FlexibleString, InsertDeleteKeepBytes) {
    TFlexibleString s;
    s.SetData("abcdef", 6);
    s.Insert("XY", 2, 3);
    s.Delete(0, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Data()), s.Length()), "bcXYdef");
}

TEST(FlexibleString, TagsHaveTheirByteLayout) {
    TFlexibleString s;
    s.AppendTag(0x0203, 0x11223344);
    s.InsertTag(0, 7, -1);
    const std::uint8_t expected[] = {0, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1,
                                     0, 3, 2, 0x44, 0x33, 0x22, 0x11, 1};
    ASSERT_EQ(s.Length(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s[i], expected[i]) << i;
}
