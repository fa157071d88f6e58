/*
 * Drives InsertDocumentFile end to end: a test fills the fixture's document, places the caret,
 * writes a file into a temporary folder and inserts it. The results are read back from three
 * places: the document's text, the history's operation count and name, and the questions put to
 * the headless interface. The two flags in the fixture are picked up at each insertion, so a test
 * sets them before it inserts.
 */
#include "formats/file_insertion.h"

#include <gtest/gtest.h>

#include "editing/editing_fixture.h"
#include "model/font_manager.h"
#include "model/style_list.h"
#include "open_save_support.h"
#include "platform/code_pages.h"
#include "support/headless_ui_scope.h"

namespace {

constexpr std::int32_t kInsertFileName = 280;

class FileInsertionTest : public EditingTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = Folder.Path() + "/" + name;
        WriteFileBytes(path, bytes);
        return path;
    }
    // A negative format is replaced by the catalog's FormatCount(), so a test that names no format
    // passes the count instead of a format's index.
    bool Insert(const std::string& path, int format = -1) {
        TFileInsertion how{Catalog, Shell, ReplaceSelection, WiseCut};
        return InsertDocumentFile(History, path, format < 0 ? Catalog.FormatCount() : format, how);
    }
    // Collapses the selection onto the caret, so a test that wants a real selection must set
    // SelectionNow after this call, not before it.
    void Caret(std::int32_t par, std::int32_t offset) {
        Applier.CaretNow = {par, offset, 0};
        Applier.SelectionNow = {par, offset, par, offset};
    }
    std::int32_t LastName() { return History.GetOperations(History.Current()).NameId; }

    TTempFolder Folder;
    TTestCatalog Catalog;
    THeadlessOpenSaveShell Shell;
    THeadlessUiScope Ui;
    bool ReplaceSelection = true;
    bool WiseCut = false;
};

TEST_F(FileInsertionTest, TextIsTypedAtTheCaretAsOneUndoableInsertFile) {
    SetTexts({"abcd"});
    const TDocumentImage before = ImageOf(Doc);
    Caret(0, 2);
    // Tabs, page breaks and dashes come back as the special characters typing makes of them.
    ASSERT_TRUE(Insert(Write("t.txt", "one\r\ntwo\tthree\x0C\x97")));
    // The tab arrives as 05, the page break as 04 and the dash as 0A. The literal is split before
    // "cd" because both letters are hex digits and would otherwise be read as part of the \x0A
    // escape.
    EXPECT_EQ(TextOf(Doc), "abone|two\x05three\x04\x0A" "cd");
    EXPECT_EQ(History.OperationCount(), 1);
    EXPECT_EQ(LastName(), kInsertFileName);
    // The name the insertion gives its operation must not stick, or later typing would carry it
    // too.
    EXPECT_EQ(Doc.EditState.NameOverride, -1);
    History.Undo();
    EXPECT_EQ(ImageOf(Doc), before);
}

TEST_F(FileInsertionTest, TheSelectionIsReplacedOnlyWhenTypingReplacesIt) {
    struct Case {
        bool Replace;
        const char* Expected;
    };
    for (const Case c : {Case{true, "aXd"}, Case{false, "abcXd"}}) {
        SetTexts({"abcd"});
        Caret(0, 3);
        // The selection covers "bc" and the caret sits at its end. Replacing gives a + X + d;
        // otherwise X lands at offset 3, after "abc".
        Applier.SelectionNow = {0, 1, 0, 3};
        ReplaceSelection = c.Replace;
        ASSERT_TRUE(Insert(Write("x.txt", "X")));
        EXPECT_EQ(TextOf(Doc), c.Expected) << c.Replace;
    }
}

TEST_F(FileInsertionTest, RichTextBringsItsStylesAlong) {
    SetTexts({"before", "after"});
    Caret(1, 0);
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}{\\s1 Fancy;}}"
        "\\pard\\s1 fancy\\par\\pard\\b plain\\b0\\par}";
    ASSERT_TRUE(Insert(Write("r.rtf", rtf)));
    // The file's last paragraph does not end one in the document: "plain" runs on into "after", so
    // two paragraphs become three, not four.
    EXPECT_EQ(TextOf(Doc), "before|fancy|plainafter");
    const std::int32_t fancy = Doc.Styles().IndexOfName("Fancy");
    ASSERT_GE(fancy, 0);
    EXPECT_EQ(Doc.GetParagraphs(1).ParFormat[paStyle], fancy);
    EXPECT_EQ(Doc.GetParagraphs(2).GetCharFormatAt(0)[caBold], 1);
    EXPECT_EQ(History.OperationCount(), 1);
    EXPECT_EQ(LastName(), kInsertFileName);
}

TEST_F(FileInsertionTest, TextOutsideTheAnsiPageKeepsItsCharacterSet) {
    SetTexts({""});
    ASSERT_TRUE(Insert(Write("u.txt", "a\xD0\x96"), TTestCatalog::kUtf8));
    std::uint8_t zhe = 0;
    // U+0416 takes two bytes in UTF-8 but a single one in the Russian set, so the expected text is
    // "a" plus one byte, and the font's character set is what gives that byte its meaning.
    ASSERT_TRUE(EncodeChar(U'\u0416', kRussianCharSet, zhe));
    TParagraph& p = Doc.GetParagraphs(0);
    EXPECT_EQ(TextOf(Doc), std::string("a") + static_cast<char>(zhe));
    EXPECT_EQ(FontManager().GetRegisteredFonts(p.GetCharFormatAt(2)[caFont]).CharSet, kRussianCharSet);
    EXPECT_EQ(LastName(), kInsertFileName);
}

TEST_F(FileInsertionTest, EmptyAndMissingFilesInsertNothing) {
    SetTexts({"text"});
    // An empty file counts as success but leaves no operation behind, while a missing one fails
    // and puts a message to the user.
    EXPECT_TRUE(Insert(Write("empty.txt", "")));
    EXPECT_EQ(Doc.EditState.NameOverride, -1);
    EXPECT_FALSE(Insert(Folder.Path() + "/none.txt"));
    EXPECT_EQ(History.OperationCount(), 0);
    EXPECT_EQ(TextOf(Doc), "text");
    EXPECT_FALSE(Ui->Asked().empty());
}

}  // namespace
