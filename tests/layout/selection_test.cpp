/*
 * Checks selections, caret placement, stepping between positions, common formats and document
 * statistics on small documents built by each test. Positions count characters and not bytes: tags
 * take none, while the end mark takes one, so "abc" has length 4. SetSelection orders and tightens
 * the two ends, keeps an anchor and updates the caret format, while the caret calls pick a line
 * and set format and shape. All of this is kept in doc, so calls within a test build on the state
 * left by those before them.
 */
#include "layout/selection.h"

#include <gtest/gtest.h>

#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/document_statistics.h"
#include "layout_fixture.h"
#include "model/selection_formats.h"

namespace {

// Only the paragraph and the character are given; the other fields keep their defaults.
TDocPosition Pos(std::int32_t par, std::int32_t ch) { return {.ParIndex = par, .CharIndex = ch}; }

class SelectionTest : public LayoutTest {
protected:
    // Three paragraphs: "abc", "" and "xyz".
    void ThreeParagraphs() {
        // With their end marks the paragraphs have lengths 4, 1 and 4, which the index limits in
        // the tests rely on.
        First(TContentBuilder().Text("abc"));
        Next(TContentBuilder());
        Next(TContentBuilder().Text("xyz"));
    }
    std::pair<std::int32_t, std::int32_t> Start() const {
        return {doc.Selection.Start.ParIndex, doc.Selection.Start.CharIndex};
    }
    std::pair<std::int32_t, std::int32_t> End() const {
        return {doc.Selection.End.ParIndex, doc.Selection.End.CharIndex};
    }
};

// The ends as passed to SetSelection, in either order, and the paragraph and character pairs
// expected in doc.Selection afterwards.
struct SelectionCase {
    TDocPosition from, to;
    std::pair<std::int32_t, std::int32_t> start, end;
};

TEST_F(SelectionTest, EndsAreOrderedAndTightenedAtParagraphEdges) {
    ThreeParagraphs();
    const SelectionCase cases[] = {
        {Pos(0, 1), Pos(0, 3), {0, 1}, {0, 3}},
        {Pos(0, 3), Pos(0, 1), {0, 1}, {0, 3}},  // reversed ends are swapped
        {Pos(0, 1), Pos(2, 0), {0, 1}, {1, 1}},  // an end at a paragraph start ends the one before
        {Pos(0, 4), Pos(2, 2), {1, 0}, {2, 2}},  // a start at a paragraph's length starts the next
        {Pos(0, 4), Pos(1, 0), {1, 0}, {1, 0}},  // both moved past each other: empty
        {Pos(2, 4), Pos(2, 4), {2, 4}, {2, 4}},  // the last paragraph keeps its length
        {Pos(0, 0), Pos(0, 0), {0, 0}, {0, 0}},
    };
    for (const SelectionCase& c : cases) {
        // Going from (0, 4) to (2, 2), index 4 is the length of "abc" with its mark, so the start
        // becomes (1, 0). Going from (0, 1) to (2, 0), the end falls back to (1, 1), the length of
        // the empty paragraph.
        SetSelection(doc, c.from, c.to, 0);
        EXPECT_EQ(Start(), c.start) << c.from.CharIndex << "-" << c.to.CharIndex;
        EXPECT_EQ(End(), c.end) << c.from.CharIndex << "-" << c.to.CharIndex;
        // At a wrap one index means both the end of a line and the start of the next. The start of
        // a selection takes the later line and its end the earlier one, even when the selection is
        // empty.
        EXPECT_EQ(doc.Selection.Start.LineHint, kNeverPreviousLine);
        EXPECT_EQ(doc.Selection.End.LineHint, kPreferPreviousLine);
    }
}

TEST_F(SelectionTest, AnchorStaysWhileOneEndMoves) {
    ThreeParagraphs();
    SetSelection(doc, Pos(0, 2), Pos(0, 2), 0);
    EXPECT_EQ(doc.Anchor.CharIndex, 2);
    // The start is still at the anchor, so it is the other end that has moved.
    SetSelection(doc, Pos(0, 2), Pos(2, 1), 0);
    EXPECT_EQ(doc.Anchor.CharIndex, 2);
    SetSelection(doc, Pos(0, 0), Pos(0, 2), 0);  // extended backwards from the anchor
    EXPECT_EQ((std::pair{doc.Anchor.ParIndex, doc.Anchor.CharIndex}), (std::pair{0, 2}));
    SelectAll(doc);
    // The end of the last paragraph has no following paragraph to move to, so it stays at length
    // 4, behind the end mark.
    EXPECT_EQ(End(), (std::pair{2, 4}));
    // Collapsing goes to the start of the selection, here the start of the document.
    CollapseSelection(doc);
    EXPECT_TRUE(doc.Selection.IsEmpty());
    EXPECT_EQ(Start(), (std::pair{0, 0}));
}

TEST_F(SelectionTest, FormatsOfMixedRunsAreUndefinedWhereTheyDiffer) {
    // "ab" plain, "cd" bold and 32 half-points, "ef" coloured as well; paragraph 1 bold, 32, italic.
    First(TContentBuilder().Text("ab").Tag(caBold, 1).Tag(caSize, 32).Text("cd").Tag(caColor, 3).Text("ef"));
    TParagraph& second = Next(TContentBuilder().Tag(caBold, 1).Tag(caSize, 32).Tag(caItalic, 1).Text("gh"));
    // Only the second paragraph differs in alignment, which the paragraph format checks at the end
    // use.
    second.ParFormat[paAlignment] = 2;
    struct Case {
        TDocPosition from, to;
        std::int32_t bold, size, color, italic;
    };
    const std::int32_t u = kUndefinedAttribute;
    const Case cases[] = {
        {Pos(0, 0), Pos(0, 2), 0, DefaultCharFormat()[caSize], 0, 0},
        {Pos(0, 2), Pos(0, 4), 1, 32, 0, 0},  // a tag in front of the range is not a change in it
        {Pos(0, 1), Pos(0, 3), u, u, 0, 0},
        {Pos(0, 2), Pos(0, 6), 1, 32, u, 0},
        {Pos(0, 4), Pos(1, 2), 1, 32, u, u},  // the next paragraph's leading tags count
        {Pos(0, 6), Pos(1, 2), 1, 32, u, u},  // the end mark of the first paragraph
    };
    for (const Case& c : cases) {
        // The range is passed in directly, so doc.Selection plays no part. From (0, 4) to (1, 2),
        // bold and size agree on both sides, but colour is 3 against 0 and italic 0 against 1, so
        // those two are undefined.
        const TCharFormatingState f = SelectionCharFormat(doc, {c.from, c.to});
        EXPECT_EQ(f[caBold], c.bold) << c.from.CharIndex << "-" << c.to.CharIndex;
        EXPECT_EQ(f[caSize], c.size) << c.from.CharIndex << "-" << c.to.CharIndex;
        EXPECT_EQ(f[caColor], c.color) << c.from.CharIndex << "-" << c.to.CharIndex;
        EXPECT_EQ(f[caItalic], c.italic) << c.from.CharIndex << "-" << c.to.CharIndex;
        // No tag sets the font, so it stays defined in every case.
        EXPECT_EQ(f[caFont], DefaultCharFormat()[caFont]);
    }
    EXPECT_EQ(SelectionParFormat(doc, {Pos(0, 1), Pos(0, 3)})[paAlignment], 0);
    // Alignment is 0 in one paragraph and 2 in the other and becomes undefined, while the left
    // indent is equal in both and keeps its value.
    EXPECT_EQ(SelectionParFormat(doc, {Pos(0, 1), Pos(1, 1)})[paAlignment], kUndefinedAttribute);
    EXPECT_EQ(SelectionParFormat(doc, {Pos(0, 1), Pos(1, 1)})[paLeftIndent], 0);
}

TEST_F(SelectionTest, ExtendingTheSelectionNarrowsItsFormatsStepByStep) {
    First(TContentBuilder().Text("ab").Tag(caBold, 1).Text("cd").Tag(caItalic, 1).Text("ef"));
    // The ends take in plain text first, then a bold letter at 3 and an italic one at 5. The last
    // step adds nothing new.
    const TDocPosition ends[] = {Pos(0, 1), Pos(0, 3), Pos(0, 5), Pos(0, 6)};
    SetSelection(doc, Pos(0, 0), Pos(0, 0), 0);
    for (const TDocPosition& end : ends) {
        SetSelection(doc, Pos(0, 0), end, 0);
        // Worked out afresh over the whole range, to compare with the caret format that
        // SetSelection has just updated.
        const TCharFormatingState whole = SelectionCharFormat(doc, doc.Selection);
        EXPECT_TRUE(FormatsEqual(doc.CaretFormat.Char, whole)) << end.CharIndex;
    }
    SetSelection(doc, Pos(0, 3), Pos(0, 6), 0);
    // Characters 3 to 5 are all bold. Moving the start to 1 adds the plain "b", so bold has to
    // become undefined.
    SetSelection(doc, Pos(0, 6), Pos(0, 1), 0);  // the anchor end stays, the start moves left
    EXPECT_TRUE(FormatsEqual(doc.CaretFormat.Char, SelectionCharFormat(doc, {Pos(0, 1), Pos(0, 6)})));
}

TEST_F(SelectionTest, FontsWithOneFontIdCountAsEqual) {
    const std::int32_t arial = FontManager().ArialFont();
    const std::int32_t arialGreek = FontManager().CharSetVariant(arial, kGreekCharSet);
    // The two indexes must differ, or the equality below would hold without looking at the font
    // id.
    ASSERT_NE(arial, arialGreek);
    TCharFormatingState a = DefaultCharFormat(), b = DefaultCharFormat();
    a[caFont] = arial;
    b[caFont] = arialGreek;
    EXPECT_TRUE(FormatsEqual(a, b));
    b[caFont] = FontManager().TimesFont();
    EXPECT_FALSE(FormatsEqual(a, b));
    TCharFormatingState common = a;
    // The first argument is changed in place: attributes that differ become undefined and equal
    // ones keep their value.
    IntersectCharFormats(common, b);
    EXPECT_EQ(common[caFont], kUndefinedAttribute);
    EXPECT_EQ(common[caSize], a[caSize]);
    b[caFont] = kUndefinedAttribute;
    EXPECT_FALSE(SameFont(a[caFont], b[caFont]));

    TCharFormatingState removed = a;
    TCharFormatingState other = a;
    other[caFont] = arialGreek;
    other[caBold] = 1;
    // The reverse of intersecting: what is equal in both becomes undefined, and what differs keeps
    // the first format's value. The Greek variant counts as the same font and is removed, while
    // bold stays 0 because the other has 1.
    RemoveEqualCharAttributes(removed, other);
    EXPECT_EQ(removed[caFont], kUndefinedAttribute);
    EXPECT_EQ(removed[caBold], 0);
    EXPECT_EQ(removed[caSize], kUndefinedAttribute);

    TParFormatingState p = DefaultParFormat(), q = DefaultParFormat();
    // Both formats are the defaults, so the left indent is removed as equal. The first-line indent
    // is an exception and keeps its value.
    RemoveEqualParAttributes(p, q);
    EXPECT_EQ(p[paFirstIndent], DefaultParFormat()[paFirstIndent]);
    EXPECT_EQ(p[paLeftIndent], kUndefinedAttribute);
}

TEST_F(SelectionTest, PositionsStepOverParagraphEnds) {
    ThreeParagraphs();
    TDocPosition p = Pos(1, 0);
    ASSERT_TRUE(PrevChar(doc, p));
    EXPECT_EQ((std::pair{p.ParIndex, p.CharIndex}), (std::pair{0, 3}));  // the end mark before
    ASSERT_TRUE(NextChar(doc, p));
    EXPECT_EQ((std::pair{p.ParIndex, p.CharIndex}), (std::pair{1, 0}));
    p = Pos(0, 0);
    EXPECT_FALSE(PrevChar(doc, p));
    // Index 3 is the end mark of the last paragraph, the last position that can be stepped to.
    p = Pos(2, 3);
    EXPECT_FALSE(NextChar(doc, p));

    TDocSelection a{Pos(0, 1), Pos(2, 1)}, b{Pos(0, 2), Pos(2, 3)}, r;
    // The result takes the later start, (0, 2), and the earlier end, (2, 1).
    ASSERT_TRUE(IntersectRanges(a, b, r));
    EXPECT_EQ(r.Start.CharIndex, 2);
    EXPECT_EQ(r.End.CharIndex, 1);
    EXPECT_FALSE(IntersectRanges({Pos(0, 0), Pos(0, 1)}, {Pos(0, 2), Pos(0, 3)}, r));

    // Characters 0 to 3 are the whole word "abc". Index 1 lies inside it, so neither a range
    // starting there nor an empty one passes.
    EXPECT_TRUE(RangeOnWordBoundaries(doc, {Pos(0, 0), Pos(0, 3)}));
    EXPECT_FALSE(RangeOnWordBoundaries(doc, {Pos(0, 1), Pos(0, 3)}));
    EXPECT_FALSE(RangeOnWordBoundaries(doc, {Pos(0, 1), Pos(0, 1)}));
}

TEST_F(SelectionTest, CaretAfterABreakMovesBeforeItUnlessTheBreakStartsItsLine) {
    First(TContentBuilder().Text("ab").Tag(tkSpecialChar, scLineBreak).Text("cd"));
    Next(TContentBuilder().Text("xy"));
    struct Case {
        std::int32_t par, ch, hint;
        int options;
        std::int32_t expectedChar, expectedLine;
    };
    const Case cases[] = {
        {0, 3, kNeverPreviousLine, 0, 3, 1},        // at the start of the line after the break: stays
        {0, 3, kPreferPreviousLine, 0, 3, 1},       // a hard break is not preferred by the hint
        {0, 2, kNeverPreviousLine, 0, 2, 0},        // before the break
        {0, 5, kNeverPreviousLine, 0, 5, 1},        // before the end mark
        {1, 0, kNeverPreviousLine, 0, 0, 0},
        {1, 2, kNeverPreviousLine, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SetCaretAt(doc, c.par, c.ch, c.options, c.hint);
        EXPECT_EQ(doc.Caret.CharIndex, c.expectedChar) << c.par << ":" << c.ch;
        EXPECT_EQ(doc.Caret.LineIndex, c.expectedLine) << c.par << ":" << c.ch;
        EXPECT_EQ(doc.Caret.PageIndex, 0);
    }
    // Located after the break on the break's own line, the caret moves before it.
    TDocPosition p = LocatedPosition(doc, 0, 3, kPreferPreviousLine, true);
    // The position must really be on the line of the break, or SetCaret would have no reason to
    // move it.
    ASSERT_EQ(p.LineIndex, 0);
    SetCaret(doc, p, 0);
    EXPECT_EQ(doc.Caret.CharIndex, 2);
    // Located again so that the second call starts from the same position and only the option
    // differs.
    p = LocatedPosition(doc, 0, 3, kPreferPreviousLine, true);
    SetCaret(doc, p, scoKeepAfterBreak);
    EXPECT_EQ(doc.Caret.CharIndex, 3);
}

TEST_F(SelectionTest, CaretFormatFollowsTheTextBeforeTheCaret) {
    First(TContentBuilder().Text("ab").Tag(caBold, 1).Text("cd"));
    // Index 2 lies between the plain "b" and the bold "c", and the character before it decides.
    SetCaretAt(doc, 0, 2, 0, kNeverPreviousLine);
    EXPECT_EQ(doc.CaretFormat.Char[caBold], 0);
    SetCaretAt(doc, 0, 3, 0, kNeverPreviousLine);
    EXPECT_EQ(doc.CaretFormat.Char[caBold], 1);
    EXPECT_EQ(doc.CaretShape.CaretWidth, 3);  // bold: one pixel wider
}

TEST_F(SelectionTest, CaretShapeLeansForItalicAndWidensForBold) {
    struct Case {
        std::int32_t bold, italic;
    };
    First(TContentBuilder().Text("x"));
    std::int32_t widths[2][2] = {};
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        // The format is set by hand and the shape updated directly, so the text around the caret
        // has no influence.
        doc.CaretFormat.Char = DefaultCharFormat();
        doc.CaretFormat.Char[caBold] = c.bold;
        doc.CaretFormat.Char[caItalic] = c.italic;
        UpdateCaretShape(doc);
        const TCaretShape& s = doc.CaretShape;
        EXPECT_GE(s.CaretHeight, 10);
        EXPECT_EQ(s.CaretHeight, s.FontAscent + s.FontDescent);
        if (c.italic == 0) {
            EXPECT_EQ(s.CaretWidth, 2 + c.bold);
            EXPECT_EQ(s.SlantOffset, 1);
        } else {
            // The slant adds a quarter of the height, rounded up, plus one. A height of 15 gives
            // 18 / 4 = 4, so the width is 5, or 6 in bold.
            EXPECT_EQ(s.CaretWidth, (s.CaretHeight + 3) / 4 + 1 + c.bold);
            EXPECT_EQ(s.SlantOffset, (s.FontDescent + 3) / 4 + 1);
        }
        widths[c.bold][c.italic] = s.CaretWidth;
    }
    EXPECT_GT(widths[0][1], widths[0][0]);
    EXPECT_EQ(widths[1][1], widths[0][1] + 1);
}

TEST_F(SelectionTest, StatisticsOfAnEmptyDocument) {
    // Even without text there is one page, one paragraph and one line; the other counts keep their
    // defaults.
    TDocumentStatistics expected;
    expected.Pages = 1;
    expected.Paragraphs = 1;
    expected.Lines = 1;
    EXPECT_EQ(DocumentStatistics(doc), expected);
}

TEST_F(SelectionTest, StatisticsCountRunsOfNonSeparatorsAsWords) {
    First(TContentBuilder().Text("a, b"));
    // The comma and the space both separate words, but only the space is left out of the count
    // without spaces. Text without a full stop still makes one sentence.
    TDocumentStatistics stats = DocumentStatistics(doc);
    EXPECT_EQ(stats.Words, 2);
    EXPECT_EQ(stats.CharsWithSpaces, 4);
    EXPECT_EQ(stats.CharsWithoutSpaces, 3);
    EXPECT_EQ(stats.Sentences, 1);
    EXPECT_EQ(stats.Paragraphs, 1);
    EXPECT_EQ(stats.Lines, 1);
    EXPECT_EQ(stats.Pages, 1);

    Next(TContentBuilder().Text("One. Two").Tag(tkSpecialChar, scNonbreakingSpace).Text("x")
             .Tag(tkPicture, 0).Tag(tkSpecialChar, scLineBreak).Text("end"));
    // The first call laid out pages for one paragraph. They are dropped and the complete mark is
    // cleared, so that the new paragraph is counted with its lines.
    doc.FreePages();  // as an edit does
    doc.DocState.Exclude(dsPagesComplete);
    stats = DocumentStatistics(doc);
    EXPECT_EQ(stats.Words, 2 + 4);  // One, Two, x, end
    EXPECT_EQ(stats.Sentences, 1 + 2);
    EXPECT_EQ(stats.Pictures, 1);
    EXPECT_EQ(stats.Lines, 1 + 2);
    EXPECT_EQ(stats.Paragraphs, 2);
    // The 10 is "One. Two" with 8 characters, the nonbreaking space and "x"; the 3 is "end".
    // Leaving out both kinds of space turns the 10 into 8.
    EXPECT_EQ(stats.CharsWithSpaces, 4 + 10 + 3);  // the nonbreaking space counts, the picture not
    EXPECT_EQ(stats.CharsWithoutSpaces, 3 + 8 + 3);

    SetSelection(doc, Pos(1, 0), Pos(1, 4), 0);  // "One."
    // With a selection that is not empty, only the selected text is counted.
    stats = DocumentStatistics(doc);
    EXPECT_EQ(stats.Words, 1);
    EXPECT_EQ(stats.Sentences, 1);
    EXPECT_EQ(stats.Paragraphs, 1);
    EXPECT_EQ(stats.Pages, 1);
}

}  // namespace
