/*
 * Builds lookup tables indexed by byte value, so that classifying or translating a character is a
 * single array access. Members turns lists of bytes and ranges into sets, Mapping turns pairs into
 * translation tables, and BuildCharClasses fills one TCharClasses from them at compile time.
 * CharClasses hands out a reference to that one constant, which needs no set-up call and can be
 * shared freely.
 */
#include "foundation/char_classes.h"

#include <initializer_list>
#include <utility>

namespace {
// A set written as single bytes and inclusive ranges.
struct TByteRange {
    int First, Last;
    // Not explicit on purpose of use: a plain number such as 132 can stand beside {2, 11} in one
    // list.
    constexpr TByteRange(int b) : First(b), Last(b) {}
    constexpr TByteRange(int first, int last) : First(first), Last(last) {}
};

constexpr std::array<bool, 256> Members(std::initializer_list<TByteRange> ranges) {
    std::array<bool, 256> set{};
    // Both ends belong to the range, so {2, 11} sets ten entries. A byte outside 0..255 would stop
    // the compilation, since the table is a constant expression.
    for (TByteRange r : ranges)
        for (int b = r.First; b <= r.Last; ++b) set[static_cast<std::size_t>(b)] = true;
    return set;
}

constexpr std::array<std::uint8_t, 256> Mapping(std::initializer_list<std::pair<int, int>> pairs) {
    // Bytes without a pair stay 0, which readers of the table take as no mapping.
    std::array<std::uint8_t, 256> map{};
    for (auto [from, to] : pairs) map[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(to);
    return map;
}

constexpr TCharClasses BuildCharClasses() {
    TCharClasses c{};
    c.WordSeparators = Members({{2, 11}, {32, 38}, {40, 47}, {58, 64}, {91, 96}, {123, 126}, 132, 133,
                                {145, 148}, 171, 187});
    // Copied before entry 32 is cleared, so the two sets differ in that entry alone.
    c.WordSeparatorsNoSpace = c.WordSeparators;
    c.WordSeparatorsNoSpace[32] = false;
    c.LineEnders = Members({2, 3, 4});
    c.BreakAfter = Members({5, 10, 11, 12, 32, 45});
    c.SentenceEnders = Members({4, 33, 46, 63, 133});
    c.NoSpaceAfter = Members({{2, 5}, 8, 9, 32, 35, 36, 40, 42, 43, 45, 47, {60, 62}, 64, 91, 92, {94, 96},
                              123, 124, 126, 132, 145, 147, 171});
    c.NoSpaceBefore = Members({{2, 5}, 8, 9, 32, 33, 37, {41, 47}, {58, 64}, {92, 96}, {124, 126}, 133,
                               146, 147, 148, 187});
    c.NumberChars = Members({45, {48, 57}});
    c.RtfPlainChars = Members({{0, 31}, 92, 123, 125, 150, 151});
    // The list above names the bytes that are not plain; flipping all 256 entries turns it into
    // the set wanted. Entry 92 ends up false and entry 65 true.
    for (bool& plain : c.RtfPlainChars) plain = !plain;
    c.FileNameInvalid = Members({34, 42, 47, 58, 60, 62, 63, 92, 124, 132, 147, 171, 187});
    for (int b = 0; b < 256; ++b) {
        bool upper = b >= 'A' && b <= 'Z';
        bool lower = b >= 'a' && b <= 'z';
        c.AsciiLower[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(upper ? b + 32 : b);
        // 'A' and 'a' both give 97, while '1' gives 0.
        c.AsciiLetterLower[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(upper ? b + 32 : (lower ? b : 0));
        // Every entry starts as 255, which no digit can have as its value; the loop below must
        // come after this one to overwrite the real digits.
        c.HexDigitValue[static_cast<std::size_t>(b)] = 255;
    }
    for (int d = 0; d < 16; ++d) {
        c.HexDigitValue[static_cast<std::uint8_t>("0123456789abcdef"[d])] = static_cast<std::uint8_t>(d);
        c.HexDigitValue[static_cast<std::uint8_t>("0123456789ABCDEF"[d])] = static_cast<std::uint8_t>(d);
    }
    c.SpecialCharGlyph = Mapping({{2, 182}, {8, 176}, {9, 150}, {10, 151}, {11, 150}, {12, 45}, {32, 183}});
    c.InputCharToSpecial = Mapping({{9, 5}, {11, 8}, {12, 4}, {14, 9}, {31, 12}, {150, 11}, {151, 10}});
    return c;
}

constexpr TCharClasses kCharClasses = BuildCharClasses();
}  // namespace

const TCharClasses& CharClasses() { return kCharClasses; }
