// Typing and the keyboard in a real document window: insert and overwrite,
// the navigation keys with and without Shift, style hot keys, input methods,
// characters of other scripts and a host that keeps the modes.
#include <QInputMethodEvent>

#include "model/style.h"
#include "model/style_list.h"
#include "view/document_form_fixture.h"

namespace {

TEST_F(DocumentFormTest, TypingInsertsAtTheCaretAndReachesTheRtf) {
    Open(kHello);
    QTest::keyClicks(&Form(), "Big ");
    EXPECT_EQ(Text(), "Big Hello world|Second line");
    EXPECT_EQ(Doc->Caret.CharIndex, 4);
    EXPECT_NE(Rtf().find("Big Hello world"), std::string::npos);
    // The typed text is painted: the text area is no longer what it was before the next word.
    const QImage before = Form().grab().toImage();
    QTest::keyClicks(&Form(), "Bad ");
    EXPECT_NE(Form().grab().toImage(), before);
}

TEST_F(DocumentFormTest, OverwriteTakesThePlaceOfTheNextCharacterButNotTheParagraphMark) {
    Open(kHello);
    Form().Options().Overwrite = true;
    QTest::keyClicks(&Form(), "Jelly");
    EXPECT_EQ(Text(), "Jelly world|Second line");
    Press(Form(), Qt::Key_End);
    QTest::keyClicks(&Form(), "!?");
    EXPECT_EQ(Text(), "Jelly world!?|Second line");
    // The Insert key returns to inserting.
    Press(Form(), Qt::Key_Home);
    Press(Form(), Qt::Key_Insert);
    QTest::keyClicks(&Form(), "A ");
    EXPECT_EQ(Text(), "A Jelly world!?|Second line");
}

TEST_F(DocumentFormTest, ShiftArrowsExtendTheSelectionFromTheAnchor) {
    Open(kHello);
    Press(Form(), Qt::Key_Right, Qt::ShiftModifier, 5);
    EXPECT_EQ(SelectedText(), "Hello");
    // Ctrl moves by words: over the space, then to the end of the next word.
    Press(Form(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(SelectedText(), "Hello world");
    Press(Form(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Doc->Selection.End.ParIndex, 1);
    EXPECT_EQ(SelectedText().substr(0, 14), "Hello world|Se");
    Press(Form(), Qt::Key_Up, Qt::ShiftModifier);
    Press(Form(), Qt::Key_Left, Qt::ShiftModifier, 2);
    EXPECT_EQ(SelectedText(), "Hello wor");
    EXPECT_EQ(Doc->Anchor.CharIndex, 0);
    // Without Shift the selection collapses to its end for Right.
    Press(Form(), Qt::Key_Right);
    EXPECT_TRUE(Doc->Selection.IsEmpty());
    EXPECT_EQ(Doc->Caret.CharIndex, 9);
    // Typing over a selection replaces it.
    Press(Form(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(&Form(), "C");
    EXPECT_EQ(Text(), "Cld|Second line");
}

TEST_F(DocumentFormTest, ShiftDownOnTheLastLineExtendsToTheDocumentEnd) {
    Open(kHello);
    Press(Form(), Qt::Key_Down);
    Press(Form(), Qt::Key_Right, Qt::NoModifier, 2);
    Press(Form(), Qt::Key_Down);
    EXPECT_EQ(Doc->Caret.ParIndex, 1);
    EXPECT_EQ(Doc->Caret.CharIndex, 2);
    Press(Form(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedText(), "cond line");
}

TEST_F(DocumentFormTest, AStyleHotKeyAppliesTheStyleAndInputMethodsType) {
    Open("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s1\\b\\f0\\fs32 heading 1;}}"
         "\\pard\\s0 Hello world\\par Second line\\par}");
    ASSERT_GT(Doc->Styles().Count(), 1);
    Doc->Styles().GetStyles(1).HotKey = kShortCutCtrl | '1';
    QTest::keyClick(&Form(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Doc->GetParagraphs(0).ParFormat[paStyle], 1);
    EXPECT_EQ(Text(), "Hello world|Second line");

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("caf\u00e9 "));
    QApplication::sendEvent(&Form(), &commit);
    EXPECT_EQ(Text(), "caf\xe9 Hello world|Second line");
    const QRect caret = static_cast<QWidget&>(Form()).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const TPoint expected = Form().DocumentToClient({Doc->CaretX, Doc->CaretY});
    EXPECT_EQ(caret.topLeft(), QPoint(expected.X, expected.Y));
    EXPECT_EQ(static_cast<QWidget&>(Form()).inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
}

TEST_F(DocumentFormTest, ACharacterTheFontLacksIsTypedInASetOfTheSameFontThatHoldsIt) {
    Open(kHello);
    QTest::keyClicks(&Form(), "a");
    TypeCharacter(Form(), QString::fromUtf8("\u0416"));
    TParagraph& paragraph = Doc->GetParagraphs(0);
    EXPECT_EQ(Text().substr(0, 3), "a\xC6H");
    // The format at a boundary is that of the character before it.
    const std::int32_t latin = paragraph.GetCharFormatAt(1)[caFont];
    const std::int32_t cyrillic = paragraph.GetCharFormatAt(2)[caFont];
    EXPECT_NE(cyrillic, latin);
    EXPECT_EQ(FontManager().GetRegisteredFonts(cyrillic).CharSet, 204);
    EXPECT_EQ(FontManager().GetRegisteredFonts(cyrillic).Name, FontManager().GetRegisteredFonts(latin).Name);
    EXPECT_EQ(paragraph.GetCharFormatAt(3)[caFont], latin);
    EXPECT_NE(Rtf().find("\\fcharset204"), std::string::npos);
    // A character no set holds is left out rather than typed as something else.
    TypeCharacter(Form(), QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(Text().substr(0, 3), "a\xC6H");
}

TEST_F(DocumentFormTest, AHostKeepsTheMouseModeAndTheTypingMode) {
    Open(kHello);
    TMouseMode hostMode = mmEasyHand;
    bool overwrite = true;
    std::vector<int> commands;
    Form().HostMouseMode = [&hostMode] { return hostMode; };
    Form().HostOverwrite = [&overwrite] { return overwrite; };
    Form().RunCommand = [&commands](int command) { commands.push_back(command); };
    EXPECT_EQ(Form().MouseMode(), mmEasyHand);
    // Esc asks the host to leave the mode; the Insert key is the host's to handle.
    QTest::keyClick(&Form(), Qt::Key_Escape);
    EXPECT_EQ(commands, (std::vector<int>{700}));
    hostMode = mmNormal;
    QTest::keyClick(&Form(), Qt::Key_Insert);
    QTest::keyClicks(&Form(), "J");
    EXPECT_EQ(Text(), "Jello world|Second line");
    overwrite = false;
    QTest::keyClicks(&Form(), "ust");
    EXPECT_EQ(Text(), "Justello world|Second line");
}

TEST_F(DocumentFormTest, AWindowPlacesTheCaretOfANewlyReadDocumentSoTypingTakesTheTextsFormat) {
    Open(kHello, 700, 500, false);
    QTest::keyClicks(&Form(), "Big ");
    EXPECT_EQ(Text(), "Big Hello world|Second line");
    EXPECT_EQ(Doc->GetParagraphs(0).GetCharFormatAt(2)[caSize], 24);
    EXPECT_EQ(Doc->GetParagraphs(0).GetCharFormatAt(2)[caFont], Doc->GetParagraphs(0).GetCharFormatAt(6)[caFont]);
}

}  // namespace
