/*
 * Builds short paragraphs, lays them out and compares the resulting lines with widths and heights
 * worked out independently from the test fonts. Character boundaries are compared in eighths of a
 * layout pixel, while ascents, descents and line heights come out in whole pixels. Paragraph
 * formatting is written to ParFormat first and takes effect at the following Laid call, so a
 * changed indent needs another Laid before its lines are read. The paragraph's end mark is a
 * character of its last line, which is why counts and boundaries run one further than the visible
 * text.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "layout/line_states.h"
#include "layout_fixture.h"
#include "model/tab_manager.h"
#include "model/tab_table.h"

namespace {

// A line of Count characters has Count + 1 boundaries, so the loop includes Count itself: "Tab"
// and its end mark are 4 characters and give 5 values.
std::vector<std::int32_t> Bounds(const TParLine& line) {
    std::vector<std::int32_t> b;
    for (std::int32_t i = 0; i <= line.Count; ++i) b.push_back(line.GetPreciseCharPositions(i));
    return b;
}

// The end mark comes back as the character 0x02 here, although it is measured as the glyph 0xB6;
// expected strings therefore end in \x02 and expected widths in \xB6.
std::string LineText(const TParLine& line) {
    std::string s;
    for (std::int32_t i = 0; i < line.Count; ++i) s += static_cast<char>(line.CharAt(i));
    return s;
}

// The magnitude takes the low 30 bits, hence the limits of plus and minus 0x3FFFFFFF, and
// 0x40000000 is the sign, so -5 becomes 0x40000005. That leaves the top bit for italic, which must
// not disturb the decoded value, even for zero.
TEST(BoundaryEncoding, SignMagnitudeWithItalicBit) {
    for (const std::int32_t v : {0, 1, 77, -1, -8, 0x3FFFFFFF, -0x3FFFFFFF})
        for (const bool italic : {false, true}) {
            const std::int32_t raw = EncodeBoundary(v, italic);
            EXPECT_EQ(DecodeBoundary(raw), v);
            EXPECT_EQ((static_cast<std::uint32_t>(raw) & kItalicBoundaryBit) != 0, italic);
        }
    EXPECT_EQ(EncodeBoundary(-5, false), static_cast<std::int32_t>(0x40000005));
}

class LineLayoutTest : public LayoutTest {};

TEST_F(LineLayoutTest, AnEmptyParagraphIsOneLineOfItsEndMark) {
    TParagraph& p = Laid(doc.GetParagraphs(0));
    ASSERT_EQ(p.LineCount(), 1);
    const TParLine& line = p.GetLines(0);
    const TSharedFont& font = Font(DefaultCharFormat(), doc);
    EXPECT_EQ(line.Count, 1);
    // Even with no text the line gets its size from the default font, through the end mark. The
    // width stays in eighths, whereas the ascent and descent below are first converted to pixels.
    EXPECT_EQ(line.GetPreciseCharPositions(1), font.Widths[0xB6]);
    EXPECT_EQ(line.Ascent, FromEighths(font.Ascent));
    EXPECT_EQ(line.Descent, FromEighths(font.Descent));
    EXPECT_EQ(line.Height, line.Ascent + line.Descent);
    EXPECT_TRUE(p.IsLaidOut);
}

TEST_F(LineLayoutTest, BoundariesAreTheAdvancesInEighths) {
    const TParLine& line = Laid(First(TContentBuilder().Text("Tab"))).GetLines(0);
    // Each boundary is the sum of the advances before it, starting at 0, and the last one takes in
    // the end mark as well.
    EXPECT_EQ(Bounds(line), (std::vector<std::int32_t>{0, TextWidth("T"), TextWidth("Ta"), TextWidth("Tab"),
                                                        TextWidth("Tab\xB6")}));
    EXPECT_EQ(line.GetCharPositionPx(3), FromEighths(TextWidth("Tab")));
}

TEST_F(LineLayoutTest, PositionIndexErrorsNameTheLine) {
    const TParLine& line = Laid(First(TContentBuilder().Text("ab"))).GetLines(0);
    try {
        // "ab" and the end mark make 3 characters, so 0 to 3 are valid boundaries and 4 is the
        // first index that must throw.
        line.GetPreciseCharPositions(4);
        FAIL();
    } catch (const EGeneralError& e) {
        EXPECT_NE(std::string(e.what()).find("Char position"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("TParLine.GetPreciseCharPositions"), std::string::npos) << e.what();
    }
    EXPECT_THROW(line.GetLineNrOnPage(), EGeneralError);
}

TEST_F(LineLayoutTest, ItalicBitsFollowTheFont) {
    const TParLine& line =
        Laid(First(TContentBuilder().Tag(caItalic, 1).Text("ab").Tag(caItalic, 0).Text("c"))).GetLines(0);
    EXPECT_TRUE(line.GetCharPositionItalic(0));  // takes boundary 1's bit
    // Apart from position 0, a position reports the font of the character that ends there: 2
    // closes the italic b and 3 closes the upright c.
    EXPECT_TRUE(line.GetCharPositionItalic(2));
    EXPECT_FALSE(line.GetCharPositionItalic(3));
}

// With multiple at 1, spacing is a proportion in which 240 means single. With multiple at 0 it is
// a height in twips: zero or more is a minimum and a negative value an exact height. The rule text
// only labels a failure.
struct SpacingCase {
    std::int32_t spacing, multiple, before, after;
    const char* rule;
};

TEST_F(LineLayoutTest, LineHeightsUnderTheSpacingRules) {
    const SpacingCase cases[] = {
        {240, 1, 0, 0, "single"},     {360, 1, 0, 0, "one and a half"}, {480, 1, 0, 0, "double"},
        {0, 0, 0, 0, "at least 0"},   {600, 0, 0, 0, "at least 600"},   {-150, 0, 0, 0, "exactly 150"},
        {240, 1, 300, 150, "single, space before and after"},
    };
    const TSharedFont& font = Font(DefaultCharFormat(), doc);
    const std::int32_t a = FromEighths(font.Ascent), d = FromEighths(font.Descent);
    for (const SpacingCase& c : cases) {
        TParagraph& p = First(TContentBuilder().Text("Words on one line"));
        p.ParFormat[paLineSpacing] = c.spacing;
        p.ParFormat[paSpacingMultiple] = c.multiple;
        p.ParFormat[paSpaceBefore] = c.before;
        p.ParFormat[paSpaceAfter] = c.after;
        const TParLine& line = Laid(p).GetLines(0);
        // Proportional spacing adds only the part beyond single: 360 adds 120/240, half the text
        // height, and 240 adds nothing. An exact height replaces the text height even when it is
        // smaller, while a minimum gives way to taller text.
        std::int32_t expected = c.multiple == 1 ? a + d + MulDiv(a + d, c.spacing - 240, 240)
                                : c.spacing < 0 ? doc.TwipsToLayout(-c.spacing)
                                                : std::max(a + d, doc.TwipsToLayout(c.spacing));
        expected += doc.TwipsToLayout(c.before) + doc.TwipsToLayout(c.after);
        EXPECT_EQ(line.Height, expected) << c.rule;
        // ContentHeight takes in the space before but neither the extra line spacing nor the space
        // after, so it stays at the full text height even under the exact rule.
        EXPECT_EQ(line.ContentHeight(), a + d + doc.TwipsToLayout(c.before)) << c.rule;
    }
}

TEST_F(LineLayoutTest, MultipleSpacingCountsTheTextAscentNotObjects) {
    // Ascent 12, TextAscent 12, Descent 4 at 360/240: 12 + 4 + MulDiv(16, 120, 240).
    TParagraph& p = First(TContentBuilder().Text("x"));
    p.ParFormat[paLineSpacing] = 360;
    TParLine& line = Laid(p).GetLines(0);
    // The metrics go in as eighths, 96 and 32, and FinishLine turns them into pixels, so the
    // height is 12 + 4 + 8 = 24. Setting pixel values here would give a line an eighth as tall.
    line.Ascent = ToEighths(12);
    line.TextAscent = ToEighths(12);
    line.Descent = ToEighths(4);
    FinishLine(doc, line);
    EXPECT_EQ(line.Height, 24);
}

TEST_F(LineLayoutTest, RaisedTextWidensTheLine) {
    TParagraph& p = First(TContentBuilder().Text("a").Tag(caVerticalOffset, 3).Text("b").Tag(caVerticalOffset, -2).Text("c"));
    const TParLine& line = Laid(p).GetLines(0);
    // Both extremes are kept as positive amounts. Together they make 5 units, and at 20 twips a
    // unit that is the 100 twips added to the height below.
    EXPECT_EQ(line.MaxRaise, 3);
    EXPECT_EQ(line.MaxLower, 2);
    EXPECT_EQ(line.ContentHeight(), line.Ascent + line.Descent + doc.TwipsToLayout(100));
    EXPECT_EQ(line.Height, line.Ascent + line.Descent + doc.TwipsToLayout(100));  // single spacing is multiple
}

// The room is just wide enough for "word". Two of the three spaces may hang past the edge, the
// third opens a line of its own, and the second word no longer fits behind that space, which gives
// three lines.
TEST_F(LineLayoutTest, TwoSpacesHangAtTheRightEdgeAndAThirdStartsTheNextLine) {
    const std::int32_t word = TextWidth("word");
    TParagraph& p = First(TContentBuilder().Text("word   word"));
    // The smallest right indent that still leaves room for the word.
    std::int32_t indent = 8640;
    while (doc.TwipsToLayout(ToEighths(8640 - indent)) < word) --indent;
    p.ParFormat[paRightIndent] = indent;
    Laid(p);
    ASSERT_EQ(p.LineCount(), 3);
    EXPECT_EQ(LineText(p.GetLines(0)), "word  ");
    EXPECT_EQ(LineText(p.GetLines(1)), " ");
    EXPECT_EQ(LineText(p.GetLines(2)), "word\x02");
}

TEST_F(LineLayoutTest, LongWordsBreakBetweenCharactersAndAWideCharacterStandsAlone) {
    TParagraph& p = First(TContentBuilder().Text("WWWWWWWW"));
    p.ParFormat[paRightIndent] = 8640 - 700;  // room for a little over three W
    Laid(p);
    ASSERT_GE(p.LineCount(), 3);
    EXPECT_EQ(LineText(p.GetLines(0)), "WWW");
    // The changed indent has no effect until the paragraph is laid out again. A line takes at
    // least one character even if it does not fit; otherwise breaking would never move forward.
    p.ParFormat[paRightIndent] = 8640 - 30;  // narrower than one W
    Laid(p);
    EXPECT_EQ(LineText(p.GetLines(0)), "W");
    EXPECT_EQ(LineText(p.GetLines(1)), "W");
}

struct AlignCase {
    std::int32_t alignment;
    const char* name;
};

TEST_F(LineLayoutTest, AlignmentSharesOutTheFreeSpace) {
    for (const AlignCase c : {AlignCase{0, "left"}, AlignCase{1, "centred"}, AlignCase{2, "right"}}) {
        TParagraph& p = First(TContentBuilder().Text("ab  "));
        p.ParFormat[paAlignment] = c.alignment;
        const TParLine& line = Laid(p).GetLines(0);
        const std::int32_t free = p.TextWidth - TextWidth("ab");  // the trailing spaces and end mark do not count
        // The free space is in eighths and centring halves it with integer division, so 101 would
        // shift the text by 50. Boundaries 0 and 2 must move by the same shift, which shows that
        // the letters keep their spacing.
        const std::int32_t shift = c.alignment == 0 ? 0 : c.alignment == 1 ? free / 2 : free;
        EXPECT_EQ(line.GetPreciseCharPositions(0), shift) << c.name;
        EXPECT_EQ(line.GetPreciseCharPositions(2), TextWidth("ab") + shift) << c.name;
    }
}

TEST_F(LineLayoutTest, JustifiedLinesFillTheWidthExceptTheLast) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "justify me ";
    TParagraph& p = First(TContentBuilder().Text(text));
    p.ParFormat[paAlignment] = 3;
    Laid(p);
    ASSERT_GE(p.LineCount(), 3);
    // The last line is left out because it is not stretched; its natural widths are checked after
    // the loop.
    for (std::int32_t i = 0; i + 1 < p.LineCount(); ++i) {
        const TParLine& line = p.GetLines(i);
        ASSERT_EQ(line.LastChar(), ' ');
        // The space at which the line breaks hangs outside the text width. The boundary before it
        // therefore lies exactly on the right edge, and the space itself keeps its unstretched
        // width.
        EXPECT_EQ(line.GetPreciseCharPositions(line.Count - 1), p.TextWidth) << i;
        EXPECT_EQ(line.GetPreciseCharPositions(line.Count) - line.GetPreciseCharPositions(line.Count - 1),
                  TextWidth(" "));
    }
    const TParLine& last = p.GetLines(p.LineCount() - 1);
    EXPECT_EQ(last.GetPreciseCharPositions(2), TextWidth(LineText(last).substr(0, 2)));
}

TEST_F(LineLayoutTest, JustificationAfterATabStretchesOnlyLaterSpaces) {
    std::string text = "a b\t";
    for (int i = 0; i < 30; ++i) text += "stretch me ";
    // The tab has to go in as a tag, so the first four characters of the string, "a b" and the
    // tab, are cut off and built separately.
    TParagraph& p = First(TContentBuilder().Text("a b").Tag(tkSpecialChar, scTab).Text(text.substr(4)));
    p.ParFormat[paAlignment] = 3;
    const TParLine& line = Laid(p).GetLines(0);
    // The space before the tab keeps its natural width; stretching it would move the text that the
    // tab stop has already placed.
    EXPECT_EQ(line.GetPreciseCharPositions(2), TextWidth("a "));
    EXPECT_EQ(line.GetPreciseCharPositions(line.Count - 1), p.TextWidth);
}

TEST_F(LineLayoutTest, KerningOnlyWhenTheSizeReachesTheThreshold) {
    TCharFormatingState arial = DefaultCharFormat();
    arial[caFont] = FontManager().ArialFont();
    const std::int32_t plain = TextWidth("A", arial);
    struct KernCase {
        std::int32_t threshold;
        bool kerned;
    };
    // A threshold of 0 turns kerning off instead of meaning any size. The default size reaches 20
    // and 24 but not 26, so equality counts as reached.
    for (const KernCase c : {KernCase{0, false}, KernCase{24, true}, KernCase{20, true}, KernCase{26, false}}) {
        TParagraph& p = First(TContentBuilder().Tag(caFont, arial[caFont]).Tag(caKerning, c.threshold).Text("AV"));
        const TParLine& line = Laid(p).GetLines(0);
        if (c.kerned) EXPECT_LT(line.GetPreciseCharPositions(1), plain) << c.threshold;
        else EXPECT_EQ(line.GetPreciseCharPositions(1), plain) << c.threshold;
        // The kerning is taken from the advance of the A alone: the V moves left but keeps its own
        // width.
        EXPECT_EQ(line.GetPreciseCharPositions(2) - line.GetPreciseCharPositions(1), TextWidth("V", arial));
    }
}

TEST_F(LineLayoutTest, ExpansionWidensEveryAdvance) {
    const TParLine& line = Laid(First(TContentBuilder().Tag(caExpansion, 30).Text("ab"))).GetLines(0);
    // The expansion is given in twips and must be converted to eighths before it is added to the
    // advance.
    EXPECT_EQ(line.GetPreciseCharPositions(1), TextWidth("a") + Px8(30));
}

TEST_F(LineLayoutTest, OptionalHyphenShowsOnlyAtABreak) {
    const auto content = [] {
        return TContentBuilder().Text("hyphen").Tag(tkSpecialChar, scOptionalHyphen).Text("ation word");
    };
    const TParLine& inside = Laid(First(content())).GetLines(0);
    // Character 6 is the optional hyphen. In the middle of a line it is still a character, but its
    // two boundaries coincide.
    EXPECT_EQ(inside.GetPreciseCharPositions(7), inside.GetPreciseCharPositions(6));
    TParagraph& p = First(content());
    // Starting from no room at all, the indent shrinks until "hyphen-" just fits. The visible
    // hyphen must be part of that width, because a break at this place has to leave room for
    // drawing it.
    std::int32_t indent = 8640;
    while (doc.TwipsToLayout(ToEighths(8640 - indent)) < TextWidth("hyphen-")) --indent;
    p.ParFormat[paRightIndent] = indent;
    Laid(p);
    const TParLine& broken = p.GetLines(0);
    // The six letters and the optional hyphen stay on the first line, and the hyphen now has the
    // width of a real one.
    ASSERT_EQ(broken.Count, 7);
    EXPECT_EQ(broken.GetPreciseCharPositions(7), TextWidth("hyphen-"));
}

TEST_F(LineLayoutTest, BulletWithAFirstLineOutdent) {
    struct BulletCase {
        std::int32_t first;
        std::int32_t textStart;  // twips
    };
    const std::int32_t left = 720;
    for (const BulletCase c : {BulletCase{-360, left}, BulletCase{-100, left - 100 + 270}, BulletCase{0, left + 270}}) {
        TParagraph& p = First(TContentBuilder().Text("item"));
        p.ParFormat[paLeftIndent] = left;
        p.ParFormat[paFirstIndent] = c.first;
        p.ParFormat[paBullet] = 1;
        const TParLine& line = Laid(p).GetLines(0);
        // The text starts at least 270 twips after the bullet, or at the left indent if the
        // outdent is wider. An outdent of 360 gives 360 + 360 = 720, one of 100 gives 620 + 270 =
        // 890, and none gives 720 + 270 = 990.
        std::int32_t expected = Px8(left + c.first) + Px8(-c.first > 270 ? -c.first : 270);
        EXPECT_EQ(line.GetPreciseCharPositions(0), expected) << c.first;
        // Converting the two parts separately can round differently from converting their sum,
        // hence the tolerance of one eighth.
        EXPECT_NEAR(line.GetPreciseCharPositions(0), Px8(c.textStart), 1) << c.first;
    }
}

// Adds paragraphs with a single custom tab stop. In text from AfterTab, character 0 is the x, 1 is
// the tab and 2 is the first character behind it, so boundary 2 is where the tab ends.
class TabLayoutTest : public LineLayoutTest {
protected:
    TParagraph& WithStop(std::uint8_t kind, std::int32_t position, TContentBuilder content) {
        TTabTable table;
        table.Add(TTabStop::Make(position, kind));
        TParagraph& p = First(std::move(content));
        // The paragraph holds only what FindOrAdd returns for the table, so the table must be
        // entered in this document's collection, and before the layout.
        p.ParFormat[paTabTable] = doc.TabTables().FindOrAdd(table);
        return Laid(p);
    }
    static TContentBuilder AfterTab(const std::string& text) {
        return TContentBuilder().Text("x").Tag(tkSpecialChar, scTab).Text(text);
    }
};

TEST_F(TabLayoutTest, StopsPlaceTheTextAfterTheTab) {
    const std::int32_t stop = Px8(2880);
    struct TabCase {
        std::uint8_t kind;
        const char* text;
        std::int32_t anchorChar;  // whose left edge...
        std::int32_t anchorX;     // ...lands here
    };
    // For "12.50" behind the tab, character 4 is the full stop, so its left edge lands on a
    // decimal stop, while a left stop ignores it. Boundary 5 is the end of a three-letter text, as
    // needed for right alignment.
    const TabCase cases[] = {
        {tkLeft, "12.50", 2, stop},
        {tkRight, "abc", 5, stop},                         // text ends at the stop
        {tkCentred, "abcd", 2, stop - TextWidth("abcd") / 2},
        {tkDecimal, "12.50", 4, stop},                     // the full stop sits on the stop
        {tkDecimal, "abc", 5, stop},                       // no digit-adjacent separator: as a right tab
        {tkDecimal, "x 7", 5, stop},                       // a number ending at the paragraph end
    };
    for (const TabCase& c : cases) {
        const TParLine& line = WithStop(c.kind, 2880, AfterTab(c.text)).GetLines(0);
        EXPECT_NEAR(line.GetPreciseCharPositions(c.anchorChar), c.anchorX, 1) << int(c.kind) << " " << c.text;
        if (c.kind == tkLeft) {
            EXPECT_EQ(line.GetPreciseCharPositions(2), stop);
        }
    }
}

TEST_F(TabLayoutTest, RightTabWithTextWiderThanTheRoomGetsNoShift) {
    const TParLine& line = WithStop(tkRight, 400, AfterTab("a rather long text")).GetLines(0);
    // Ending at the stop would require the text to start to the left of the x. The tab shrinks to
    // nothing instead, and the text follows the x directly.
    EXPECT_EQ(line.GetPreciseCharPositions(2), TextWidth("x"));
}

TEST_F(TabLayoutTest, TheTabTagRecordsTheStopKindAndLeader) {
    TTabTable table;
    table.Add(TTabStop::Make(2880, tkRight, tlDots));
    TParagraph& p = First(AfterTab("z"));
    p.ParFormat[paTabTable] = doc.TabTables().FindOrAdd(table);
    Laid(p);
    // Byte 0 is the x, and the tag starts at 1. Layout writes its result into the content itself,
    // at offset 2 of the tag: the stop kind in the low four bits and the leader above them.
    EXPECT_EQ(p.Content()[1 + 2], tkRight + 16 * tlDots);
}

TEST_F(TabLayoutTest, ATabBeyondTheLastStopTakesNoRoomAndMovesNothing) {
    // A right margin narrower than the tab interval: the default stops end
    // before the right edge of the text (the last one is at 10080 twips).
    TPageParams params = doc.PageParams();
    params.RightMargin = 300;
    doc.SetPageParams(params, true);
    TParagraph& p = First(TContentBuilder().Tag(tkSpecialChar, scTab));
    // An indent of 10100 twips starts the line beyond the last default stop at 10080, so the tab
    // finds none.
    p.ParFormat[paLeftIndent] = 10100;
    Laid(p);
    ASSERT_EQ(p.LineCount(), 1);
    const TParLine& line = p.GetLines(0);
    const std::int32_t n = 0;
    // A kind of 15 in the low four bits records that no stop was found.
    EXPECT_EQ(p.Content()[2] & 0x0F, 15);
    EXPECT_EQ(line.GetPreciseCharPositions(n + 1), line.GetPreciseCharPositions(n));
    EXPECT_EQ(line.GetPreciseCharPositions(n + 2), line.GetPreciseCharPositions(n) + TextWidth("\xB6"));
}

TEST_F(LineLayoutTest, BreaksEndTheLine) {
    TParagraph& p = First(TContentBuilder().Text("one").Tag(tkSpecialChar, scLineBreak).Text("two")
                              .Tag(tkSpecialChar, scPageBreak));
    Laid(p);
    ASSERT_EQ(p.LineCount(), 3);
    EXPECT_TRUE(p.GetLines(0).EndsWithHardBreak());
    EXPECT_FALSE(p.GetLines(0).EndsWithPageBreak());
    EXPECT_EQ(p.GetLines(0).GetPreciseCharPositions(4) - p.GetLines(0).GetPreciseCharPositions(3), 88);
    EXPECT_TRUE(p.GetLines(1).EndsWithPageBreak());
    EXPECT_EQ(p.GetLines(1).GetPreciseCharPositions(4), p.TextWidth);  // the page break takes the rest
    // The page break closes the second line, so the end mark has to stand alone on a third.
    EXPECT_EQ(p.GetLines(2).Count, 1);
}

TEST_F(LineLayoutTest, LineStatesRecordTheFormatAtEachLineStart) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "bold words ";
    TParagraph& p = First(TContentBuilder().Tag(caBold, 1).Tag(caSize, 20).Text(text));
    Laid(p);
    ASSERT_GE(p.LineCount(), 2);
    // The first line has no saved state, which -1 expresses; later lines hold an offset into the
    // paragraph's LineStates.
    EXPECT_EQ(p.GetLines(0).StateOffset, -1);
    const TCharFormatingState state = LoadLineState(p.LineStates, p.GetLines(1).StateOffset);
    EXPECT_EQ(state[caBold], 1);
    EXPECT_EQ(state[caSize], 20);
    EXPECT_EQ(state[caFont], DefaultCharFormat()[caFont]);
    // Only bold and size differ from the default format here, and the record for them ends 10
    // elements after its start. The font still loads as the default.
    EXPECT_EQ(p.LineStates[static_cast<std::size_t>(p.GetLines(1).StateOffset) + 10], kLineStateEnd);
}

TEST_F(LineLayoutTest, LayoutLineRebreaksOneLineOrLeavesItAlone) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "some words ";
    TParagraph& p = Laid(First(TContentBuilder().Tag(caItalic, 1).Text(text)));
    TParLine& line = p.GetLines(1);
    const std::vector<std::int32_t> before = Bounds(line);
    const std::int32_t height = line.Height;
    // The line is broken again from its own bytes and its saved state. The italic tag lies in the
    // first line, so the italic bit checked below can only survive through that state.
    EXPECT_TRUE(LayoutLine(doc, line));
    EXPECT_EQ(Bounds(line), before);
    EXPECT_EQ(line.Height, height);
    EXPECT_TRUE(line.GetCharPositionItalic(1));
    // Two lines' bytes do not make one line.
    const std::int32_t length = line.ByteLength, count = line.Count;
    line.ByteLength += p.GetLines(2).ByteLength;
    EXPECT_FALSE(LayoutLine(doc, line));
    EXPECT_EQ(line.Count, count);
    // Puts the length back, so that the paragraph's lines again cover its bytes without
    // overlapping.
    line.ByteLength = length;
}

TEST_F(LineLayoutTest, LineIndexOfCharAtLineStarts) {
    TParagraph& p = Laid(First(TContentBuilder().Text("one").Tag(tkSpecialChar, scLineBreak).Text("two three")));
    std::string text;
    for (int i = 0; i < 30; ++i) text += "wrapping words ";
    TParagraph& q = Laid(Next(TContentBuilder().Text(text)));
    ASSERT_EQ(p.LineCount(), 2);
    const std::int32_t soft = q.GetLines(1).CharStart;
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min(), kHigh = 2147483647;
    struct LineCase {
        const TParagraph* par;
        std::int32_t charIndex, hint;
        bool preferPrevious;
        std::int32_t line;
    };
    // In these cases the hint and the flag matter only at the first character of a line, which is
    // also the end of the line before. At a soft wrap a low hint alone chooses the earlier line:
    // soft gives 0 with kLow and 1 with kHigh or 1. One character further, the answer is 1 even
    // with a low hint and the flag set.
    const LineCase cases[] = {
        {&p, 0, kLow, true, 0},    {&p, 2, kHigh, false, 0},  {&p, 3, kHigh, false, 0},
        {&p, 4, kLow, false, 1},   // after a line break the previous line is taken only when asked
        {&p, 4, kLow, true, 0},    {&p, 4, kHigh, true, 1},    {&q, soft, kLow, false, 0},
        {&q, soft, kHigh, false, 1}, {&q, soft, 1, false, 1},  {&q, soft + 1, kLow, true, 1},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(LineIndexOfChar(*c.par, c.charIndex, c.hint, c.preferPrevious), c.line)
            << c.charIndex << " " << c.hint;
}

TEST_F(LineLayoutTest, LetterAndDigitTestsDecodeTheByteInItsSet) {
    SetDefaultLanguage("de-DE");
    // German writes a decimal comma: "12,50" aligns on its comma.
    TTabTable table;
    table.Add(TTabStop::Make(2880, tkDecimal));
    TParagraph& p = First(TContentBuilder().Tag(tkSpecialChar, scTab).Text("1,5"));
    p.ParFormat[paTabTable] = doc.TabTables().FindOrAdd(table);
    const TParLine& line = Laid(p).GetLines(0);
    // The tab is character 0 and the digit 1, so boundary 2 is the left edge of the comma.
    EXPECT_EQ(line.GetPreciseCharPositions(2), Px8(2880));
    // The default language outlives this test, so it is put back. The checks above are EXPECTs,
    // which carry on after a failure and still reach this line.
    SetDefaultLanguage("en-US");
}

}  // namespace
