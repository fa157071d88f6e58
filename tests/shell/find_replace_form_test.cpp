/*
 * Drives the find and replace form through its own widgets, looked up by object name or caption,
 * on a document filled by the block fixture. The form reaches the edit history through one
 * callback and reports through a second, which only counts its calls. Messages land in the
 * headless user interface, where the tests read them back.
 */
#include "shell/find_replace_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "editing/block_fixture.h"
#include "foundation/string_table.h"
#include "layout/selection.h"
#include "support/headless_ui_scope.h"
#include "support/qt_application.h"

namespace {

class FindReplaceFormTest : public BlockTest {
protected:
    FindReplaceFormTest() {
        EnsureApplication();
        // Editing is read when the callback runs, not when the form is built, and the answer is
        // null while there is none.
        Owned = std::make_unique<TFindReplaceForm>(nullptr, [this] { return Editing ? &Editing->History() : nullptr; },
                                                   [this] { ++Revealed; });
    }
    TFindReplaceForm& Form() { return *Owned; }
    QPushButton* Button(int stringId) {
        for (QPushButton* button : Form().findChildren<QPushButton*>())
            if (button->text().toStdString() == GetStr(stringId)) return button;
        return nullptr;
    }
    void Type(const char* box, const char* text) {
        Form().findChild<QComboBox*>(box)->lineEdit()->setText(QString::fromUtf8(text));
    }

    THeadlessUiScope Ui;
    int Revealed = 0;
    // Declared last and so destroyed first, while the counter its callback writes to still exists.
    std::unique_ptr<TFindReplaceForm> Owned;

};

TEST_F(FindReplaceFormTest, ButtonsRunOnTheBoxesTexts) {
    Fill({"cat hat cat"});
    Form().ShowDialog(TFindPage::Replace, false);
    ASSERT_TRUE(Form().isVisible());
    Type("TextToFindComboBox", "cat");
    Type("TextToReplaceByComboBox", "dog");
    Button(47316)->click();  // Replace All
    EXPECT_EQ(Text(), "dog hat dog");
    ASSERT_FALSE(Ui->Asked().empty());
    EXPECT_EQ(Ui->Asked().back().Text, "Search complete. Replaced 2 occurrences");
    EXPECT_EQ(Form().findChild<QComboBox*>("TextToFindComboBox")->itemText(0).toStdString(), "cat");
    CollapseSelection(Doc);
    // The caret goes back to the start so that the search runs over "dog hat dog" from there and
    // finds "hat" at index 4.
    SetCaretAt(Doc, 0, 0, 0, kNeverPreviousLine);
    Type("TextToFindComboBox", "hat");
    Button(47314)->click();  // Find Next
    EXPECT_EQ(Revealed, 1);
    EXPECT_EQ(Doc.Selection.Start.CharIndex, 4);
}

TEST_F(FindReplaceFormTest, TheWordAtTheCaretGoesIntoTheFindBox) {
    Fill({"one two"});
    // Index 5 lies inside "two", which begins at 4; the whole word is taken, not the part after
    // the caret.
    SetCaretAt(Doc, 0, 5, 0, kNeverPreviousLine);
    Form().ShowDialog(TFindPage::Find, true);
    EXPECT_EQ(Form().findChild<QComboBox*>("TextToFindComboBox")->currentText().toStdString(), "two");
    EXPECT_FALSE(Form().findChild<QComboBox*>("TextToReplaceByComboBox")->isVisible());
}

}  // namespace
