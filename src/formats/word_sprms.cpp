/*
 * Walks lists of Word property words and gives the numbers the reader uses one name in both
 * versions. ForEachSprm reads a number, asks the version's extent function how long the operand
 * is, and hands the visitor the name with a view of the operand. A Word 6 number is one byte, with
 * its size in a table; a Word 97 number is two bytes, with a size class in its top three bits. The
 * operand is not copied, so it is valid just as long as the caller's bytes are.
 */
#include "formats/word_sprms.h"

#include <array>

#include "platform/byte_reader.h"

namespace {

// Marks a size that has to be read from the list itself. It cannot be confused with a fixed size,
// as the largest of those in the table is 12.
constexpr int kVariable = 255;
constexpr int kUnknown = -1;

// Operand sizes of the Word 6 sprms: ranges of numbers with the size of each.
struct TSizeRange {
    int From, To, Size;
};
// Both ends of a range are included. A number in no range has no known size, and ForEachSprm ends
// the list there, so a gap also costs the properties that follow it.
constexpr TSizeRange kWord6SizeRanges[] = {
    {2, 2, 2}, {3, 3, kVariable}, {4, 11, 1}, {12, 12, kVariable}, {13, 14, 1}, {15, 15, kVariable},
    {16, 19, 2}, {20, 20, 4}, {21, 22, 2}, {23, 23, kVariable}, {24, 25, 1}, {26, 28, 2}, {29, 29, 1},
    {30, 36, 2}, {37, 37, 1}, {38, 43, 2}, {44, 44, 1}, {45, 49, 2}, {50, 51, 1}, {52, 52, kVariable},
    {65, 67, 1}, {68, 68, kVariable}, {69, 69, 2}, {70, 70, 4}, {71, 71, 1}, {72, 72, 2}, {73, 73, 3},
    {74, 74, kVariable}, {75, 75, 1}, {80, 80, 2}, {81, 81, kVariable}, {82, 83, 0}, {84, 84, kVariable},
    {85, 92, 1}, {93, 93, 2}, {94, 94, 1}, {95, 95, 3}, {96, 97, 2}, {98, 98, 1}, {99, 99, 2}, {100, 100, 1},
    {101, 101, 2}, {102, 102, 1}, {103, 103, kVariable}, {104, 104, 1}, {105, 106, kVariable}, {107, 107, 2},
    {108, 108, kVariable}, {109, 110, 2}, {117, 119, 1}, {120, 120, kVariable}, {121, 124, 2}, {131, 132, 1},
    {133, 133, kVariable}, {136, 137, 3}, {138, 139, 1}, {140, 141, 2}, {142, 143, 1}, {144, 145, 2},
    {146, 147, 1}, {148, 149, 2}, {150, 153, 1}, {154, 157, 2}, {158, 159, 1}, {160, 161, 2}, {162, 163, 1},
    {164, 171, 2}, {182, 184, 2}, {185, 186, 1}, {187, 187, 12}, {188, 188, kVariable}, {189, 189, 2},
    {190, 191, kVariable}, {192, 192, 4}, {193, 193, 5}, {194, 194, 4}, {195, 195, 2}, {196, 196, 4},
    {197, 198, 2}, {199, 199, 5}, {200, 200, 4}
};

constexpr std::array<int, 256> Word6OperandSizes() {
    std::array<int, 256> sizes{};
    // Gaps must read as unknown and not as zero, because zero is a real size here, that of 82 and
    // 83.
    sizes.fill(kUnknown);
    for (const TSizeRange& range : kWord6SizeRanges)
        for (int i = range.From; i <= range.To; ++i) sizes[std::size_t(i)] = range.Size;
    return sizes;
}

constexpr std::array<int, 256> kWord6Sizes = Word6OperandSizes();

// A number without a name still reaches the visitor, as Other. A number named here also needs a
// size in kWord6SizeRanges, or the walk stops before the name is looked up.
TWordSprm Word6Sprm(std::uint16_t n) {
    switch (n) {
        case 2: return TWordSprm::Style;
        case 5: return TWordSprm::Alignment;
        case 7: return TWordSprm::Keep;
        case 8: return TWordSprm::KeepFollow;
        case 9: return TWordSprm::PageBreakBefore;
        case 13: return TWordSprm::NumberLevel;
        case 15: return TWordSprm::ChangeTabsPapx;
        case 16: return TWordSprm::RightIndent;
        case 17: return TWordSprm::LeftIndent;
        case 19: return TWordSprm::FirstIndent;
        case 20: return TWordSprm::LineSpacing;
        case 21: return TWordSprm::SpaceBefore;
        case 22: return TWordSprm::SpaceAfter;
        case 23: return TWordSprm::ChangeTabs;
        case 24: return TWordSprm::InTable;
        case 25: return TWordSprm::RowEnd;
        case 51: return TWordSprm::WidowControl;
        case 65: return TWordSprm::Deleted;
        case 68: return TWordSprm::PictureLocation;
        case 71: return TWordSprm::Data;
        case 75: return TWordSprm::Ole2;
        case 80: return TWordSprm::CharStyle;
        case 85: return TWordSprm::Bold;
        case 86: return TWordSprm::Italic;
        case 87: return TWordSprm::Strike;
        case 93: return TWordSprm::Font;
        case 94: return TWordSprm::Underline;
        case 96: return TWordSprm::Spacing;
        case 97: return TWordSprm::Language;
        case 98: return TWordSprm::Color;
        case 99: return TWordSprm::Size;
        case 101: return TWordSprm::Position;
        case 104: return TWordSprm::Script;
        case 107: return TWordSprm::Kerning;
        case 117: return TWordSprm::Special;
        case 118: return TWordSprm::Object;
        case 162: return TWordSprm::Orientation;
        case 164: return TWordSprm::PageWidth;
        case 165: return TWordSprm::PageHeight;
        case 166: return TWordSprm::LeftMargin;
        case 167: return TWordSprm::RightMargin;
        case 168: return TWordSprm::TopMargin;
        case 169: return TWordSprm::BottomMargin;
        default: return TWordSprm::Other;
    }
}

// Later versions gave some properties new numbers; both are read.
TWordSprm Word97Sprm(std::uint16_t n) {
    switch (n) {
        case 0x4600: return TWordSprm::Style;
        // Where two numbers share a name and a list holds both, the visitor gets both in list
        // order.
        case 0x2403:
        case 0x2461: return TWordSprm::Alignment;
        case 0x2405: return TWordSprm::Keep;
        case 0x2406: return TWordSprm::KeepFollow;
        case 0x2407: return TWordSprm::PageBreakBefore;
        case 0x260A: return TWordSprm::NumberLevel;
        case 0xC60D: return TWordSprm::ChangeTabsPapx;
        case 0xC615: return TWordSprm::ChangeTabs;
        case 0x840E:
        case 0x845D: return TWordSprm::RightIndent;
        case 0x840F:
        case 0x845E: return TWordSprm::LeftIndent;
        case 0x8411:
        case 0x8460: return TWordSprm::FirstIndent;
        case 0x6412: return TWordSprm::LineSpacing;
        case 0xA413: return TWordSprm::SpaceBefore;
        case 0xA414: return TWordSprm::SpaceAfter;
        case 0x2416: return TWordSprm::InTable;
        case 0x2417: return TWordSprm::RowEnd;
        case 0x2431: return TWordSprm::WidowControl;
        case 0x4A30: return TWordSprm::CharStyle;
        case 0x4A4F: return TWordSprm::Font;
        case 0x4A43: return TWordSprm::Size;
        case 0x0835: return TWordSprm::Bold;
        case 0x0836: return TWordSprm::Italic;
        case 0x0837: return TWordSprm::Strike;
        case 0x0800: return TWordSprm::Deleted;
        case 0x2A3E: return TWordSprm::Underline;
        case 0x2A42: return TWordSprm::Color;
        case 0x2A48: return TWordSprm::Script;
        case 0x8840: return TWordSprm::Spacing;
        case 0x4845: return TWordSprm::Position;
        case 0x484B: return TWordSprm::Kerning;
        case 0x486D:
        case 0x4873: return TWordSprm::Language;
        case 0x0855: return TWordSprm::Special;
        case 0x0856: return TWordSprm::Object;
        case 0x0806: return TWordSprm::Data;
        case 0x080A: return TWordSprm::Ole2;
        case 0x6A03: return TWordSprm::PictureLocation;
        case 0x301D: return TWordSprm::Orientation;
        case 0xB01F: return TWordSprm::PageWidth;
        case 0xB020: return TWordSprm::PageHeight;
        case 0xB021: return TWordSprm::LeftMargin;
        case 0xB022: return TWordSprm::RightMargin;
        case 0x9023: return TWordSprm::TopMargin;
        case 0x9024: return TWordSprm::BottomMargin;
        default: return TWordSprm::Other;
    }
}

// Where a sprm's operand lies after the sprm number: how many length bytes
// precede it and how long it is; nothing when its size cannot be known.
struct TOperandExtent {
    // A fixed-size operand has a Prefix of 0. When Known is false, the two sizes carry no meaning.
    std::size_t Prefix = 0, Length = 0;
    bool Known = true;
};

// A length byte of 255 on the tab change with close ranges: the length
// follows from its two counts (deleted stops take 4 bytes, added ones 3).
TOperandExtent ChangeTabsExtent(std::span<const std::uint8_t> rest) {
    if (rest.empty()) return {0, 0, false};
    if (rest[0] != 255) return {1, rest[0]};
    if (rest.size() < 2) return {0, 0, false};
    // This offset counts from the byte after the length byte. With 1 deleted and 2 added stops,
    // addAt is 1 + 4 = 5, the added count is rest[6], and the operand is 5 + 1 + 2 * 3 = 12 bytes
    // long.
    const std::size_t addAt = 1 + std::size_t(rest[1]) * 4;
    // The added count must lie inside the list before it is read.
    if (1 + addAt >= rest.size()) return {0, 0, false};
    return {1, addAt + 1 + std::size_t(rest[1 + addAt]) * 3};
}

TOperandExtent VariableExtent(bool wordLength, bool changeTabs, std::span<const std::uint8_t> rest) {
    if (changeTabs) return ChangeTabsExtent(rest);
    if (wordLength) {
        if (rest.size() < 2) return {0, 0, false};
        const std::size_t cb = PeekWord(rest, 0);
        // The two-byte length counts one byte more than follows it, so 11 means 10 operand bytes.
        // Zero stays zero, since the subtraction would wrap.
        return {2, cb == 0 ? 0 : cb - 1};
    }
    if (rest.empty()) return {0, 0, false};
    return {1, rest[0]};
}

// The top three bits of the number choose the size: 0x4A43 shifted right by 13 is 2, which means
// two bytes, and 0x6A03 gives 3, which means four. Class 6, the one that reaches the default, has
// a variable length.
TOperandExtent Word97Extent(std::uint16_t sprm, std::span<const std::uint8_t> rest) {
    switch (sprm >> 13) {
        case 0:
        case 1: return {0, 1};
        case 2:
        case 4:
        case 5: return {0, 2};
        case 3: return {0, 4};
        case 7: return {0, 3};
        default: return VariableExtent(sprm == 0xD608 || sprm == 0xD606, sprm == 0xC615, rest);
    }
}

TOperandExtent Word6Extent(std::uint8_t sprm, std::span<const std::uint8_t> rest) {
    const int size = kWord6Sizes[sprm];
    if (size == kUnknown) return {0, 0, false};
    if (size != kVariable) return {0, std::size_t(size)};
    // 188 and 190 carry a two-byte length, and 23 is the tab change whose length byte may be 255;
    // other variable sprms have a plain length byte.
    return VariableExtent(sprm == 188 || sprm == 190, sprm == 23, rest);
}

}  // namespace

