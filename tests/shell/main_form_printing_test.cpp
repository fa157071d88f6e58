// Printing from the main window: command 280 with Qt's dialog, and the print
// request another instance hands over, against a private print server.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "codings/coding_manager.h"
#include "foundation/string_table.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/main_form.h"
#include "shell/simple_window_open_entry.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

#include "print_test_support.h"
#include "private_print_server.h"

namespace {

// Member order carries the setup. Application comes first so that the Qt application and the
// string table exist before Form is built, and Runtime redirects XDG_RUNTIME_DIR before
// InstanceFolder is called. Form is destroyed before Codings, which its open entry was built on.
class MainFormPrinting : public testing::Test {
protected:
    MainFormPrinting()
        : Application(), Runtime("XDG_RUNTIME_DIR"),
          Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        // The dialogs are taken while entry still owns the object, because the move into
        // SetOpenEntry leaves entry null.
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.show();
        Letter = Files.Path() + "/letter.rtf";
        // The \page between the words makes two pages, which is why the tests expect exactly
        // "Hello" and "World".
        std::ofstream(Letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\page World\\par}";
    }
    void SetUp() override {
        if (!Server.Ready()) GTEST_SKIP() << Server.Problem();
        if (!HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    }

    struct TApplication {
        TApplication() {
            EnsureApplication();
            InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
        }
    } Application;
    TTempEnvironmentFolder Runtime;
    TTempFolder Files;
    TPrivatePrintServer Server;
    TCodingManager Codings;
    TMainForm Form;
    std::string Letter;
};

TEST_F(MainFormPrinting, PrintingTheActiveDocumentSendsItsPagesAndGivesTheWindowBack) {
    ASSERT_TRUE(Form.OpenDocumentFile(Letter));
    // Arranged before the command runs, since a modal dialog holds up its caller until it is
    // answered.
    AcceptPrintDialogWhenShown();
    Form.Commands().Execute(280);
    ASSERT_EQ(Server.Jobs().size(), 1u);
    EXPECT_EQ(PageTexts(Server.JobDocument(Server.Jobs()[0])), (std::vector<std::string>{"Hello", "World"}));
    EXPECT_TRUE(Form.isEnabled());
    EXPECT_EQ(Form.DocumentCount(), 1);
}

TEST_F(MainFormPrinting, AHandedOverPrintRequestPrintsAndClosesTheDocument) {
    ASSERT_TRUE(Form.OpenDocumentFile(Letter));
    AcceptPrintDialogWhenShown();
    Form.PrintAndCloseActiveDocument();
    ASSERT_EQ(Server.Jobs().size(), 1u);
    EXPECT_EQ(PageTexts(Server.JobDocument(Server.Jobs()[0])), (std::vector<std::string>{"Hello", "World"}));
    // Gives the event loop 50 ms before the count is read, so that a close finished by posted
    // events is counted too.
    QTest::qWait(50);
    EXPECT_EQ(Form.DocumentCount(), 0);
}

}  // namespace
