/*
 * Checks the commands on rectangular blocks, which take the same band of columns out of each
 * laid-out line between two points. A block is built from a press point and a current point, each
 * with its own column, and is then deleted, formatted, copied or summed. Document images taken
 * before and after show that undo and redo are exact and that copy and sum change nothing. Sounds,
 * messages, clipboard and evaluator are replaced by recorders that the tests read afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/block_copy.h"
#include "editing/block_fixture.h"
#include "editing/sound_events.h"
#include "foundation/string_table.h"
#include "layout/draw_options.h"
#include "model/paragraph_tags.h"

namespace {

// Line 0 of each paragraph ends with a hard break at offset 10, 3 and 10;
// line 1 starts at 11, 4 and 11.
const std::vector<std::string> kThreeParagraphs = {"0123456789/ABCDEFGHIJ", "abc/klmnopqrst",
                                                   "uvwxyz0123/KLMNOPQRST"};

class RectangularBlockTest : public BlockTest {
protected:
    // Bold characters as 'B', the others as '.', paragraph by paragraph.
    std::string BoldMask() {
        std::string mask;
        for (std::int32_t p = 0; p < Doc.ParagraphCount(); ++p) {
            if (p > 0) mask += '|';
            TParagraph& paragraph = Doc.GetParagraphs(p);
            // The format of character i is asked for at position i + 1, just behind it. The loop
            // stops one short of PlainLength, so the paragraph's closing mark gets no letter,
            // while a line break inside the paragraph does.
            for (std::int32_t i = 0; i + 1 < paragraph.PlainLength(); ++i)
                mask += paragraph.GetCharFormatAt(i + 1)[caBold] == 1 ? 'B' : '.';
        }
        return mask;
    }

    std::vector<std::int32_t> Played;
    void SetUp() override {
        // The player captures this fixture, so TearDown has to uninstall it before the fixture is
        // destroyed.
        InstallSoundEventPlayer([this](std::int32_t id) { Played.push_back(id); });
        auto ui = std::make_unique<THeadlessUserInterface>();
        // The raw pointer must be taken before the move, which leaves `ui` empty. It serves only
        // for reading the messages; ownership goes to the installed interface.
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
    }
    void TearDown() override {
        InstallSoundEventPlayer(nullptr);
        InstallUserInterface(nullptr);
    }
    THeadlessUserInterface* Ui = nullptr;
};

// The two positions only choose the first and last line; what is cut from each line follows from
// the two columns, counted from the line's start.
struct TBlockCase {
    const char* Name;
    TEditPosition Press;
    std::int32_t PressColumn;
    TEditPosition Current;
    std::int32_t CurrentColumn;
    const char* Deleted;
};

// In the first case columns 2 to 5 go from six lines: "0123456789" loses "234" and "klmnopqrst"
// loses "mno", while "abc/" has only "c" inside the band and keeps its break. Swapping the two
// points or the two columns has to give the same result, which the third and fourth cases check
// against the second.
const TBlockCase kBlockCases[] = {
    {"three paragraphs from first to last line", {0, 0}, 2, {2, 14}, 5,
     "0156789/ABFGHIJ|ab/klpqrst|uvz0123/KLPQRST"},
    {"starting and ending inside paragraphs", {0, 13}, 1, {2, 4}, 3,
     "0123456789/ADEFGHIJ|a/knopqrst|uxyz0123/KLMNOPQRST"},
    {"press after the current point", {2, 4}, 1, {0, 13}, 3, "0123456789/ADEFGHIJ|a/knopqrst|uxyz0123/KLMNOPQRST"},
    {"x values the other way round", {2, 4}, 3, {0, 13}, 1, "0123456789/ADEFGHIJ|a/knopqrst|uxyz0123/KLMNOPQRST"},
    {"a band missing a short line", {0, 0}, 4, {1, 5}, 8, "012389/ABCDIJ|abc/klmnst|uvwxyz0123/KLMNOPQRST"},
    {"a band past the line ends keeps breaks and marks", {0, 0}, 7, {2, 11}, 14,
     "0123456/ABCDEFG|abc/klmnopq|uvwxyz0/KLMNOPQ"},
    {"one line", {1, 5}, 1, {1, 6}, 4, "0123456789/ABCDEFGHIJ|abc/kopqrst|uvwxyz0123/KLMNOPQRST"},
};

TEST_F(RectangularBlockTest, DeleteRemovesEachLinesPartAndUndoesExactly) {
    Fill(kThreeParagraphs);
    // The drawing option must make no difference to what is deleted, so both values run through
    // the same table with the same expected texts.
    for (const bool stepLikeColumns : {true, false}) {
        TDrawOptions options = DrawOptions();
        options.StepLikeColumns = stepLikeColumns;
        SetDrawOptions(options);
        for (const TBlockCase& c : kBlockCases) {
            SCOPED_TRACE(std::string(c.Name) + (stepLikeColumns ? "" : ", exact band drawn"));
            const TDocumentImage before = ImageOf(Doc);
            const TRectangularBlock block =
                Block(At(c.Press.Par, c.Press.Offset), c.PressColumn, At(c.Current.Par, c.Current.Offset),
                      c.CurrentColumn);
            ASSERT_TRUE(Run(ecDeleteBlock, Args(block)));
            EXPECT_EQ(Text(), c.Deleted);
            EXPECT_EQ(Editing->History().GetOperations(Editing->History().OperationCount() - 1).NameId, 480);
            EXPECT_FALSE(Doc.HasDocState(dsMouseSelecting));
            const TDocumentImage after = ImageOf(Doc);
            Editing->History().Undo();
            EXPECT_EQ(ImageOf(Doc), before);
            Editing->History().Redo();
            EXPECT_EQ(ImageOf(Doc), after);
            // The second undo puts the filled text back, because the next case starts from it.
            Editing->History().Undo();
        }
    }
    // The options are set outside the fixture, so the defaults are put back for the tests that
    // follow.
    SetDrawOptions(TDrawOptions{});
}

TEST_F(RectangularBlockTest, LinePartsFollowTheBlocksLines) {
    Fill(kThreeParagraphs);
    const TRectangularBlock block = Block(At(2, 4), 3, At(0, 13), 1);
    const std::vector<TBlockLinePart> expected = {
        {0, 1, {12, 14}}, {1, 0, {1, 3}}, {1, 1, {5, 7}}, {2, 0, {1, 3}}};
    EXPECT_EQ(BlockLineParts(Doc, block), expected);
    // Only the lines within a paragraph are reversed; the paragraphs keep their order. An edit at
    // 5 to 7 then leaves the offsets 1 to 3 of the earlier line valid.
    const std::vector<TBlockLinePart> upwards = {{0, 1, {12, 14}}, {1, 1, {5, 7}}, {1, 0, {1, 3}}, {2, 0, {1, 3}}};
    EXPECT_EQ(PartsUpwards(expected), upwards);
    // Drawing shows the lines whose starts lie between the first and last line's starts.
    const TBlockExtent extent = BlockExtentOf(Doc, block);
    EXPECT_EQ((TEditPosition{extent.First.ParIndex, extent.First.CharIndex}), (TEditPosition{0, 11}));
    EXPECT_EQ((TEditPosition{extent.Last.ParIndex, extent.Last.CharIndex}), (TEditPosition{2, 0}));
}

TEST_F(RectangularBlockTest, FormatGivesExactlyThePartsTheFormat) {
    Fill(kThreeParagraphs);
    const TDocumentImage before = ImageOf(Doc);
    TEditArgs args = Args(Block(At(0, 13), 1, At(2, 4), 3));
    args.CharChanges[caBold] = 1;
    ASSERT_TRUE(Run(ecFormatBlock, args));
    // Paragraph 0 has its bold pair at offsets 12 and 13, paragraph 1 at 1, 2, 5 and 6, paragraph
    // 2 at 1 and 2. These are the parts that the line test above lists for the same block.
    EXPECT_EQ(BoldMask(), "............BB.......|.BB..BB.......|.BB..................");
    EXPECT_EQ(Text(), "0123456789/ABCDEFGHIJ|abc/klmnopqrst|uvwxyz0123/KLMNOPQRST");
    EXPECT_EQ(Editing->History().GetOperations(0).NameId, 500);
    EXPECT_EQ(Played, (std::vector<std::int32_t>{seFormatByTemplate}));
    Editing->History().Undo();
    EXPECT_EQ(ImageOf(Doc), before);
}

TEST_F(RectangularBlockTest, FormatOfABandMissingEveryCharacterRecordsNothing) {
    Fill(kThreeParagraphs);
    // The line "abc" ends at column 3, so a band from 5 to 8 meets no character of it. The command
    // then reports false and leaves neither a history entry nor a modified mark.
    TEditArgs args = Args(Block(At(1, 0), 5, At(1, 0), 8));
    args.CharChanges[caBold] = 1;
    EXPECT_FALSE(Run(ecFormatBlock, args));
    EXPECT_EQ(Editing->History().OperationCount(), 0);
    EXPECT_FALSE(Doc.Modified());
}

TEST_F(RectangularBlockTest, CopyGivesOneParagraphPerLineWithTheMarker) {
    Fill(kThreeParagraphs);
    const TDocumentImage before = ImageOf(Doc);
    ASSERT_TRUE(CopyBlock(Doc, Block(At(0, 0), 4, At(1, 5), 8), Clipboard));
    // The band from 4 to 8 covers four lines. The short line "abc" adds an empty paragraph rather
    // than being skipped, so the rows stay aligned, and four paragraphs need three breaks.
    EXPECT_EQ(FragmentText(Clipboard.Stream), "4567|EFGH||opqr");
    EXPECT_EQ(Clipboard.ParBreaks, 3);
    EXPECT_EQ(Clipboard.Markers, cmRectangularSelection);
    EXPECT_EQ(Clipboard.Source, &Doc);
    // Each part brings the attributes it has in the document.
    const TParTag first = ReadTag(Clipboard.Stream.Data());
    EXPECT_EQ(first.Kind, caFont);
    EXPECT_EQ(first.Value, ReadTag(Doc.GetParagraphs(0).Content().Data()).Value);
    EXPECT_EQ(Played, (std::vector<std::int32_t>{seCopy}));
    EXPECT_EQ(ImageOf(Doc), before);
    EXPECT_EQ((TEditPosition{Doc.Caret.ParIndex, Doc.Caret.CharIndex}), (TEditPosition{0, 0}));
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(RectangularBlockTest, CopyThatTheClipboardRefusesIsReported) {
    Fill(kThreeParagraphs);
    Clipboard.Fails = true;
    EXPECT_FALSE(CopyBlock(Doc, Block(At(0, 0), 1, At(0, 0), 3), Clipboard));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, ExpandLineBreaks(GetStr(460)));
    EXPECT_EQ(Ui->Asked()[0].Kind, TMessageKind::Error);
    // A refused copy must not leave the document noted as the clipboard's source, nor play the
    // copy sound.
    EXPECT_EQ(Clipboard.Source, nullptr);
    EXPECT_TRUE(Played.empty());
}

TEST_F(RectangularBlockTest, SumAddsEveryPartFromEachParagraphsLastLineUp) {
    Fill({"x 10 y/x 22 y", "x  5 y"});
    const TDocumentImage before = ImageOf(Doc);
    EXPECT_FALSE(Run(ecSumBlock, Args(Block(At(0, 0), 2, At(1, 0), 4))));
    // Columns 2 to 4 hold "10", "22" and " 5". Paragraph 0 is read from its last line up, hence 22
    // before 10, and the leading blank reaches the evaluator as it is. The sum 37 goes to the
    // clipboard as text with an equals sign in front.
    EXPECT_EQ(Evaluator.Evaluated, (std::vector<std::string>{"22", "10", " 5"}));
    EXPECT_EQ(Clipboard.Text, "=37");
    EXPECT_EQ(Clipboard.Markers, cmNotWholeWords);
    EXPECT_EQ(Evaluator.Delivered, 1);
    EXPECT_EQ(ImageOf(Doc), before);
    EXPECT_EQ(Editing->History().OperationCount(), 0);
    EXPECT_FALSE(Doc.Modified());
}

TEST_F(RectangularBlockTest, SumStopsAtTheFirstFaultySelectingIt) {
    Fill({"x 10 y/x 2a y", "x  5 y"});
    const TDocumentImage before = ImageOf(Doc);
    Clipboard.Text = "untouched";
    EXPECT_FALSE(Run(ecSumBlock, Args(Block(At(0, 0), 2, At(1, 0), 4))));
    EXPECT_EQ(Evaluator.Evaluated, (std::vector<std::string>{"2a"}));
    EXPECT_EQ(Clipboard.Text, "untouched");
    EXPECT_EQ(Evaluator.Delivered, 0);
    EXPECT_EQ((TEditPosition{Doc.Selection.Start.ParIndex, Doc.Selection.Start.CharIndex}), (TEditPosition{0, 10}));
    EXPECT_EQ((TEditPosition{Doc.Selection.End.ParIndex, Doc.Selection.End.CharIndex}), (TEditPosition{0, 11}));
    EXPECT_EQ((TEditPosition{Doc.Caret.ParIndex, Doc.Caret.CharIndex}), (TEditPosition{0, 10}));
    EXPECT_EQ(ImageOf(Doc), before);
    EXPECT_EQ(Editing->History().OperationCount(), 0);
}

TEST_F(RectangularBlockTest, SumThatTheClipboardRefusesIsReported) {
    Fill({"x 10 y"});
    Clipboard.Fails = true;
    EXPECT_FALSE(Run(ecSumBlock, Args(Block(At(0, 0), 2, At(0, 0), 4))));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, ExpandLineBreaks(GetStr(460)));
    EXPECT_EQ(Evaluator.Delivered, 0);
}

}  // namespace
