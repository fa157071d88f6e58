/*
 * Exercises the undo history: grouping of typed characters, linked operations, the saved point,
 * the size bound and the merging of change summaries. Type records one operation per character,
 * and neighbouring ones are joined when Undo or Redo runs, not when they are added. Several tests
 * therefore move the caret between calls to keep operations apart. The saved point is an index
 * into the operation list, so it has to follow when entries are dropped.
 */
#include "editing/operation_manager.h"

#include <gtest/gtest.h>

#include "editing/editing_fixture.h"
#include "editing/insert_delete_operation.h"
#include "foundation/errors.h"

namespace {

class OperationManagerTest : public EditingTest {
protected:
    OperationManagerTest() { SetTexts({""}); }

    // One typed character at the caret, recorded as its own operation.
    void Type(const std::string& text) {
        for (char c : text) {
            // An operation is created, performs its step, has its summary applied and is then
            // handed over to the history. The caret is advanced by hand so that the next character
            // lands behind this one.
            auto operation = History.NewOperation(220);
            TChangeSummary summary;
            const TCaretState caret = Applier.CaretNow;
            PerformStep(operation.get(),
                        TInsertDeleteOperation::Insert(Context(), caret.ParIndex, caret.CharIndex,
                                                       TextBytes(std::string(1, c)), true),
                        summary);
            Applier.CaretNow.CharIndex += 1;
            History.ApplySummary(summary);
            History.AddOperation(std::move(operation));
        }
    }
    void MoveCaret(std::int32_t offset) { Applier.CaretNow.CharIndex = offset; }
};

TEST_F(OperationManagerTest, TypedWordsUndoWithTheSpaceBeforeThemAndRedoWithTheSpaceAfter) {
    Type("ab cd");
    // Five operations make two undo groups. Undo takes " cd" and then "ab", while Redo brings back
    // "ab " first and then "cd", so the space belongs to a different side in each direction.
    ASSERT_EQ(History.OperationCount(), 5);
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "ab");
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "");
    EXPECT_FALSE(History.CanUndo());
    History.Redo();
    EXPECT_EQ(TextOf(Doc), "ab ");
    History.Redo();
    EXPECT_EQ(TextOf(Doc), "ab cd");
    EXPECT_FALSE(History.CanRedo());
    // Undo and Redo must leave every critical section and pushed document state they enter, so
    // both counts end at zero.
    EXPECT_EQ(Applier.CriticalDepth, 0);
    EXPECT_EQ(Doc.DocState.StackSize(), 0u);
}

TEST_F(OperationManagerTest, WithoutGroupingEveryCharacterIsItsOwnStep) {
    History.GroupUndo = false;
    Type("abc");
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "ab");
    EXPECT_TRUE(Applier.AppliedTyping.back());  // one single-character edit: the typing scroll rule
}

TEST_F(OperationManagerTest, TypingAfterMovingTheCaretAwayStartsANewGroup) {
    Type("abcd");
    // The caret goes from 4 to 1, so "x" does not continue the typing of "d". The first Undo
    // removes "x" alone.
    MoveCaret(1);
    Type("x");
    EXPECT_EQ(TextOf(Doc), "axbcd");
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "abcd");
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "");
}

TEST_F(OperationManagerTest, ModifiedFollowsTheSavedPoint) {
    SetTexts({"0123456789"});
    Type("a");
    EXPECT_TRUE(Doc.Modified());
    History.MarkSaved();
    Doc.SetModified(false);
    MoveCaret(5);  // far away: no grouping
    Type("b");
    History.Undo();
    EXPECT_FALSE(Doc.Modified());  // back at the saved point
    // Going back past the saved point counts as modified again, just like going beyond it. Redo
    // returns to that point and clears the flag.
    History.Undo();
    EXPECT_TRUE(Doc.Modified());
    History.Redo();
    EXPECT_FALSE(Doc.Modified());
    // The saved state now lies in the redoable part. Typing "c" discards that part, so no later
    // Undo can reach the saved state and the document stays modified.
    History.Undo();
    MoveCaret(0);
    Type("c");  // the saved state is dropped with the redoable tail
    EXPECT_EQ(History.SavedIndex(), kNone);
    History.Undo();
    EXPECT_TRUE(Doc.Modified());
}

TEST_F(OperationManagerTest, AnOperationWithoutStepsLeavesNoTrace) {
    History.AddOperation(History.NewOperation(320));
    EXPECT_EQ(History.OperationCount(), 0);
    EXPECT_FALSE(Doc.Modified());
}

// A step of a given size: the bound works on the estimates.
class TSizedStep : public TSubOperation {
public:
    TSizedStep(TEditContext& context, std::int64_t size) : TSubOperation(context), Size_(size) {}
    std::int64_t GetSize() const override { return Size_; }
    // Both directions reset the summary and leave the document alone, as just the reported size
    // matters here.
    void Undo(TChangeSummary& summary) override { summary = TChangeSummary{}; }
    void Redo(TChangeSummary& summary) override { summary = TChangeSummary{}; }

private:
    std::int64_t Size_;
};

