/*
 * Tests a growable byte buffer: how its capacity follows its length, how bytes move on insertion
 * and deletion, and which ranges it refuses. The growth rule is checked both through the buffer
 * itself and through GrowExternal, which applies it to a block held by the caller. Positions count
 * from zero, and an insertion at the length appends.
 */
#include "foundation/flexible_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/errors.h"

struct GrowthCase { std::int32_t from, to, capacity; };
// The expected capacities fit two steps: below 256 the next multiple of 16 above the length, so 16
// gives 32, and from 256 on the length plus a quarter, so 300 gives 375.
constexpr GrowthCase kGrowth[] = {
    {0, 300, 375}, {300, 20, 32}, {0, 1, 16}, {0, 16, 32}, {0, 255, 256}, {0, 256, 320}, {40, 0, 0},
};

TEST(FlexibleString, GrowthRule) {
    for (auto [from, to, capacity] : kGrowth) {
        TFlexibleString s;
        // The first length matters for shrinking: 300 and then 20 must end at 32 rather than keep
        // the block of 375.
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
    // A tag takes 8 bytes: a 0, a two-byte number and a four-byte value, both low byte first, and
    // a 1. So 0x0203 is stored as 3, 2, and -1 as four 0xFF bytes.
    const std::uint8_t expected[] = {0, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1,
                                     0, 3, 2, 0x44, 0x33, 0x22, 0x11, 1};
    ASSERT_EQ(s.Length(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s[i], expected[i]) << i;
}

TEST(FlexibleString, AppendingItselfKeepsItsBytes) {
    TFlexibleString s;
    s.SetData("abcdefghijklmno", 15);  // capacity 16: appending itself reallocates
    s.Append(s);
    // The source lies inside the buffer being changed, so its bytes must survive the shift. This
    // puts bc in front, and the next call keeps the three bytes after it, abc.
    s.Insert(s.Data() + 1, 2, 0);
    s.SetData(s.Data() + 2, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Data()), s.Length()), "abc");
}

struct ExternalCase { std::int32_t capacity, n, grown; };
// Unlike an empty buffer set to length 16, a block of 16 asked to hold 16 keeps its size, because
// the bytes fit.
constexpr ExternalCase kExternal[] = {{0, 10, 16}, {16, 15, 16}, {16, 16, 16}, {16, 300, 375}, {375, 20, 32}};

TEST(FlexibleString, GrowExternalAppliesTheGrowthRule) {
    for (auto [capacity, n, grown] : kExternal) {
        void* p = capacity ? std::malloc(static_cast<std::size_t>(capacity)) : nullptr;
        // A marker byte shows that the contents come along when the block is resized.
        if (capacity) static_cast<char*>(p)[0] = 'x';
        auto result = TFlexibleString::GrowExternal(p, capacity, n);
        EXPECT_EQ(result.Capacity, grown) << capacity << " -> " << n;
        if (capacity) {
            EXPECT_EQ(static_cast<char*>(result.Pointer)[0], 'x');
        }
        result = TFlexibleString::GrowExternal(result.Pointer, result.Capacity, 0);
        EXPECT_EQ(result.Pointer, nullptr);
        EXPECT_EQ(result.Capacity, 0);
    }
}

TEST(FlexibleString, HugeLengthIsOutOfMemory) {
    // A quarter more than 2,000,000,000 is 2,500,000,000, above the 2,147,483,647 an int32_t can
    // hold, so this must throw rather than overflow.
    EXPECT_THROW(TFlexibleString::CapacityFor(2'000'000'000), EOutOfMemory);
}

TEST(FlexibleString, AppendsKeepTheBlockWhileItHasRoom) {
    TFlexibleString s;
    s.SetLength(300);
    const std::uint8_t* block = s.Data();
    // 300 + 75 = 375 fills the capacity exactly, so none of these appends may move the block.
    for (int i = 0; i < 75; ++i) s.AppendByte(1);
    EXPECT_EQ(s.Data(), block);
    EXPECT_EQ(s.Capacity(), 375);
    s.Delete(0, 100);
    EXPECT_EQ(s.Data(), block);
    EXPECT_EQ(s.Length(), 275);
    s.AppendByte(2);
    EXPECT_EQ(s[275], 2);
}

TEST(FlexibleString, RangesOutsideTheBufferAreErrors) {
    TFlexibleString s;
    s.SetData("abcdef", 6);
    std::uint8_t out[8];
    // 4 + 3 = 7 passes the length of 6. The refused calls must not change the length, which is
    // checked after them.
    EXPECT_THROW(s.Delete(4, 3), EGeneralError);
    EXPECT_THROW(s.Delete(-1, 1), EGeneralError);
    EXPECT_THROW(s.Insert("x", 1, 7), EGeneralError);
    EXPECT_THROW(s.ReadData(out, 5, 2), EGeneralError);
    EXPECT_EQ(s.Length(), 6);
    s.Delete(4, 2);
    s.Insert("yz", 2, 4);
    s.ReadData(out, 0, 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), 6), "abcdyz");
}
