/*
 * Tests the options dialog as an editor of a copy: it takes the options, shows them in controls
 * spread over pages, and gives back a changed copy while the caller's object stays as it was.
 * Controls are found by label or by the value they hold. The later tests save the edited copy to a
 * settings file, with the file prompt replaced by a function.
 */
#include "dialogs/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialog_fixture.h"
#include "platform/qt/up_down_edit.h"
#include "shell/options_holder.h"

namespace {

using OptionsDialogTest = DialogTest;

// The label must match exactly, including the & that marks the shortcut key. A missing box throws,
// which fails the test at once.
QCheckBox& CheckNamed(const QDialog& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == text) return *box;
    throw std::runtime_error("no check box " + text.toStdString());
}

// Returns the first field that holds the value, so a test first gives its option a number it
// expects no earlier field to hold. After typing, the old number no longer finds the field.
TUpDownEdit& FieldHolding(const QDialog& dialog, std::int32_t value) {
    for (TUpDownEdit* edit : dialog.findChildren<TUpDownEdit*>())
        if (edit->Value() == value) return *edit;
    throw std::runtime_error("no field holding " + std::to_string(value));
}

TEST_F(OptionsDialogTest, EditsACopyAndHandsItBackWhole) {
    TOptions options;
    options.LoadSave.AutoSave = 3;
    // No control is touched for this option; it checks that settings the user left alone come back
    // too.
    options.Calculator.ResHandling = 2;
    TOptionsDialog dialog(options);
    // ReplaceSel starts out true, so one click turns it off.
    CheckNamed(dialog, "&Replace Selection on Input").click();
    Type(FieldHolding(dialog, 3), "15");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(dialog.Options().Edit.ReplaceSel);
    EXPECT_EQ(dialog.Options().LoadSave.AutoSave, 15);
    EXPECT_EQ(dialog.Options().Calculator.ResHandling, 2);
    EXPECT_TRUE(options.Edit.ReplaceSel);
}

TEST_F(OptionsDialogTest, AValueOutOfRangeKeepsTheDialogOpenOnItsPage) {
    TOptions options;
    options.LoadSave.AutoSave = 3;
    TOptionsDialog dialog(options);
    Type(FieldHolding(dialog, 3), "500");
    EXPECT_FALSE(dialog.Confirm());
    // The failed check brings up the page of the field, index 2.
    EXPECT_EQ(dialog.PageIndex(), 2);
}

TEST_F(OptionsDialogTest, TheLastPageComesBackButTheLastTwoOpenOnTheFirst) {
    TOptions options;
    options.Internal.EditOptionsTab = 3;
    EXPECT_EQ(TOptionsDialog(options).PageIndex(), 3);
    // Index 5 is not restored, and the dialog opens on page 0 instead.
    options.Internal.EditOptionsTab = 5;
    EXPECT_EQ(TOptionsDialog(options).PageIndex(), 0);
}

TEST_F(OptionsDialogTest, TheViewChoicesComeBackInTheViewOptions) {
    TOptions options;
    options.View.ScrollBars = kScrollBarHorizontal | kScrollBarVertical;
    TOptionsDialog dialog(options);
    for (const char* text : {"&Ruler", "&Horizontal Scroll Bar", "&Status Bar"}) CheckNamed(dialog, text).click();
    ASSERT_TRUE(dialog.Confirm());
    const TViewOptions& view = dialog.Options().View;
    EXPECT_FALSE(view.Ruler);
    // The two scroll bar boxes share one set of flags: clearing the horizontal bit must leave the
    // vertical one.
    EXPECT_EQ(view.ScrollBars, kScrollBarVertical);
    EXPECT_TRUE(view.DocBtnBar);
    EXPECT_FALSE(view.StatusBar);
}

// Gives an empty string when the file cannot be opened, so a search in the result then finds
// nothing.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(OptionsDialogTest, SaveSettingsToFileWritesTheCopyAsEdited) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "options_dialog_export.ini";
    // A file left by an earlier run could otherwise satisfy the check below.
    std::filesystem::remove(file);
    TOptionsHolder holder;
    holder.Options.LoadSave.AutoSave = 3;
    TOptionsDialog dialog(holder.Options, &holder);
    Type(FieldHolding(dialog, 3), "17");
    dialog.AskIniName = [&file] { return file.string(); };
    ASSERT_TRUE(dialog.SaveSettingsToFile());
    EXPECT_NE(FileText(file).find("AutoSave=17"), std::string::npos) << FileText(file);
    // Writing the file does not apply the edits: the holder still has 3.
    EXPECT_EQ(holder.Options.LoadSave.AutoSave, 3);
}

TEST_F(OptionsDialogTest, SaveSettingsToFileReportsAFileThatCannotBeWritten) {
    TOptionsHolder holder;
    TOptionsDialog dialog(holder.Options, &holder);
    // The folder does not exist, so opening the file for writing fails.
    dialog.AskIniName = [] { return std::string("/nonexistent-folder/Solvanta.ini"); };
    EXPECT_FALSE(dialog.SaveSettingsToFile());
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, "Error saving options");
}

TEST_F(OptionsDialogTest, SaveSettingsToFileWritesNothingWhenCancelledOrAFieldFails) {
    TOptionsHolder holder;
    holder.Options.LoadSave.AutoSave = 3;
    TOptionsDialog dialog(holder.Options, &holder);
    int asked = 0;
    dialog.AskIniName = [&asked]() -> std::optional<std::string> {
        ++asked;
        return std::nullopt;
    };
    EXPECT_FALSE(dialog.SaveSettingsToFile());
    Type(FieldHolding(dialog, 3), "500");
    EXPECT_FALSE(dialog.SaveSettingsToFile());
    // The prompt ran for the cancelled save alone; the invalid 500 stopped the second save before
    // a name was asked for.
    EXPECT_EQ(asked, 1);
}

}  // namespace
