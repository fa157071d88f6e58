/*
 * Checks how one format is merged into another and what the built-in formats hold. A defined
 * attribute of the source replaces the target's, and an undefined one leaves it alone. The two
 * paragraph indents are the exception, because a negative first-line indent is offset against the
 * left indent.
 */
#include "model/char_format.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t U = kUndefinedAttribute;

// Everything but the two indents is undefined, so a merge has nothing else to change.
TParFormatingState Indents(std::int32_t first, std::int32_t left) {
    TParFormatingState p = TParFormatingState::Undefined();
    p[paFirstIndent] = first;
    p[paLeftIndent] = left;
    return p;
}

struct IndentMergeCase {
    std::int32_t targetFirst, targetLeft, sourceFirst, sourceLeft, first, left;
};
// In the first row the inherited 1440 is raised by the 360 of the outdent to 1800, so the first
// line begins at 1440. In the second the outdent goes away and the left indent drops from 720 to
// 360, where the first line began before.
constexpr IndentMergeCase kIndentMerges[] = {
    {-360, 720, U, 1440, -360, 1800},  // only the left indent inherited: visible edge kept
    {-360, 720, 0, U, 0, 360},         // only the first line inherited
    {-360, 720, 100, 200, 100, 200},   // both defined: plain copy
    {U, U, 100, U, 100, U},            // target defines neither: plain copy
    {200, 720, U, 1440, 200, 1440},    // positive first line: left taken as is
    {U, 720, -360, U, -360, 1080},     // new outdent pushes the left indent right
    {-360, U, U, 500, -360, 860},
    {-360, 720, U, U, -360, 720},      // source without indents leaves them alone
    {U, 720, U, 1440, U, 1440},
};

}  // namespace

TEST(CharFormat, MergeParFormatIndents) {
    for (const auto& c : kIndentMerges) {
        TParFormatingState t = Indents(c.targetFirst, c.targetLeft);
        // The target is changed in place; the source is only read.
        MergeParFormat(t, Indents(c.sourceFirst, c.sourceLeft));
        EXPECT_EQ(t[paFirstIndent], c.first) << c.targetFirst << " " << c.targetLeft << " <- "
                                             << c.sourceFirst << " " << c.sourceLeft;
        EXPECT_EQ(t[paLeftIndent], c.left) << c.targetFirst << " " << c.targetLeft << " <- "
                                           << c.sourceFirst << " " << c.sourceLeft;
    }
}

TEST(CharFormat, MergeParFormatOtherAttributesReplaceOnlyWhenDefined) {
    TParFormatingState target = DefaultParFormat();
    TParFormatingState source = TParFormatingState::Undefined();
    source[paAlignment] = 3;
    source[paBullet] = 1;
    MergeParFormat(target, source);
    TParFormatingState expected = DefaultParFormat();
    expected[paAlignment] = 3;
    expected[paBullet] = 1;
    EXPECT_EQ(target, expected);
}

TEST(CharFormat, MergeCharFormatSkipsUndefined) {
    TCharFormatingState target = DefaultCharFormat();
    TCharFormatingState source = TCharFormatingState::Undefined();
    source[caBold] = 1;
    source[caSize] = 30;
    MergeCharFormat(target, source);
    EXPECT_EQ(target[caBold], 1);
    EXPECT_EQ(target[caSize], 30);
    EXPECT_EQ(target[caItalic], 0);
    EXPECT_EQ(target[caLanguage], DefaultCharFormat()[caLanguage]);
}

TEST(CharFormat, BuiltInFormatsFollowRegisteredFonts) {
    // The first font goes to the default and page number formats, the second to both mark formats.
    SetBuiltInFormatFonts(5, 7);
    EXPECT_EQ(DefaultCharFormat()[caFont], 5);
    EXPECT_EQ(DefaultCharFormat()[caSize], 24);
    EXPECT_EQ(MarkCharFormat()[caFont], 7);
    EXPECT_EQ(BoldMarkCharFormat()[caFont], 7);
    EXPECT_EQ(BoldMarkCharFormat()[caBold], 1);
    EXPECT_EQ(PageNumberCharFormat()[caFont], 5);
    EXPECT_EQ(PageNumberCharFormat()[caSize], 22);
    // The fonts are shared by the whole program, so they are set to 0 again and not left at 5 and
    // 7 for later tests.
    SetBuiltInFormatFonts(0, 0);
    EXPECT_EQ(DefaultParFormat()[paLineSpacing], 240);
    EXPECT_EQ(DefaultParFormat()[paWidowControl], 1);
    EXPECT_EQ(DefaultParFormat()[paTabTable], -1);
}
