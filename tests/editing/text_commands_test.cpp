/*
 * Runs the keyboard-style text commands from a given caret or selection and compares the text, the
 * selection and the messages that result. Tests place the caret or select a range first, then call
 * Command, which builds a new command context and passes it to RunTextCommand. Those that loop
 * over a table rebuild the document with Refill, so no case sees the edits or the history of the
 * one before.
 */
#include "editing/text_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/block_fixture.h"
#include "foundation/string_table.h"
#include "layout/selection.h"
#include "support/headless_ui_scope.h"

namespace {

class TextCommandsTest : public BlockTest {
protected:
    // A fresh document for each case of a table.
    void Refill(const std::vector<std::string>& paragraphs) {
        // The editing state goes first, while the paragraphs its history refers to still exist.
        Editing.reset();
        Doc.FreePages();
        // The empty paragraph is put in front before the others are removed from the end, so the
        // document never runs out of paragraphs.
        Doc.InsertParagraph(0, std::make_unique<TParagraph>(TParagraph::Empty(DefaultParFormat())));
        while (Doc.ParagraphCount() > 1) Doc.RemoveParagraph(Doc.ParagraphCount() - 1);
        CollapseSelection(Doc);
        Fill(paragraphs);
    }
    void Caret(std::int32_t par, std::int32_t offset) {
        CollapseSelection(Doc);
        SetCaretAt(Doc, par, offset, 0, kNeverPreviousLine);
    }
    void Select(std::int32_t startPar, std::int32_t from, std::int32_t endPar, std::int32_t to) {
        SetSelection(Doc, At(startPar, from), At(endPar, to), 0);
    }
    bool Command(int id) {
        // The context is built for each call, so a change to WiseCut takes effect with the next
        // command.
        TTextCommandContext context{Editing->History(), WiseCut};
        context.CopyRange = [this](const TDocSelection& range) {
            // Both offsets are applied to the start's paragraph, so this copy serves only ranges
            // within one paragraph. It takes plain characters and leaves their formatting behind.
            const TFlexibleString& plain = Doc.GetParagraphs(range.Start.ParIndex).PlainText();
            return TextBytes(std::string(reinterpret_cast<const char*>(plain.Data()) + range.Start.CharIndex,
                                         static_cast<std::size_t>(range.End.CharIndex - range.Start.CharIndex)));
        };
        return RunTextCommand(context, id);
    }
    std::string Selected() const {
        const TDocSelection& s = Doc.Selection;
        return std::to_string(s.Start.ParIndex) + ":" + std::to_string(s.Start.CharIndex) + "-" +
               std::to_string(s.End.ParIndex) + ":" + std::to_string(s.End.CharIndex);
    }

    bool WiseCut = false;
    THeadlessUiScope Ui;
};

TEST_F(TextCommandsTest, DeleteCommandsFromTheCaret) {
    struct TCase {
        const char* Name;
        int Id;
        std::int32_t Par, Offset;
        const char* Text;
    };
    for (const TCase& c : {
             TCase{"backspace at the document start", tcDeleteBefore, 0, 0, "one two|three"},
             TCase{"backspace joins paragraphs", tcDeleteBefore, 1, 0, "one twothree"},
             TCase{"backspace within a paragraph", tcDeleteBefore, 0, 3, "on two|three"},
             TCase{"delete after", tcDeleteAfter, 0, 0, "ne two|three"},
             TCase{"delete at the paragraph end joins", tcDeleteAfter, 0, 7, "one twothree"},
             TCase{"previous word", tcDeletePreviousWord, 0, 7, "one |three"},
             TCase{"next word", tcDeleteNextWord, 0, 0, " two|three"},
             TCase{"to the line end", tcDeleteToLineEnd, 0, 4, "one |three"},
             TCase{"to the line start", tcDeleteToLineStart, 0, 4, "two|three"},
         }) {
        SCOPED_TRACE(c.Name);
        Refill({"one two", "three"});
        Caret(c.Par, c.Offset);
        // The result is ignored, because the table includes a backspace at the document start,
        // which changes nothing.
        Command(c.Id);
        EXPECT_EQ(Text(), c.Text);
    }
}

TEST_F(TextCommandsTest, LineCommandsWorkOnTheLaidOutLine) {
    Fill({"ab/cd/ef"});
    // Offset 4 lies between "c" and "d" on the second line. Deleting to the line end takes "d" but
    // keeps the break, while deleting the line afterwards takes "c" together with its break.
    Caret(0, 4);
    ASSERT_TRUE(Command(tcDeleteToLineEnd));
    EXPECT_EQ(Text(), "ab/c/ef");
    ASSERT_TRUE(Command(tcDeleteLine));
    EXPECT_EQ(Text(), "ab/ef");
}

TEST_F(TextCommandsTest, SelectCommandsSelectTheUnitAtTheCaret) {
    struct TCase {
        int Id;
        std::int32_t Offset;
        const char* Selection;
    };
    // At offset 12, the end of the text, the word before the caret is taken. Paragraph, line and
    // page selections include the closing mark: twelve characters and the mark end at 13, and
    // "next" ends at 5.
    for (const TCase& c : {TCase{tcSelectWord, 5, "0:4-0:7"}, TCase{tcSelectWord, 12, "0:8-0:12"},
                           TCase{tcSelectParagraph, 2, "0:0-0:13"}, TCase{tcSelectLine, 2, "0:0-0:13"},
                           TCase{tcSelectPage, 2, "0:0-1:5"}}) {
        Refill({"one two five", "next"});
        Caret(0, c.Offset);
        ASSERT_TRUE(Command(c.Id)) << c.Id;
        EXPECT_EQ(Selected(), c.Selection) << c.Id;
        EXPECT_EQ(Doc.Caret.CharIndex, Doc.Selection.Start.CharIndex);
    }
}

TEST_F(TextCommandsTest, SpecialSymbolsAndLineBreakAreTyped) {
    Fill({"ab"});
    Caret(0, 1);
    // The symbol is chosen by the id's distance from the first one, and the line break typed next
    // lands behind it.
    ASSERT_TRUE(Command(tcFirstSpecialSymbol + 3));
    ASSERT_TRUE(Command(tcLineBreak));
    EXPECT_EQ(Text(), "a\xA9/b");
    EXPECT_EQ(SpecialSymbolChar(tcLastSpecialSymbol), '\x93');
}

TEST_F(TextCommandsTest, DuplicateCopiesTheSelectionOrExplainsWhyNot) {
    Fill({"one two"});
    Caret(0, 2);
    EXPECT_FALSE(Command(tcDuplicate));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, ExpandLineBreaks(FmtStr(2660, GetStr(4240))));
    Select(0, 0, 0, 3);
    ASSERT_TRUE(Command(tcDuplicate));
    EXPECT_EQ(Text(), "oneone two");
    // The selection moves on to the inserted copy.
    EXPECT_EQ(Selected(), "0:3-0:6");
}

TEST_F(TextCommandsTest, JoinWithWiseCutAndGoBackToTheLastEdit) {
    WiseCut = true;
    Fill({"one", "two", "three"});
    // The selection starts and ends inside paragraphs, yet all three are joined whole.
    Select(0, 1, 2, 2);
    ASSERT_TRUE(Command(tcJoinParagraphs));
    EXPECT_EQ(Text(), "one two three");
    Caret(0, 0);
    ASSERT_TRUE(Command(tcGoToLastEdit));
    // The join is the only recorded operation, so index 0 holds the caret position to return to.
    EXPECT_EQ(Doc.Caret.CharIndex, Editing->History().GetOperations(0).CaretAfter.CharIndex);
}

}  // namespace