// A one-byte operand is widened without a sign, so FF gives 255, while the two bytes FF FF give
// -1.
std::int32_t TWordProperty::Signed16() const {
    return Operand.size() < 2 ? Byte() : std::int16_t(PeekWord(Operand, 0));
}

// An operand of one to three bytes gives 0, not a partial value.
std::uint32_t TWordProperty::Value32() const { return Operand.size() < 4 ? 0 : PeekDWord(Operand, 0); }

void ForEachSprm(TWordVersion version, std::span<const std::uint8_t> grpprl,
                 const std::function<void(const TWordProperty&)>& visit) {
    const bool word97 = version == TWordVersion::Word97;
    const std::size_t numberSize = word97 ? 2 : 1;
    std::size_t at = 0;
    // For the Word 97 bytes 35 08 01 43 4A 18 00, the first number is 0x0835 with a one-byte
    // operand, visited as Bold with 1. The walk moves on by 3 to 0x4A43, visited as Size with 24,
    // and ends at 7. A lone byte left at the end of a Word 97 list is ignored.
    while (at + numberSize <= grpprl.size()) {
        const std::uint16_t number = word97 ? PeekWord(grpprl, at) : grpprl[at];
        const auto rest = grpprl.subspan(at + numberSize);
        const TOperandExtent extent = word97 ? Word97Extent(number, rest) : Word6Extent(std::uint8_t(number), rest);
        // Without a size the next number cannot be found, so the walk stops. The visitor gets no
        // cut-off operand, but what it did for earlier sprms stands.
        if (!extent.Known || extent.Prefix + extent.Length > rest.size()) return;
        visit({word97 ? Word97Sprm(number) : Word6Sprm(number), rest.subspan(extent.Prefix, extent.Length)});
        // The step is at least the size of the number, so the loop ends even when operands have no
        // bytes.
        at += numberSize + extent.Prefix + extent.Length;
    }
}

// Bit 0 is dropped, bits 1 to 7 are the sprm index and the high byte is the value. 0x0110 gives
// the bytes 8 and 1, which ForEachSprm visits as KeepFollow with operand 1.
std::array<std::uint8_t, 2> SingleSprmOfModifier(std::uint16_t prm) {
    return {std::uint8_t(prm >> 1 & 0x7F), std::uint8_t(prm >> 8)};
}
