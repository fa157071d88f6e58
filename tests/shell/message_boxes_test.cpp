/*
 * Drives the Qt message box, the dialog button row and the numeric edits with synthetic keys and
 * clicks, without a user. Events are delivered synchronously, so each check can follow its key
 * press directly. The fixture provides the application object, which Qt needs before any widget
 * exists, and the string table. The last test also swaps in a headless user interface that records
 * messages, and removes it at its end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "platform/qt/dlg_buttons.h"
#include "platform/qt/dlg_form_manager.h"
#include "platform/qt/glass_form.h"
#include "platform/qt/up_down_edit.h"
#include "support/qt_application.h"

namespace {

class MessageBoxes : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
    }
    static void Press(QWidget& widget, int key) {
        // The event goes straight to the given widget, so the tests do not depend on which window
        // has the keyboard focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }
    static TMessageDlgInfo Info(const QString& text, TMsgButtons buttons) {
        return {text, TMessageKind::Warning, buttons, TColor::FromRgb(0, 0, 255), kWhite, kBlack};
    }
};

struct TEscapeCase {
    TMsgButtons Buttons;
    TMsgButton Default;
    int Escape;  // kMrNone: Esc leaves the box open
};

TEST_F(MessageBoxes, GlassFormDefaultAndEscapeButtons) {
    // Escape picks Cancel if the box has it, otherwise No, otherwise a lone OK. Abort, Retry and
    // Ignore offer no such way out, so that box stays open. Its default is the middle button,
    // while the other sets default to their first.
    const TEscapeCase cases[] = {
        {Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}), TMsgButton::Yes, kMrCancel},
        {Buttons({TMsgButton::Yes, TMsgButton::No}), TMsgButton::Yes, kMrNo},
        {Buttons({TMsgButton::OK}), TMsgButton::OK, kMrOk},
        {Buttons({TMsgButton::Abort, TMsgButton::Retry, TMsgButton::Ignore}), TMsgButton::Retry, kMrNone},
    };
    for (const TEscapeCase& c : cases) {
        TGlassForm form(Info("Save?", c.Buttons), "Warning");
        form.show();
        ASSERT_NE(form.Button(c.Default), nullptr);
        EXPECT_TRUE(form.Button(c.Default)->isDefault());
        Press(form, Qt::Key_Escape);
        EXPECT_EQ(form.isVisible(), c.Escape == kMrNone) << c.Buttons;
        // A box that is still open has no answer yet, so the result is compared only where Escape
        // closes it.
        if (c.Escape != kMrNone) {
            EXPECT_EQ(form.result(), c.Escape) << c.Buttons;
        }
    }
}

TEST_F(MessageBoxes, GlassFormClosedFromItsMenuGivesCancel) {
    TGlassForm form(Info("Retry?", Buttons({TMsgButton::Abort, TMsgButton::Retry, TMsgButton::Ignore})), "Error");
    form.show();
    // Closing the window is not the same as Escape: this button set ignores Escape, yet closing it
    // ends with cancel, although there is no Cancel button.
    form.close();
    EXPECT_EQ(form.result(), kMrCancel);
    TGlassForm clicked(Info("Retry?", Buttons({TMsgButton::Abort, TMsgButton::Retry, TMsgButton::Ignore})), "Error");
    clicked.show();
    clicked.Button(TMsgButton::Ignore)->click();
    EXPECT_EQ(clicked.result(), kMrIgnore);
}

TEST_F(MessageBoxes, GlassFormLaysOutTextAndButtons) {
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    TGlassForm oneLine(Info("First sentence.", Buttons({TMsgButton::OK})), "Information");
    TGlassForm twoLines(Info("First sentence.\nSecond one.", Buttons({TMsgButton::OK})), "Information");
    EXPECT_GT(twoLines.TextRect().height(), oneLine.TextRect().height());
    TGlassForm word(Info("Hi", Buttons({TMsgButton::OK})), "Information");
    QPushButton* ok = word.Button(TMsgButton::OK);
    // The left edge of the button serves as the margin on both sides, and the 2 pixels leave room
    // for rounding when it is centred.
    EXPECT_GE(word.width(), ok->width() + 2 * ok->x() - 2);
    TGlassForm longText(Info(QString("word ").repeated(400), Buttons({TMsgButton::OK})), "Information");
    EXPECT_LE(longText.TextRect().width(), screenWidth / 2);
    // Text wraps at half the screen width. A line breaks between words, so the rectangle may fall
    // short by up to one word: on an 800 pixel screen it must be over 340 and at most 400 wide.
    EXPECT_GT(longText.TextRect().width(), screenWidth / 2 - 60);
    // Buttons in index order, left to right.
    TGlassForm three(Info("?", Buttons({TMsgButton::Cancel, TMsgButton::Yes, TMsgButton::No})), "Confirm");
    EXPECT_LT(three.Button(TMsgButton::Yes)->x(), three.Button(TMsgButton::No)->x());
    EXPECT_LT(three.Button(TMsgButton::No)->x(), three.Button(TMsgButton::Cancel)->x());
    EXPECT_EQ(three.Button(TMsgButton::Yes)->text(), "&Yes");
}

TEST_F(MessageBoxes, GlassFormChequersTheSnapshotInTheBackgroundColour) {
    TGlassForm form(Info("Text", Buttons({TMsgButton::OK})), "Warning");
    const QImage& image = form.Snapshot();
    ASSERT_FALSE(image.isNull());
    const QRgb blue = qRgb(0, 0, 255);
    // The pixels checked are those whose x and y add up to an odd number: 1, 1 and 5. The others
    // are not compared, because they depend on what the snapshot caught.
    EXPECT_EQ(image.pixel(1, 0), blue);
    EXPECT_EQ(image.pixel(0, 1), blue);
    EXPECT_EQ(image.pixel(3, 2), blue);
}

TEST_F(MessageBoxes, DlgButtonsPlaceTheirButtonsFromTheRight) {
    QDialog dialog;
    dialog.resize(400, 300);
    TDlgButtons buttons(dialog);
    // The position in the string names the button (OK, Cancel, Apply) and the digit its place from
    // the left. "021" therefore gives OK place 0, Cancel place 2 and Apply place 1. A space leaves
    // the button out, as in " 0" below, where only Cancel exists.
    buttons.ButtonIndexes = "021";
    buttons.Layout();
    QPushButton* ok = buttons.Button(TDlgButton::OK);
    QPushButton* apply = buttons.Button(TDlgButton::Apply);
    QPushButton* cancel = buttons.Button(TDlgButton::Cancel);
    ASSERT_TRUE(ok && apply && cancel);
    // Buttons are 74 wide with gaps of 6 and a margin of 8, so the left edges are 318 for Cancel,
    // 238 for Apply and 158 for OK.
    EXPECT_EQ(cancel->x(), 400 - 74 - 8);
    EXPECT_EQ(apply->x(), 400 - 2 * 74 - 6 - 8);
    EXPECT_EQ(ok->x(), 400 - 3 * 74 - 2 * 6 - 8);
    EXPECT_EQ(ok->y(), 300 - 8 - 22);
    EXPECT_EQ(apply->text(), "Apply");
    dialog.show();
    Press(dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), kMrCancel);
    EXPECT_EQ(buttons.LastKind, static_cast<std::uint8_t>(TDlgButton::Cancel));

    QDialog alone;
    TDlgButtons cancelOnly(alone);
    cancelOnly.ButtonIndexes = " 0";
    cancelOnly.Layout();
    EXPECT_EQ(cancelOnly.Button(TDlgButton::OK), nullptr);
    EXPECT_NE(cancelOnly.Button(TDlgButton::Cancel), nullptr);
    bool validated = false;
    // A handler that returns false keeps the dialog open, even for Cancel.
    cancelOnly.OnClick = [&](QPushButton&, TDlgButton) { return validated; };
    alone.show();
    cancelOnly.Button(TDlgButton::Cancel)->click();
    EXPECT_TRUE(alone.isVisible());
}

TEST_F(MessageBoxes, UpDownEditStepsByItsIncrementAndWholeUnits) {
    QWidget dialog;
    TUpDownEdit edit(&dialog);
    edit.SetTailString(" cm");
    edit.Min = 0;
    edit.Max = 1000;
    // Values are held in hundredths of the unit shown, so 105 reads as 1.05.
    edit.SetValue(105);
    EXPECT_EQ(edit.text(), "1.05 cm");
    // An arrow step lands on a multiple of ten: 105 goes down to 90, not to 95, and the next step
    // up gives 100. Page Up moves by a whole unit, from 100 to 200.
    Press(edit, Qt::Key_Down);
    EXPECT_EQ(edit.Value(), 90);
    Press(edit, Qt::Key_Up);
    EXPECT_EQ(edit.Value(), 100);
    Press(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit.Value(), 200);
    edit.SetValue(995);
    // A full unit from 995 would pass Max, so the value ends at 1000.
    Press(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit.Value(), 1000);
    EXPECT_EQ(edit.Arrows().x(), edit.x() + edit.width() + 1);
    edit.setEnabled(false);
    EXPECT_FALSE(edit.Arrows().isEnabled());
}

TEST_F(MessageBoxes, InvalidTextKeepsItsValueAndIsReportedOnConfirm) {
    auto ui = std::make_unique<THeadlessUserInterface>();
    // The reference is taken before the pointer is moved away and is used only while the interface
    // stays installed.
    THeadlessUserInterface& headless = *ui;
    InstallUserInterface(std::move(ui));
    QWidget dialog;
    TValidationEdit width(&dialog), half(&dialog);
    width.EditedObjectName = "Width";
    width.Max = 10000;
    half.Max = 10000;
    std::int32_t data = 200;
    TDlgFormManager manager;
    manager.OnSetDataToControls = [&] {
        manager.Active = false;
        // CanRefresh guards the field being typed in. Without it a refresh could overwrite
        // half-typed text such as "3x" with the last good value.
        if (manager.CanRefresh(width)) width.SetValue(data);
        if (manager.CanRefresh(half)) half.SetValue(data / 2);
        manager.Active = true;
    };
    manager.OnGetDataFromControls = [&] {
        manager.CollectInvalid();
        // Invalid text must not reach the data, so data keeps 300 while the field shows "3x".
        if (manager.CanRead(width)) data = width.Value();
    };
    manager.Start({&width, &half});
    EXPECT_EQ(half.text(), "1");
    width.setText("3");
    // In Qt, setText does not emit textEdited, so the signal is sent by hand to stand for typing.
    // It makes the manager read the controls and refresh them: "3" becomes 300, and the other edit
    // gets 150.
    emit width.textEdited(width.text());
    EXPECT_EQ(width.text(), "3");
    EXPECT_EQ(half.Value(), 150);
    width.setText("3x");
    emit width.textEdited(width.text());
    EXPECT_EQ(width.text(), "3x");
    EXPECT_EQ(width.Value(), 300);
    EXPECT_FALSE(manager.ValidateAll());
    ASSERT_FALSE(headless.Asked().empty());
    EXPECT_EQ(headless.Asked().back().Text, "Width has invalid value");
    width.setText("200");
    emit width.textEdited(width.text());
    // "200" is a proper number but means 20000, above the Max of 10000. The message gives the
    // limits in shown units, hence 100.
    EXPECT_FALSE(manager.ValidateAll());
    EXPECT_EQ(headless.Asked().back().Text, "Width value must be in range [0, 100]");
    InstallUserInterface(nullptr);
}

}  // namespace
