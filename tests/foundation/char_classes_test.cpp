/*
 * Pins down the character tables that CharClasses() returns. Membership tables are checked over
 * all 256 bytes, mostly by turning them into sets with MembersOf and comparing these with sets
 * built from Range and Union, so a byte wrongly added fails as surely as one left out. The
 * byte-to-byte tables are checked at chosen points, among them bytes that have no mapping.
 */
#include "foundation/char_classes.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
std::set<int> MembersOf(const std::array<bool, 256>& table) {
    std::set<int> members;
    // The counter is an int because a byte-sized one would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        if (table[static_cast<std::size_t>(b)]) members.insert(b);
    return members;
}

// Both ends are included, so Range(2, 5) gives 2, 3, 4 and 5; a first above last gives the empty
// set.
std::set<int> Range(int first, int last) {
    std::set<int> r;
    for (int b = first; b <= last; ++b) r.insert(b);
    return r;
}

std::set<int> Union(std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}
}  // namespace

TEST(CharClasses, Memberships) {
    const TCharClasses& c = CharClasses();
    std::set<int> separators = Union({Range(2, 11), Range(32, 38), Range(40, 47), Range(58, 64), Range(91, 96),
                                      Range(123, 126), {132, 133}, Range(145, 148), {171, 187}});
    EXPECT_EQ(MembersOf(c.WordSeparators), separators);
    // 32 is the space, the one byte by which the two separator tables may differ.
    separators.erase(32);
    EXPECT_EQ(MembersOf(c.WordSeparatorsNoSpace), separators);
    EXPECT_EQ(MembersOf(c.LineEnders), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(MembersOf(c.BreakAfter), (std::set<int>{5, 10, 11, 12, 32, 45}));
    EXPECT_EQ(MembersOf(c.SentenceEnders), (std::set<int>{4, 33, 46, 63, 133}));
    EXPECT_EQ(MembersOf(c.NoSpaceAfter),
              Union({Range(2, 5), {8, 9, 32, 35, 36, 40, 42, 43, 45, 47}, Range(60, 62),
                     {64, 91, 92}, Range(94, 96), {123, 124, 126, 132, 145, 147, 171}}));
    EXPECT_EQ(MembersOf(c.NoSpaceBefore), Union({Range(2, 5), {8, 9, 32, 33, 37}, Range(41, 47), Range(58, 64),
                                                 Range(92, 96), Range(124, 126), {133, 146, 147, 148, 187}}));
    EXPECT_EQ(MembersOf(c.NumberChars), Union({{45}, Range(48, 57)}));
    EXPECT_EQ(MembersOf(c.FileNameInvalid), (std::set<int>{34, 42, 47, 58, 60, 62, 63, 92, 124, 132, 147, 171, 187}));
    std::set<int> escaped = Union({Range(0, 31), {92, 123, 125, 150, 151}});
    // The table marks the bytes that stand as they are, so each entry must be the opposite of
    // membership in escaped.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(c.RtfPlainChars[static_cast<std::size_t>(b)], !escaped.count(b)) << b;
}

TEST(CharClasses, Mappings) {
    const TCharClasses& c = CharClasses();
    struct Case { const std::array<std::uint8_t, 256>& table; int from, to; };
    // The answer for an unmapped byte differs by table: AsciiLower returns the byte itself (0xC0
    // stays 0xC0), AsciiLetterLower returns 0, and HexDigitValue returns 255, since 0 is there the
    // value of the digit '0'.
    const Case cases[] = {
        {c.AsciiLower, 'A', 'a'}, {c.AsciiLower, 'z', 'z'}, {c.AsciiLower, 0xC0, 0xC0}, {c.AsciiLower, '[', '['},
        {c.AsciiLetterLower, 'Q', 'q'}, {c.AsciiLetterLower, 'q', 'q'}, {c.AsciiLetterLower, '1', 0},
        {c.AsciiLetterLower, 0xE9, 0},
        {c.HexDigitValue, '0', 0}, {c.HexDigitValue, '9', 9}, {c.HexDigitValue, 'a', 10}, {c.HexDigitValue, 'F', 15},
        {c.HexDigitValue, 'g', 255}, {c.HexDigitValue, ' ', 255},
        {c.SpecialCharGlyph, 2, 182}, {c.SpecialCharGlyph, 8, 176}, {c.SpecialCharGlyph, 9, 150},
        {c.SpecialCharGlyph, 10, 151}, {c.SpecialCharGlyph, 11, 150}, {c.SpecialCharGlyph, 12, 45},
        {c.SpecialCharGlyph, 32, 183}, {c.SpecialCharGlyph, 3, 0},
        {c.InputCharToSpecial, 9, 5}, {c.InputCharToSpecial, 11, 8}, {c.InputCharToSpecial, 12, 4},
        {c.InputCharToSpecial, 14, 9}, {c.InputCharToSpecial, 31, 12}, {c.InputCharToSpecial, 150, 11},
        {c.InputCharToSpecial, 151, 10}, {c.InputCharToSpecial, 13, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(k.table[static_cast<std::size_t>(k.from)], k.to) << k.from;
}
