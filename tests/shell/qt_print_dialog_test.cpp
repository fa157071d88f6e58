/*
 * Runs the print dialog against a private CUPS server and checks the TPrintChoice it hands back.
 * Each test starts the server first and skips with its Problem() when it is not ready. The answer
 * to the dialog is arranged before Run(), because it has to be given while Run() is still under
 * way. Printer and FileName exclude each other in the results checked here: a print to the queue
 * has no file name, and a print to a file has no printer.
 */
#include "shell/qt_print_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>


#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "support/headless_ui_scope.h"
#include "support/qt_application.h"

#include "print_test_support.h"
#include "private_print_server.h"

namespace {

class QtPrintDialog : public testing::Test {
protected:
    // The members are constructed before this body, so TQtPrintDialog has to be constructible
    // before EnsureApplication and InstallStringTable have run.
    QtPrintDialog() {
        EnsureApplication();
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
    }
    THeadlessUiScope Ui;
    TQtPrintDialog Dialog{nullptr};
    TPrintChoice Choice;
};

TEST_F(QtPrintDialog, ConfirmedAsItOpensItPrintsEveryPageOnceOnThePrinter) {
    TPrivatePrintServer server;
    if (!server.Ready()) GTEST_SKIP() << server.Problem();
    TPrintDialogSetup setup;
    setup.AllowPageRange = true;
    setup.MaxPage = setup.ToPage = 3;
    AcceptPrintDialogWhenShown();
    ASSERT_EQ(Dialog.Run(setup, Choice), TPrintDialogResult::Accepted);
    EXPECT_EQ(Choice.Printer, TPrivatePrintServer::kPrinter);
    EXPECT_TRUE(Choice.FileName.empty());
    EXPECT_EQ(Choice.Range, TPrintRange::All);
    EXPECT_EQ(Choice.Copies, 1);
    // A printer is present, so no message may have been shown.
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(QtPrintDialog, ThePagesCopiesAndCollationChosenAreHandedBack) {
    TPrivatePrintServer server;
    if (!server.Ready()) GTEST_SKIP() << server.Problem();
    TPrintDialogSetup setup;
    setup.AllowPageRange = true;
    setup.MaxPage = setup.ToPage = 3;
    AnswerPrintDialog([](QPrintDialog& dialog) {
        // The controls are found by object name. A failed ASSERT leaves the lambda, not the test,
        // and so keeps a null pointer from being used on the next line.
        ASSERT_NE(dialog.findChild<QSpinBox*>("copies"), nullptr);
        dialog.findChild<QSpinBox*>("copies")->setValue(2);
        dialog.findChild<QCheckBox*>("collate")->setChecked(false);
        dialog.findChild<QRadioButton*>("printRange")->setChecked(true);
        dialog.findChild<QSpinBox*>("to")->setValue(3);
        dialog.findChild<QSpinBox*>("from")->setValue(2);
    });
    ASSERT_EQ(Dialog.Run(setup, Choice), TPrintDialogResult::Accepted);
    EXPECT_EQ(Choice.Range, TPrintRange::Pages);
    EXPECT_EQ(Choice.FromPage, 2);
    EXPECT_EQ(Choice.ToPage, 3);
    EXPECT_EQ(Choice.Copies, 2);
    EXPECT_FALSE(Choice.Collate);
}

TEST_F(QtPrintDialog, TheSelectionIsOfferedWhenThereIsOne) {
    TPrivatePrintServer server;
    if (!server.Ready()) GTEST_SKIP() << server.Problem();
    TPrintDialogSetup setup;
    setup.AllowSelection = true;
    AnswerPrintDialog([](QPrintDialog& dialog) {
        auto* selection = dialog.findChild<QRadioButton*>("printSelection");
        ASSERT_NE(selection, nullptr);
        // The button must be enabled as well as present, which AllowSelection asks for.
        EXPECT_TRUE(selection->isEnabled());
        selection->setChecked(true);
    });
    ASSERT_EQ(Dialog.Run(setup, Choice), TPrintDialogResult::Accepted);
    EXPECT_EQ(Choice.Range, TPrintRange::Selection);
}

TEST_F(QtPrintDialog, WithoutPrintersItWarnsAndOffersAFile) {
    // A server without a queue is still started, so that printers set up on the machine do not
    // appear in the dialog.
    TPrivatePrintServer server(false);
    if (!server.Ready()) GTEST_SKIP() << server.Problem();
    TPrintDialogSetup setup;
    setup.NoPrinter = true;
    setup.FileName = "/tmp/doc.pdf";
    AcceptPrintDialogWhenShown();
    const TPrintDialogResult result = Dialog.Run(setup, Choice);
    // Asserted before the message is read by index; the result is checked afterwards, so a missing
    // warning is reported first.
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Kind, TMessageKind::Warning);
    EXPECT_NE(Ui->Asked()[0].Text.find("No printer is installed"), std::string::npos);
    ASSERT_EQ(result, TPrintDialogResult::Accepted);
    EXPECT_TRUE(Choice.Printer.empty());
    EXPECT_EQ(Choice.FileName, "/tmp/doc.pdf");
}

}  // namespace
