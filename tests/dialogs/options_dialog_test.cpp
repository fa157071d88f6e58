#include "dialogs/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>

#include "dialog_fixture.h"
#include "platform/qt/up_down_edit.h"

namespace {

using OptionsDialogTest = DialogTest;

QCheckBox& CheckNamed(const QDialog& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == text) return *box;
    throw std::runtime_error("no check box " + text.toStdString());
}

TUpDownEdit& FieldHolding(const QDialog& dialog, std::int32_t value) {
    for (TUpDownEdit* edit : dialog.findChildren<TUpDownEdit*>())
        if (edit->Value() == value) return *edit;
    throw std::runtime_error("no field holding " + std::to_string(value));
}

TEST_F(OptionsDialogTest, EditsACopyAndHandsItBackWhole) {
    TOptions options;
    options.LoadSave.AutoSave = 3;
    options.Calculator.ResHandling = 2;
    TOptionsDialog dialog(options);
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
    EXPECT_EQ(dialog.PageIndex(), 2);
}

TEST_F(OptionsDialogTest, TheLastPageComesBackButTheLastTwoOpenOnTheFirst) {
    TOptions options;
    options.Internal.EditOptionsTab = 3;
    EXPECT_EQ(TOptionsDialog(options).PageIndex(), 3);
    options.Internal.EditOptionsTab = 5;
    EXPECT_EQ(TOptionsDialog(options).PageIndex(), 0);
}

}  // namespace
