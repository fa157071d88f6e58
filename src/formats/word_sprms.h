#pragma once
// The property words (sprms) of Word files: walking a list of them in either
// version's encoding, and knowing the ones the reader uses under one name
// whatever their number in the version.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "formats/word_detection.h"

enum class TWordSprm : std::uint8_t {
    Other,
    // Paragraph.
    Style, Alignment, Keep, KeepFollow, PageBreakBefore, NumberLevel, ChangeTabsPapx, ChangeTabs, RightIndent,
    LeftIndent, FirstIndent, LineSpacing, SpaceBefore, SpaceAfter, InTable, RowEnd, WidowControl,
    // Character.
    CharStyle, Font, Size, Bold, Italic, Strike, Deleted, Underline, Color, Script, Spacing, Position, Kerning,
    Language, Special, Object, Data, Ole2, PictureLocation,
    // Section.
    Orientation, PageWidth, PageHeight, LeftMargin, RightMargin, TopMargin, BottomMargin,
};

struct TWordProperty {
    TWordSprm Sprm = TWordSprm::Other;
    // The operand: for a variable-length sprm the bytes after its length.
    std::span<const std::uint8_t> Operand;

    // The operand's first one, two or four bytes, little-endian (0 past its end).
    std::int32_t Byte() const { return Operand.empty() ? 0 : Operand[0]; }
    std::int32_t Signed16() const;
    std::uint32_t Value32() const;
};

// Calls `visit` for each sprm of `grpprl` in order. A sprm whose size cannot
// be known, or whose operand runs past the end, ends the list.
void ForEachSprm(TWordVersion version, std::span<const std::uint8_t> grpprl,
                 const std::function<void(const TWordProperty&)>& visit);

// A piece's single-sprm property modifier (its 7-bit sprm index and value),
// as a two- or three-byte list that ForEachSprm reads in the Word 6 encoding.
// Both versions number these sprms as Word 6 did.
std::array<std::uint8_t, 2> SingleSprmOfModifier(std::uint16_t prm);
