/*
 * Checks the text DescribeFormats builds from a character state and a paragraph state. Most rows
 * set one attribute, or one pair, on states that are otherwise undefined, so the expected string
 * is that phrase alone. A later test sets several attributes at once to pin their order and
 * separator, and the last one covers the number text on its own. Font names and the length unit
 * come from a context defined here, which lets the expected strings be written out literally.
 */
#include "model/format_description.h"

#include <gtest/gtest.h>

namespace {

class TCentimetres : public TFormatDescriptionContext {
public:
    // Number 3 is the font used by the rows below; another number such as 7 would read "Font7".
    std::string FontName(std::int32_t font) const override { return font == 3 ? "Arial" : "Font" + std::to_string(font); }
    std::int64_t TwipsToUnitHundredths(std::int32_t twips) const override {
        // Adding 720, half the divisor, rounds to the nearest hundredth: 720 twips give 183600 /
        // 1440 = 127, shown as 1.27. Division truncates toward zero, so -720 would give -126; the
        // outdent row therefore needs its magnitude converted, not the signed value.
        return (std::int64_t{twips} * 254 + 720) / 1440;  // non-negative test values only
    }
    std::string UnitSuffix() const override { return " cm"; }
};

struct CharCase { int attribute; std::int32_t value; const char* text; };
// Units differ by attribute. Size and kerning count half points and drop an odd half, so 21 reads
// 10 pt and 25 reads 12 pt. Expansion counts twentieths of a point and keeps the fraction, so -25
// reads -1.25 pt. Vertical offset is in whole points, with the sign turned into up or down. An
// empty string means the attribute adds no text.
const CharCase kChar[] = {
    {caFont, 3, "font: Arial"},
    {caSize, 21, "font size: 10 pt"},
    {caSize, 24, "font size: 12 pt"},
    {caBold, 1, "bold"}, {caBold, 0, "not bold"},
    {caItalic, 0, "not italic"}, {caStrike, 1, "strike"}, {caUnderline, 0, "not underline"},
    {caColor, 0, "foreground color: Auto"}, {caColor, 16, "foreground color: Lightgray"},
    {caScript, 0, "no scripts"}, {caScript, 1, "superscript"}, {caScript, 2, "subscript"},
    {caExpansion, 0, "no expansion"}, {caExpansion, 30, "expansion: 1.5 pt"}, {caExpansion, -25, "expansion: -1.25 pt"},
    {caVerticalOffset, 3, "vertical offset up: 3 pt"}, {caVerticalOffset, -2, "vertical offset down: 2 pt"},
    {caVerticalOffset, 0, "no vertical offset"},
    {caKerning, 0, "no kerning"}, {caKerning, 25, "kerning: 12 pt and greater"},
    {caLanguage, 1033, ""},
};

struct ParCase { int attribute; std::int32_t value; const char* text; };
// Indents use the context's unit, while spacing before and after is in points whatever that unit
// is: 130 / 20 = 6.5. A negative first indent changes the wording instead of showing a minus sign,
// and a zero indent is still described.
const ParCase kPar[] = {
    {paFirstIndent, -720, "first line outdent: 1.27 cm"},
    {paFirstIndent, 1440, "first line indent: 2.54 cm"},
    {paLeftIndent, 1440, "left indent: 2.54 cm"},
    {paRightIndent, 0, "right indent: 0 cm"},
    {paAlignment, 1, "centered alignment"}, {paAlignment, 3, "justified alignment"},
    {paKeepWithNext, 1, "keep with next paragraph"}, {paKeepIntact, 0, "do not keep intact"},
    {paPageBreakBefore, 1, "page break before"}, {paWidowControl, 0, "no widow/orphan control"},
    {paSpaceBefore, 240, "space before: 12 pt"}, {paSpaceAfter, 130, "space after: 6.5 pt"},
    {paStyle, 2, ""}, {paTabTable, 0, ""}, {paBullet, 1, ""},
};

struct SpacingCase { std::int32_t spacing, multiple; const char* text; };
// With multiple 1 the spacing is measured against 240 for a single line, so 300 / 240 = 1.25. With
// multiple 0 it is a height in twips whose sign picks the rule: -280 means exactly 14 pt, a
// positive value is a minimum, and zero counts as exact.
const SpacingCase kSpacing[] = {
    {240, 1, "single line spacing"}, {360, 1, "1.5 lines spacing"}, {480, 1, "double line spacing"},
    {300, 1, "line spacing. single line spacing multiple: 1.25"},
    {-280, 0, "line spacing exactly: 14 pt"}, {0, 0, "line spacing exactly: 0 pt"},
    {250, 0, "line spacing at least: 12.5 pt"},
};

}  // namespace

TEST(FormatDescription, CharacterAttributes) {
    const TCentimetres context;
    for (auto [attribute, value, text] : kChar) {
        // Starting from Undefined matters, because another defined attribute would add its own
        // phrase to the text.
        TCharFormatingState f = TCharFormatingState::Undefined();
        f[attribute] = value;
        EXPECT_EQ(DescribeFormats(f, TParFormatingState::Undefined(), context), text) << attribute << " " << value;
    }
}

TEST(FormatDescription, ParagraphAttributes) {
    const TCentimetres context;
    for (auto [attribute, value, text] : kPar) {
        TParFormatingState f = TParFormatingState::Undefined();
        f[attribute] = value;
        EXPECT_EQ(DescribeFormats(TCharFormatingState::Undefined(), f, context), text) << attribute << " " << value;
    }
    for (auto [spacing, multiple, text] : kSpacing) {
        TParFormatingState f = TParFormatingState::Undefined();
        f[paLineSpacing] = spacing;
        f[paSpacingMultiple] = multiple;
        EXPECT_EQ(DescribeFormats(TCharFormatingState::Undefined(), f, context), text) << spacing;
    }
}

TEST(FormatDescription, JoinedInOrderWithVisibleLeftEdge) {
    const TCentimetres context;
    TCharFormatingState c = TCharFormatingState::Undefined();
    c[caBold] = 1;
    // Font is set after bold but expected before it: the order of phrases does not follow the
    // order of assignment.
    c[caFont] = 3;
    TParFormatingState p = TParFormatingState::Undefined();
    p[paFirstIndent] = -720;
    // The text gives the left edge of the outdented first line, 2160 - 720 = 1440 twips or 2.54
    // cm, not the 3.81 cm stored here.
    p[paLeftIndent] = 2160;
    p[paSpacingMultiple] = 1;  // spacing itself undefined: not described
    EXPECT_EQ(DescribeFormats(c, p, context),
              "font: Arial; bold; first line outdent: 1.27 cm; left indent: 2.54 cm");
    EXPECT_EQ(DescribeFormats(TCharFormatingState::Undefined(), TParFormatingState::Undefined(), context), "");
}

TEST(FormatDescription, HundredthsText) {
    struct Row { std::int64_t h; const char* text; };
    // Trailing zeros go, a leading zero stays, and the sign must survive when the whole part is
    // zero, as in -50.
    const Row rows[] = {{125, "1.25"}, {120, "1.2"}, {100, "1"}, {5, "0.05"}, {0, "0"}, {-50, "-0.5"}};
    for (auto [h, text] : rows) EXPECT_EQ(HundredthsText(h), text) << h;
}
