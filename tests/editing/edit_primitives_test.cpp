/*
 * Tests the primitives that insert, delete and replace text below the level of edit codes. An
 * operation is created, a primitive fills it along with a change summary, and only then is it
 * handed to the history, so that Undo can put everything back. The summary carries the caret and
 * selection that the edit asks for. Most cases come as tables with the expected text, where '|'
 * separates paragraphs, and many compare the document image after Undo with the one from before.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/edit_primitives.h"
#include "editing/editing_fixture.h"
#include "editing/insertion_attributes.h"
#include "editing/operation.h"
#include "editing/smart_spacing.h"

namespace {

class EditPrimitivesTest : public EditingTest {
protected:
    // Inserts plain text at the position as one recorded operation.
    void Insert(const std::string& text, TEditPosition at) {
        auto operation = History.NewOperation(220);
        TChangeSummary summary;
        // Comes before the insertion and for the same position, as it settles the attributes the
        // new text will take.
        PrepareInsertionAttributes(Context(), at.Par, at.Offset, false);
        InsertPlainText(Context(), operation.get(), summary, text, at, 0);
        History.AddOperation(std::move(operation));
    }
    // Needs no attributes prepared, since nothing is inserted; flags choose whole paragraphs,
    // spacing or which paragraph format to keep.
    void Delete(TEditPosition from, TEditPosition to, int flags) {
        auto operation = History.NewOperation(320);
        TChangeSummary summary;
        DeleteRange(Context(), operation.get(), summary, from, to, flags);
        History.AddOperation(std::move(operation));
    }
};

TEST_F(EditPrimitivesTest, LineBreaksInPlainText) {
    // CR LF is one break; every other CR or LF is a break of its own.
    const struct {
        const char* Text;
        const char* Result;
    } cases[] = {
        {"a\r\nb", "a|b"},       {"a\rb", "a|b"},           {"a\nb", "a|b"},
        {"a\n\nb", "a||b"},      {"a\r\rb", "a||b"},        {"a\n\rb", "a||b"},
        {"a\r\n\r\nb", "a||b"}, {"a\r\n\nb", "a||b"},      {"\r\n", "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        // One empty paragraph to start from, so the result is made of the inserted text alone. In
        // "a\r\n\nb" CR LF is the first break and the lone LF the second, which leaves an empty
        // paragraph between a and b.
        SetTexts({""});
        Insert(c.Text, {0, 0});
        EXPECT_EQ(TextOf(Doc), c.Result);
        History.Undo();
        EXPECT_EQ(TextOf(Doc), "");
        // Undo has to remove the paragraphs the breaks made, not just their text.
        EXPECT_EQ(Doc.ParagraphCount(), 1);
    }
}

TEST_F(EditPrimitivesTest, ControlCharactersBecomeSpecialCodesOrGo) {
    SetTexts({"xy"});
    // The literal is split where a letter that is also a hex digit follows an escape: "\x0bd" in
    // one piece would be read as a single longer escape. Tab, page break, hyphens and dashes
    // become special codes, while \x01, \x1d and \x1e vanish between h and i.
    Insert(std::string("a\tb\fc\x0b" "d\x0e" "e\x1f" "f\x96g\x97h\x01\x1d\x1ei"), {0, 1});
    const std::string expected = std::string("xa") + char(scTab) + "b" + char(scPageBreak) + "c" +
                                 char(scNonbreakingSpace) + "d" + char(scNonbreakingHyphen) + "e" +
                                 char(scOptionalHyphen) + "f" + char(scShortDash) + "g" + char(scLongDash) + "hiy";
    EXPECT_EQ(TextOf(Doc), expected);
}

TEST_F(EditPrimitivesTest, PlainTextRestoresTheFollowingAttributes) {
    // The whole paragraph is bold, so a single character that is not bold afterwards, new or old,
    // shows attributes lost at the insertion or at the break.
    TFlexibleString bold;
    bold.AppendTag(caBold, 1);
    bold.AppendData("bold", 4);
    SetParagraphs({bold});
    Insert("x\ny", {0, 2});
    ASSERT_EQ(TextOf(Doc), "box|yld");
    EXPECT_EQ(Doc.GetParagraphs(0).GetCharFormatAt(3)[caBold], 1);
    EXPECT_EQ(Doc.GetParagraphs(1).GetCharFormatAt(1)[caBold], 1);  // the new paragraph starts from the defaults
    EXPECT_EQ(Doc.GetParagraphs(1).GetCharFormatAt(3)[caBold], 1);
}

// Offsets up to the text length lie in the text, and one more is past the paragraph mark: {0, 3}
// is the end of "one" and keeps the mark, {0, 4} takes it and joins "two". Ranges may reach the
// end of the document, yet one paragraph is always left. Without efWholeParagraphs, emptied
// paragraphs leave one behind, as in "one|"; with it they go entirely.
TEST_F(EditPrimitivesTest, RemovalsKeepTheLastParagraphMark) {
    const struct {
        const char* Name;
        TEditPosition From, To;
        int Flags;
        const char* Result;
    } cases[] = {
        {"to the end", {1, 2}, {3, 0}, 0, "one|tw"},
        {"to the last length", {0, 0}, {2, 5}, 0, ""},
        {"whole paragraphs", {1, 0}, {2, 5}, efWholeParagraphs, "one"},
        {"from the first paragraph", {0, 0}, {2, 5}, efWholeParagraphs, ""},
        {"across, format of the start", {0, 1}, {1, 1}, 0, "owo|three"},
        {"whole line without the flag", {1, 0}, {2, 5}, 0, "one|"},
        {"to a text end keeps its mark", {0, 1}, {0, 3}, efWholeParagraphs, "o|two|three"},
        {"past the mark takes it", {0, 1}, {0, 4}, 0, "otwo|three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTexts({"one", "two", "three"});
        const TDocumentImage before = ImageOf(Doc);
        Delete(c.From, c.To, c.Flags);
        EXPECT_EQ(TextOf(Doc), c.Result);
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
    }
}

TEST_F(EditPrimitivesTest, RemovalAcrossParagraphsKeepsTheStartFormat) {
    SetTexts({"one", "two", "three"});
    // Taken as a copy, because the removal changes the paragraph it comes from.
    const TParFormatingState first = Doc.GetParagraphs(0).ParFormat;
    Delete({0, 1}, {1, 1}, 0);
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat, first);
    SetTexts({"one", "two", "three"});
    const TParFormatingState second = Doc.GetParagraphs(1).ParFormat;
    // The same range again, but with this flag the joined paragraph takes the format of the one
    // where the range ends.
    Delete({0, 1}, {1, 1}, efKeepEndFormat);
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat, second);
}

// With efSmartSpacing, a cut or paste leaves single spaces between words and none before a comma
// or after an opening bracket. Cutting "two" from "one two three" would leave two spaces, so one
// goes too. Pasting "word" into "a," adds a space in front but none before the comma. The caret
// ends right behind the pasted word, before any space added there: 3 for "one" pasted at the start
// of "two".
TEST_F(EditPrimitivesTest, SpacingRule) {
    const struct {
        const char* Name;
        const char* Text;
        bool Removal;
        TEditPosition From, To;
        const char* Inserted;
        const char* Result;
        TEditPosition Caret;
    } cases[] = {
        {"cut a middle word", "one two three", true, {0, 4}, {0, 7}, "", "one three", {0, 4}},
        {"cut a word and its space", "one two three", true, {0, 4}, {0, 8}, "", "one three", {0, 4}},
        {"cut before a comma", "one two, three", true, {0, 3}, {0, 7}, "", "one, three", {0, 3}},
        {"cut after an opening bracket", "(one two)", true, {0, 1}, {0, 5}, "", "(two)", {0, 1}},
        {"paste before a comma", "a,", false, {0, 1}, {0, 1}, "word", "a word,", {0, 6}},
        {"paste between words", "one two", false, {0, 4}, {0, 4}, "new", "one new two", {0, 7}},
        {"paste into spaces", "one  two", false, {0, 4}, {0, 4}, "new", "one new two", {0, 7}},
        {"paste at paragraph start", "two", false, {0, 0}, {0, 0}, "one", "one two", {0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTexts({c.Text});
        const TDocumentImage before = ImageOf(Doc);
        auto operation = History.NewOperation(0);
        TChangeSummary summary;
        if (c.Removal) {
            DeleteRange(Context(), operation.get(), summary, c.From, c.To, efSmartSpacing);
        } else {
            PrepareInsertionAttributes(Context(), c.From.Par, c.From.Offset, false);
            InsertStream(Context(), operation.get(), summary, TextBytes(c.Inserted), c.From, efSmartSpacing, 0);
        }
        History.AddOperation(std::move(operation));
        EXPECT_EQ(TextOf(Doc), c.Result);
        EXPECT_EQ((TEditPosition{summary.CaretPar, summary.CaretOffset}), c.Caret);
        // Spaces added or taken by the rule belong to the same operation, so one Undo restores
        // them too.
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
    }
}

TEST_F(EditPrimitivesTest, SelectedInsertionIsCorrectedBySpacing) {
    SetTexts({"one two"});
    TChangeSummary summary;
    // No operation is passed, so nothing is recorded. The space added in front moves the inserted
    // word from 3..6 to 4..7, and the selection has to move with it.
    InsertStream(Context(), nullptr, summary, TextBytes("new"), {0, 3}, efSmartSpacing | efSelectInserted, 0);
    EXPECT_EQ(TextOf(Doc), "one new two");
    EXPECT_EQ(summary.SelStartOffset, 4);
    EXPECT_EQ(summary.SelEndOffset, 7);
}

TEST_F(EditPrimitivesTest, ReplacementWithTextTakesTheFormatOfTheRangeStart) {
    TFlexibleString content = TextBytes("ab");
    content.AppendTag(caItalic, 1);
    content.AppendData("cd", 2);
    content.AppendTag(caItalic, 0);
    content.AppendData("ef", 2);
    SetParagraphs({content});
    const TDocumentImage before = ImageOf(Doc);
    auto operation = History.NewOperation(220);
    TChangeSummary summary;
    // Replaces just the d, which is italic; XYZ takes that over. Position 5 below is the Y and
    // position 7 the e after it, which stays upright.
    ReplaceRange(Context(), operation.get(), summary, {0, 3}, {0, 4}, std::string_view("XYZ"), 0);
    History.AddOperation(std::move(operation));
    EXPECT_EQ(TextOf(Doc), "abcXYZef");
    EXPECT_EQ(Doc.GetParagraphs(0).GetCharFormatAt(5)[caItalic], 1);
    EXPECT_EQ(Doc.GetParagraphs(0).GetCharFormatAt(7)[caItalic], 0);
    // Without efSelectInserted the selection is empty after the replacement.
    EXPECT_EQ(summary.SelStartPar, summary.SelEndPar);
    EXPECT_EQ(summary.SelStartOffset, summary.SelEndOffset);
    History.Undo();
    EXPECT_EQ(ImageOf(Doc), before);
}

}  // namespace
