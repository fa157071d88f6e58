/*
 * Runs the copy and paste commands against Qt's clipboard. The fixture joins a TClipboardManager
 * to a TQtSystemClipboard, and Command() sends a command id through RunClipboardCommand with the
 * document's history. The copy tests build a paragraph, select it and look at the formats on
 * offer; the paste test puts foreign data on the clipboard and reads the document back. The
 * clipboard is shared by the whole process, so the fixture empties it before each test.
 */
#include "platform/qt/qt_system_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "codings/coding_format_catalog.h"
#include "editing/block_fixture.h"
#include "layout/selection.h"
#include "model/object_manager.h"
#include "model/picture_loading.h"
#include "platform/code_pages.h"
#include "platform/png_codec.h"
#include "support/headless_ui_scope.h"
#include "support/qt_application.h"
#include "tools/clipboard_commands.h"
#include "tools/clipboard_manager.h"
#include "tools/text_search.h"

namespace {

class QtClipboardTest : public BlockTest {
protected:
    QtClipboardTest() : Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()), Catalog(Codings) {
        EnsureApplication();
        QGuiApplication::clipboard()->clear();
    }
    bool Command(int id) {
        TClipboardCommandContext context{&Editing->History(), Manager};
        return RunClipboardCommand(context, id);
    }
    static QStringList Offered() { return QGuiApplication::clipboard()->mimeData()->formats(); }

    // The order matters: Catalog is built from Codings, and Manager from System and Catalog.
    TCodingManager Codings;
    TCodingFormatCatalog Catalog;
    TQtSystemClipboard System;
    TClipboardManager Manager{System, Catalog};
    THeadlessUiScope Ui;
};

TEST_F(QtClipboardTest, TextGoesAsRichTextAndUnicodeText) {
    Fill({"x"});
    TFlexibleString content;
    content.AppendData("ab ", 3);
    // The font tag comes before the two bytes because its Greek character set decides how they are
    // read.
    content.AppendTag(caFont, FontManager().RegisterFont("Arial", kGreekCharSet, false, 0));
    content.AppendData("\xE1\xE2", 2);  // "αβ" in Windows-1253
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    Doc.GetParagraphs(0).SetContent(content);
    PaginateAll(Doc);
    // Three Latin and two Greek characters make position 5, so the paragraph end stays outside the
    // selection.
    SetSelection(Doc, At(0, 0), At(0, 5), 0);
    ASSERT_TRUE(Command(ccCopy));
    EXPECT_TRUE(Offered().contains("text/rtf"));
    EXPECT_TRUE(Offered().contains("application/rtf"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "ab \xCE\xB1\xCE\xB2");
    EXPECT_TRUE(System.OwnedByProgram());
}

TEST_F(QtClipboardTest, APictureGoesAsRichTextAndPngOnly) {
    Fill({"ab"});
    TDecodedPicture picture;
    picture.Width = picture.Height = 2;
    picture.Pixels.assign(4, MakeArgb(255, 0, 0, 255));
    const std::int32_t id = Doc.Objects().AddObject(CreatePictureFromData(EncodePng(picture), Doc));
    TFlexibleString content;
    content.AppendTag(tkPicture, id);
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    Doc.GetParagraphs(0).SetContent(content);
    PaginateAll(Doc);
    // The picture takes up one position, so this selects it alone.
    SetSelection(Doc, At(0, 0), At(0, 1), 0);
    ASSERT_TRUE(Command(ccCopy));
    EXPECT_TRUE(Offered().contains("text/rtf"));
    EXPECT_TRUE(Offered().contains("image/png"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
}

TEST_F(QtClipboardTest, AnotherProgramsTextPastesInItsScriptAndRichTextWins) {
    Fill({"ab"});
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8"));  // "При"
    SetCaretAt(Doc, 0, 1, 0, kNeverPreviousLine);
    ASSERT_TRUE(Command(ccPaste));
    TParagraph& paragraph = Doc.GetParagraphs(0);
    // The literal is split before "b" because b is a hex digit and would be read as part of the
    // \xB8 escape.
    EXPECT_EQ(ParagraphTextUtf8(paragraph, 0, paragraph.PlainLength()), "a\xD0\x9F\xD1\x80\xD0\xB8" "b");

    auto* mime = new QMimeData;
    mime->setText("plain");
    mime->setData("text/rtf", "{\\rtf1\\ansi rich}");
    // The clipboard takes ownership of mime, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    SetCaretAt(Doc, 0, 0, 0, kNeverPreviousLine);
    ASSERT_TRUE(Command(ccPaste));
    // The paste goes in front of the "a" already there: "rich" plus "a". Had the plain text won,
    // this would read "plain".
    EXPECT_EQ(Text().substr(0, 5), "richa");
}

}  // namespace
