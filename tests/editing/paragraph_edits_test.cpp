/*
 * Runs the join, sort, split and duplicate commands over paragraph ranges and compares the whole
 * document as one string, with '|' between paragraphs and '/' for a line break. Undo must then
 * bring the earlier text back in a single step. The headless interface collects the messages of
 * refused commands, so a test can compare them with the string table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/block_fixture.h"
#include "foundation/string_table.h"
#include "support/headless_ui_scope.h"

namespace {

class ParagraphEditsTest : public BlockTest {
protected:

    // Both ends get offset 0, yet the paragraph `last` still belongs to the range: 0 to 2 covers
    // three paragraphs.
    bool RunOn(int code, std::int32_t first, std::int32_t last, int flags = 0) {
        TEditArgs args;
        args.From = {first, 0};
        args.To = {last, 0};
        args.Flags = flags;
        return Run(code, args);
    }
    TOperationManager& History() { return Editing->History(); }

    THeadlessUiScope Ui;
};

TEST_F(ParagraphEditsTest, JoinWithTheSpacingRuleLeavesOneSpaceAtEachJoint) {
    Fill({"one", "two", "three"});
    ASSERT_TRUE(RunOn(ecJoinParagraphs, 0, 2, efSmartSpacing));
    EXPECT_EQ(Text(), "one two three");
    EXPECT_EQ(History().OperationCount(), 1);
    History().Undo();
    EXPECT_EQ(Text(), "one|two|three");
}

TEST_F(ParagraphEditsTest, SortAscendingAndDescendingUndoInOneStep) {
    Fill({"b", "a", "c"});
    ASSERT_TRUE(RunOn(ecSortParagraphs, 0, 2));
    EXPECT_EQ(Text(), "a|b|c");
    History().Undo();
    EXPECT_EQ(Text(), "b|a|c");
    ASSERT_TRUE(RunOn(ecSortParagraphs, 0, 2, 1));
    EXPECT_EQ(Text(), "c|b|a");
}

TEST_F(ParagraphEditsTest, SplitMakesEveryLaidOutLineAParagraph) {
    Fill({"ab/cd/ef", "gh"});
    ASSERT_TRUE(RunOn(ecSplitParagraphs, 0, 1));
    // A break stays with the line it ends, so "ab/cd/ef" gives "ab/", "cd/" and "ef".
    EXPECT_EQ(Text(), "ab/|cd/|ef|gh");
    History().Undo();
    EXPECT_EQ(Text(), "ab/cd/ef|gh");
}

TEST_F(ParagraphEditsTest, SingleParagraphsAreRefusedOrLeftAlone) {
    Fill({"only"});
    EXPECT_FALSE(RunOn(ecJoinParagraphs, 0, 0));
    EXPECT_FALSE(RunOn(ecSortParagraphs, 0, 0));
    EXPECT_FALSE(RunOn(ecSplitParagraphs, 0, 0));
    // Three refusals leave two messages: join and sort explain themselves, while split of a
    // one-line paragraph returns false silently.
    ASSERT_EQ(Ui->Asked().size(), 2u);
    EXPECT_EQ(Ui->Asked()[0].Text, ExpandLineBreaks(FmtStr(2680, GetStr(4260))));
    EXPECT_EQ(Ui->Asked()[1].Text, ExpandLineBreaks(FmtStr(2680, GetStr(4270))));
    EXPECT_EQ(Text(), "only");
}

TEST_F(ParagraphEditsTest, DuplicateInsertsTheCopyAfterTheRange) {
    Fill({"one two"});
    TEditArgs args;
    args.From = {0, 0};
    args.To = {0, 3};
    args.Stream = TextBytes("one");
    ASSERT_TRUE(Run(ecDuplicateText, args));
    EXPECT_EQ(Text(), "oneone two");
    History().Undo();
    EXPECT_EQ(Text(), "one two");
}

}  // namespace
