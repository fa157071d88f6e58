/*
 * Tests ExecuteEdit, the single entry through which edit codes and their arguments reach the
 * editing routines. The fixture sets the caret and selection on the applier, the call changes the
 * document and records one operation in the history, and the tests compare text and whole document
 * images before and after. An edit that changes nothing returns false and records nothing, and a
 * routine that throws leaves its critical action open. The name id of an operation comes from its
 * code, its arguments or a one-time override.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "editing/fragment_stream.h"
#include "foundation/errors.h"

namespace {

class EditDispatcherTest : public EditingTest {
protected:
    EditDispatcherTest() { SetTexts({"alpha beta", "gamma", "delta"}); }

    // The selection is set along with the caret, as an empty one at the same place, so that none
    // is left over from an earlier case.
    void PutCaret(std::int32_t par, std::int32_t offset) {
        Applier.CaretNow = {par, offset, 0};
        Applier.SelectionNow = {par, offset, par, offset};
    }
    void Select(std::int32_t startPar, std::int32_t startOffset, std::int32_t endPar, std::int32_t endOffset) {
        Applier.CaretNow = {endPar, endOffset, 0};
        Applier.SelectionNow = {startPar, startOffset, endPar, endOffset};
    }
};

// A fragment stream of two paragraphs: X with its paragraph end, the marker that closes a
// paragraph, then Y with no end of its own. Inserted inside a paragraph, Y therefore joins the
// text that follows, as in "alX|Ypha".
TFlexibleString TwoParagraphStream() {
    TFlexibleString stream = TextBytes("X");
    stream.AppendTag(tkSpecialChar, scParagraphEnd);
    stream.AppendByte(kFragmentParEnd);
    stream.AppendData("Y", 1);
    return stream;
}

TEST_F(EditDispatcherTest, EditCodesUndoAndRedoExactly) {
    struct TCase {
        const char* Name;
        int Code;
        TEditArgs Args;
        bool SelectFirstWord;
        std::string Text;
        std::int32_t NameId;
    };
    // Text and stream input go in at the caret, which the loop puts at {0, 2}, or over the
    // selected first word. The range codes name their place through From and To and ignore the
    // caret.
    TEditArgs typing;
    typing.Text = "xy";
    TEditArgs stream;
    stream.Stream = TwoParagraphStream();
    TEditArgs removal;
    // From after "alpha " to after "ga": the paragraph mark between them goes as well, and "mma"
    // joins the first line.
    removal.From = {0, 6};
    removal.To = {1, 2};
    TEditArgs replacing;
    replacing.From = {0, 0};
    replacing.To = {0, 5};
    replacing.Text = "omega";
    TEditArgs bold;
    bold.From = {0, 1};
    bold.To = {1, 3};
    bold.CharChanges[caBold] = 1;
    TEditArgs overSelection;
    overSelection.Text = "Z";
    overSelection.ReplaceSel = true;
    TEditArgs indent;
    indent.From = {0, 0};
    indent.To = {1, 0};
    indent.ParChanges[paRightIndent] = 720;
    TEditArgs overwrite;
    overwrite.Text = "Q";
    overwrite.Overwrite = true;
    TEditArgs overwriteTwo = overwrite;
    overwriteTwo.Text = "QR";  // only a single character takes another's place
    // Target is given in positions from before the move. Here "alpha " goes behind "gamma"; in
    // moveBack below, "del" goes in front of "beta".
    TEditArgs moveForward;
    moveForward.From = {0, 0};
    moveForward.To = {0, 6};
    moveForward.Target = {1, 5};
    TEditArgs moveBack;
    moveBack.From = {2, 0};
    moveBack.To = {2, 3};
    moveBack.Target = {0, 6};
    const TCase cases[] = {
        {"typing", ecTextInput, typing, false, "alxypha beta|gamma|delta", 220},
        {"overwrite", ecTextInput, overwrite, false, "alQha beta|gamma|delta", 220},
        {"overwrite of two", ecTextInput, overwriteTwo, false, "alQRpha beta|gamma|delta", 220},
        {"move forwards", ecMoveText, moveForward, false, "beta|gammaalpha |delta", 340},
        {"move back", ecMoveText, moveBack, false, "alpha delbeta|gamma|ta", 340},
        {"typing over a selection", ecTextInput, overSelection, true, "Z beta|gamma|delta", 220},
        {"stream", ecInsertStream, stream, false, "alX|Ypha beta|gamma|delta", 220},
        {"delete across paragraphs", ecDeleteRange, removal, false, "alpha mma|delta", 320},
        {"replace", ecReplaceRange, replacing, false, "omega beta|gamma|delta", 220},
        {"format characters", ecFormatCharacters, bold, false, "alpha beta|gamma|delta", 180},
        {"format paragraphs", ecFormatParagraphs, indent, false, "alpha beta|gamma|delta", 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from fresh text, because the expected results are written for these
        // three paragraphs.
        SetTexts({"alpha beta", "gamma", "delta"});
        if (c.SelectFirstWord)
            Select(0, 0, 0, 5);
        else
            PutCaret(0, 2);
        const TDocumentImage before = ImageOf(Doc);
        ASSERT_TRUE(ExecuteEdit(History, c.Code, c.Args));
        EXPECT_EQ(TextOf(Doc), c.Text);
        // The two format cases leave the text as it was, so only the image can show that they did
        // something.
        EXPECT_NE(ImageOf(Doc), before);
        EXPECT_TRUE(Doc.HasDocState(dsEditRecorded));
        EXPECT_EQ(History.GetOperations(History.Current()).NameId, c.NameId);
        const TDocumentImage after = ImageOf(Doc);
        // Undo has to bring back the exact image, not just the text, and the second undo shows
        // that redo left the operation fit to be undone again.
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
        History.Redo();
        EXPECT_EQ(ImageOf(Doc), after);
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
        EXPECT_EQ(Applier.CriticalDepth, 0);
    }
}

TEST_F(EditDispatcherTest, TypedTextTakesTheCaretFormatAndRestoresTheFollowingText) {
    PutCaret(0, 2);
    Doc.CaretFormat.Char = Doc.GetParagraphs(0).GetCharFormatAt(2);
    // The caret gets a format unlike its surroundings; the flag set next tells the insertion to
    // use it instead of the format found in the text.
    Doc.CaretFormat.Char[caItalic] = 1;
    Doc.DocState.Include(dsCaretFormatChanged);
    TEditArgs args;
    args.Text = "xy";
    ASSERT_TRUE(ExecuteEdit(History, ecTextInput, args));
    TParagraph& paragraph = Doc.GetParagraphs(0);
    // GetCharFormatAt(n) gives the format of the character ending at n: 3 and 4 are the typed x
    // and y, 5 is the p after them, which must not turn italic.
    EXPECT_EQ(paragraph.GetCharFormatAt(3)[caItalic], 1);
    EXPECT_EQ(paragraph.GetCharFormatAt(4)[caItalic], 1);
    EXPECT_EQ(paragraph.GetCharFormatAt(5)[caItalic], 0);
    EXPECT_EQ(paragraph.GetCharFormatAt(1)[caItalic], 0);
}

TEST_F(EditDispatcherTest, OverwriteLeavesTheParagraphMarkAndPastedText) {
    TEditArgs args;
    args.Text = "Q";
    args.Overwrite = true;
    // The caret is behind the last letter of "gamma", where only the paragraph mark is left to
    // overwrite. It has to stay, so Q is inserted.
    PutCaret(1, 5);
    ASSERT_TRUE(ExecuteEdit(History, ecTextInput, args));
    EXPECT_EQ(TextOf(Doc), "alpha beta|gammaQ|delta");
    PutCaret(2, 0);
    // While pasting, Overwrite is ignored and Q is put before "delta". The flag is taken off again
    // after the call.
    Doc.SetDocStateFlag(dsPasting);
    ASSERT_TRUE(ExecuteEdit(History, ecTextInput, args));
    Doc.PopDocStateFlags(1);
    EXPECT_EQ(TextOf(Doc), "alpha beta|gammaQ|Qdelta");
}

TEST_F(EditDispatcherTest, NameOverrideIsUsedOnce) {
    PutCaret(0, 0);
    Doc.EditState.NameOverride = 260;
    TEditArgs args;
    args.Text = "a";
    ASSERT_TRUE(ExecuteEdit(History, ecTextInput, args));
    EXPECT_EQ(History.GetOperations(0).NameId, 260);
    // Back at -1, so the next edit gets the name that belongs to its code.
    EXPECT_EQ(Doc.EditState.NameOverride, -1);
    ASSERT_TRUE(ExecuteEdit(History, ecTextInput, args));
    EXPECT_EQ(History.GetOperations(History.Current()).NameId, 220);
}

TEST_F(EditDispatcherTest, EditsThatChangeNothingLeaveNoTrace) {
    struct TCase {
        const char* Name;
        int Code;
        TEditArgs Args;
    };
    TEditArgs emptyRange;
    emptyRange.From = emptyRange.To = {1, 2};
    TEditArgs moveToOwnEnd;
    moveToOwnEnd.From = {0, 1};
    moveToOwnEnd.To = moveToOwnEnd.Target = {0, 4};
    TEditArgs controlOnly;
    // The length is given because the text is made of control characters; both are dropped on
    // input, which leaves nothing to insert.
    controlOnly.Text = std::string("\x01\x1D", 2);
    const TCase cases[] = {
        {"empty range", ecDeleteRange, emptyRange},
        {"only dropped characters", ecTextInput, controlOnly},
        {"move to the moved text's own end", ecMoveText, moveToOwnEnd},
        {"routine not built", ecShrinkPages, TEditArgs{}},
        {"a paste without a source", ecPasteClipboard, TEditArgs{}},
        {"sum of a block", ecSumBlock, TEditArgs{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PutCaret(0, 1);
        // Set beforehand, so that the check below proves the flag was cleared and not just never
        // set.
        Doc.DocState.Include(dsEditRecorded);
        EXPECT_FALSE(ExecuteEdit(History, c.Code, c.Args));
        EXPECT_FALSE(Doc.HasDocState(dsEditRecorded));
        EXPECT_EQ(History.OperationCount(), 0);
        EXPECT_FALSE(Doc.Modified());
        EXPECT_EQ(Applier.CriticalDepth, 0);
    }
    EXPECT_FALSE(IsEditCodeAvailable(ecShrinkPages));
    EXPECT_TRUE(IsEditCodeAvailable(ecTextInput));
    // A code outside the table is an error and throws, unlike a known code without a routine,
    // which returns false.
    EXPECT_THROW(ExecuteEdit(History, kEditCodeCount, TEditArgs{}), EGeneralError);
}

TEST_F(EditDispatcherTest, FailingRoutineLeavesTheCriticalActionOpen) {
    PutCaret(0, 1);
    TEditArgs args;
    // The text before the broken record is well formed, so the routine has begun its work when it
    // throws. The critical depth stays at 1 and no operation reaches the history.
    args.Stream = TextBytes("x");
    args.Stream.AppendByte(kFragmentParEnd);
    args.Stream.AppendByte(kFragmentParFormat);  // a paragraph format record cut short
    args.Stream.AppendData("abc", 3);
    EXPECT_THROW(ExecuteEdit(History, ecInsertStream, args), EGeneralError);
    EXPECT_EQ(Applier.CriticalDepth, 1);
    EXPECT_EQ(History.OperationCount(), 0);
}

TEST_F(EditDispatcherTest, NameIdsFollowTheArguments) {
    TEditArgs args;
    EXPECT_EQ(EditCodeNameId(ecResetFormat, args), 100);
    EXPECT_EQ(EditCodeNameId(ecApplyStyleList, args), 140);
    // The same codes get other names once Flags is 3: 100 becomes 180 and 140 becomes 160.
    args.Flags = 3;
    EXPECT_EQ(EditCodeNameId(ecResetFormat, args), 180);
    EXPECT_EQ(EditCodeNameId(ecApplyStyleList, args), 160);
    EXPECT_EQ(EditCodeNameId(ecConvertText, args), 443);
    EXPECT_EQ(EditCodeNameId(ecDeleteBlock, args), 480);
}

}  // namespace
