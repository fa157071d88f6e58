/*
 * Runs formatting commands by id against a selection planted in the recording applier, then reads
 * the outcome from the document's character and paragraph formats. The return value of a command
 * is checked too, since it tells an edit of the document from a run that left the text alone.
 * Select must come before Run, because the commands are given no position of their own.
 */
#include "editing/formatting_commands.h"

#include <gtest/gtest.h>

#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "model/content_builder.h"

namespace {

class FormattingCommandsTest : public EditingTest {
protected:
    void Select(std::int32_t startPar, std::int32_t startOffset, std::int32_t endPar, std::int32_t endOffset) {
        // The caret sits at the selection's end. Equal start and end positions stand for a bare
        // caret.
        Applier.CaretNow = {endPar, endOffset, 0};
        Applier.SelectionNow = {startPar, startOffset, endPar, endOffset};
    }
    bool Run(int id) { return RunFormattingCommand(Commands, id); }
    std::int32_t CharAttribute(std::int32_t par, std::int32_t offset, int attribute) {
        // Offsets count characters from 0, while the format is asked for at the position behind
        // the character, so offset 0 asks at 1.
        return Doc.GetParagraphs(par).GetCharFormatAt(offset + 1)[attribute];
    }
    // Bold characters as 'B', the others as '.'.
    std::string BoldMask(std::int32_t par) {
        std::string mask;
        // The end mark is left out: "abcdef" has plain length 7 and gives a mask of 6.
        for (std::int32_t i = 0; i + 1 < Doc.GetParagraphs(par).PlainLength(); ++i)
            mask += CharAttribute(par, i, caBold) == 1 ? 'B' : '.';
        return mask;
    }

    TFormatClipboards Clipboards;
    TFormattingCommandContext Commands{History, Clipboards};
};

TEST_F(FormattingCommandsTest, BoldOnAPartlyBoldSelectionMakesAllOfItBoldThenNone) {
    // Only "cd" starts bold. A mixed selection is switched on as a whole, and a uniformly bold one
    // is then switched off.
    SetParagraphs({TContentBuilder().Text("ab").Tag(caBold, 1).Text("cd").Tag(caBold, 0).Text("ef").Bytes()});
    Select(0, 0, 0, 6);
    ASSERT_TRUE(Run(fcBold));
    EXPECT_EQ(BoldMask(0), "BBBBBB");
    ASSERT_TRUE(Run(fcBold));
    EXPECT_EQ(BoldMask(0), "......");
}

TEST_F(FormattingCommandsTest, WithoutSelectionTheWordAroundTheCaretIsFormatted) {
    SetTexts({"one two"});
    Commands.FormatWithoutSelection = true;
    // Offset 5 lies inside "two", which covers offsets 4 to 6, so just those characters turn bold.
    Select(0, 5, 0, 5);
    ASSERT_TRUE(Run(fcBold));
    EXPECT_EQ(BoldMask(0), "....BBB");

    // Offset 3 is the edge of "one", not its inside. No text changes, Run returns false, and
    // italic is kept in the caret format instead.
    Select(0, 3, 0, 3);
    EXPECT_FALSE(Run(fcItalic));
    EXPECT_EQ(Doc.CaretFormat.Char[caItalic], 1);
    EXPECT_EQ(CharAttribute(0, 0, caItalic), 0);
}

TEST_F(FormattingCommandsTest, GrowFontSize) {
    SetParagraphs({TContentBuilder().Tag(caSize, 20).Text("ten").Tag(caSize, 24).Text("twelve").Bytes()});
    Select(0, 0, 0, 9);
    ASSERT_TRUE(Run(fcGrowFont));
    EXPECT_EQ(CharAttribute(0, 0, caSize), 22);
    EXPECT_EQ(CharAttribute(0, 5, caSize), 26);
}

TEST_F(FormattingCommandsTest, ParagraphCommands) {
    SetTexts({"one", "two"});
    Doc.GetParagraphs(0).ParFormat[paLeftIndent] = 720;
    Select(0, 1, 0, 1);
    ASSERT_TRUE(Run(fcBullets));
    // The left indent grows by 270 to 990 and the first line hangs by 270, so the first line still
    // starts at 720.
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat[paLeftIndent], 990);
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat[paFirstIndent], -270);
    ASSERT_TRUE(Run(fcBullets));
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat[paBullet], 0);
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat[paLeftIndent], 720);

    Select(0, 0, 1, 1);
    // The alignment commands have consecutive ids, and the distance from fcAlignLeft matches the
    // stored paAlignment value.
    ASSERT_TRUE(Run(fcAlignLeft + 1));
    EXPECT_EQ(Doc.GetParagraphs(1).ParFormat[paAlignment], 1);
    ASSERT_TRUE(Run(fcSpaceBeforeAndAfter));
    EXPECT_EQ(Doc.GetParagraphs(1).ParFormat[paSpaceBefore], 240);
    // This command toggles: the first run sets 240, the second brings the spacing back to 0.
    ASSERT_TRUE(Run(fcSpaceBeforeAndAfter));
    EXPECT_EQ(Doc.GetParagraphs(1).ParFormat[paSpaceAfter], 0);
    ASSERT_TRUE(Run(fcDoubleSpacing));
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat[paLineSpacing], 480);
    // Double spacing does not toggle. A repeat finds 480 already set, changes nothing and returns
    // false.
    EXPECT_FALSE(Run(fcDoubleSpacing));
}

TEST_F(FormattingCommandsTest, PasteAllFormattingIsOneNamedStep) {
    SetParagraphs({TContentBuilder().Tag(caBold, 1).Text("bold").Bytes(), TContentBuilder().Text("plain").Bytes()});
    Doc.GetParagraphs(0).ParFormat[paAlignment] = 2;
    Select(0, 0, 0, 4);
    EXPECT_FALSE(IsFormattingCommandEnabled(Commands, fcPasteAllFormatting));
    ASSERT_TRUE(Run(fcCopyAllFormatting));
    EXPECT_TRUE(IsFormattingCommandEnabled(Commands, fcPasteAllFormatting));
    Select(1, 0, 1, 5);
    const TDocumentImage before = ImageOf(Doc);
    ASSERT_TRUE(Run(fcPasteAllFormatting));
    EXPECT_EQ(BoldMask(1), "BBBBB");
    EXPECT_EQ(Doc.GetParagraphs(1).ParFormat[paAlignment], 2);
    // Copying recorded nothing. Pasting recorded two operations, and the link on the second lets a
    // single Undo take back both the bold text and the alignment.
    ASSERT_EQ(History.OperationCount(), 2);
    EXPECT_EQ(History.GetOperations(0).NameId, 215);
    EXPECT_EQ(History.GetOperations(1).NameId, 215);
    EXPECT_TRUE(History.GetOperations(1).LinkedWithPrevious);
    History.Undo();
    EXPECT_EQ(ImageOf(Doc), before);
}

}  // namespace