TEST_F(OperationManagerTest, EvictionAtTheBoundDropsTheOldestAndMovesTheSavedIndex) {
    auto sized = [&](std::int64_t size) {
        auto operation = History.NewOperation(0);
        operation->AddSubOperation(std::make_unique<TSizedStep>(Context(), size));
        return operation;
    };
    History.AddOperation(sized(1000));
    History.AddOperation(sized(1000));
    History.MarkSaved();
    EXPECT_EQ(History.SavedIndex(), 1);
    // An operation costs more than its steps, and two / 2 - 1000 is that extra cost. If it were
    // 50, two would be 2100, and a step of the limit - 2100 - 50 would bring the total exactly to
    // the limit.
    const std::int64_t two = History.TotalSize();
    // Exactly reaches the bound: nothing goes.
    History.AddOperation(sized(kHistoryLimit - two - (two / 2 - 1000)));
    EXPECT_EQ(History.TotalSize(), kHistoryLimit);
    EXPECT_EQ(History.OperationCount(), 3);
    EXPECT_LE(History.TotalSize(), kHistoryLimit);
    // One more evicts the oldest first, and the saved index follows.
    History.AddOperation(sized(1000));
    // The fourth operation is as large as the first, so dropping that one brings the total back to
    // the limit. Three remain, and the saved index moves from 1 to 0.
    EXPECT_EQ(History.OperationCount(), 3);
    EXPECT_EQ(History.Current(), 2);
    EXPECT_EQ(History.SavedIndex(), 0);
    // A single operation above the bound is still kept, alone.
    History.AddOperation(sized(kHistoryLimit + 10));
    // The three earlier operations are evicted, the saved one among them, so no saved index is
    // left. The newest entry stays even though it exceeds the bound by itself.
    EXPECT_EQ(History.OperationCount(), 1);
    EXPECT_EQ(History.SavedIndex(), kNone);
    EXPECT_GT(History.TotalSize(), kHistoryLimit);
}

TEST_F(OperationManagerTest, MenuCaptionsNameTheOperation) {
    EXPECT_EQ(History.UndoCaption(), "No operation to undo");
    EXPECT_EQ(History.RedoCaption(), "No operation to redo");
    Type("a");
    EXPECT_EQ(History.UndoCaption(), "&Undo text input");
    History.Undo();
    EXPECT_EQ(History.RedoCaption(), "&Redo text input");
}

TEST_F(OperationManagerTest, ClearUndoAndClearRedoKeepTheIndexesConsistent) {
    SetTexts({"0123456789"});
    Type("a");
    // The jumps to 5 and 9 keep the three characters in separate groups, so the Undo below takes
    // back "c" alone.
    MoveCaret(5);
    Type("b");
    MoveCaret(9);
    Type("c");
    History.MarkSaved();
    History.Undo();
    // "a" and "b" are dropped and the undone "c" moves to index 0. Nothing is left to undo, hence
    // -1, and the saved index moves from 2 to 0 with its operation.
    History.ClearUndo();
    EXPECT_EQ(History.OperationCount(), 1);
    EXPECT_EQ(History.Current(), -1);
    EXPECT_EQ(History.SavedIndex(), 0);
    History.ClearRedo();
    EXPECT_EQ(History.OperationCount(), 0);
    EXPECT_EQ(History.SavedIndex(), kNone);
    EXPECT_EQ(History.TotalSize(), 0);
}

TEST_F(OperationManagerTest, LinkedOperationsUndoAndRedoTogether) {
    // With grouping off, the link is the one thing that joins the two operations.
    History.GroupUndo = false;
    Type("ab");
    History.GetOperations(1).LinkedWithPrevious = true;
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "");
    History.Redo();
    EXPECT_EQ(TextOf(Doc), "ab");
}

TEST_F(OperationManagerTest, IndexErrorsNameTheList) {
    EXPECT_THROW(History.GetOperations(0), EGeneralError);
    try {
        // The list is empty, so index 3 must throw with a message that names the list, the index
        // and the count. FAIL covers the case where nothing is thrown.
        History.GetLineRepaintInfos(3);
        FAIL();
    } catch (const EGeneralError& e) {
        EXPECT_EQ(std::string(e.what()), IndexErrorText("Line to repaint info", 3, 0, "TOperationManager", "GetLineRepaintInfos"));
    }
    TOperation operation(Context(), 0);
    EXPECT_THROW(operation.GetSubOperations(0), EGeneralError);
}

TEST_F(OperationManagerTest, InPlaceTypingListsTheLineUntilTheSummaryIsApplied) {
    Applier.InPlaceTyping = true;
    Type("a");
    // One line was listed at the moment the summary was applied, and the list is empty afterwards.
    // The summary names no first paragraph, as the line entry describes the change.
    EXPECT_EQ(Applier.AppliedLines.back(), 1);
    EXPECT_EQ(History.LineRepaintInfoCount(), 0);
    EXPECT_EQ(Applier.Applied.back().FirstPar, kNone);
}

TEST(MergeSummary, EarliestParagraphAndLastPlacementWin) {
    TChangeSummary acc;
    TChangeSummary a;
    a.FirstPar = 5;
    a.FirstPage = 2;
    a.CaretPar = 1;
    MergeSummary(acc, a);
    TChangeSummary b;
    b.FirstPar = 7;
    b.FirstPage = 3;
    b.CaretPar = 9;
    MergeSummary(acc, b);
    // The smaller paragraph, 5 of 5 and 7, and the smaller page, 2 of 2 and 3, are kept, whereas
    // the caret paragraph comes from the later summary.
    EXPECT_EQ(acc.FirstPar, 5);
    EXPECT_EQ(acc.FirstPage, 2);
    EXPECT_EQ(acc.CaretPar, 9);
    TChangeSummary whole;
    whole.WholeDocument = true;
    MergeSummary(acc, whole);
    EXPECT_TRUE(acc.WholeDocument);
    // A whole-document change makes the first paragraph meaningless, so it is cleared, while the
    // first page of 2 remains.
    EXPECT_EQ(acc.FirstPar, kNone);
    EXPECT_EQ(acc.FirstPage, 2);
}

}  // namespace
