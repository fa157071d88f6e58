// Printing from the main window: command 280 with Qt's dialog, and the print
// request another instance hands over, against a private print server.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "codings/coding_manager.h"
#include "foundation/string_table.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/main_form.h"
#include "shell/simple_window_open_entry.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

#include "private_print_server.h"

namespace {

void AcceptPrintDialogWhenShown() {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

std::string PdfText(const std::string& pdf) {
    std::string text;
    if (FILE* pipe = popen(("pdftotext -q '" + pdf + "' -").c_str(), "r")) {
        char chunk[4096];
        while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
        pclose(pipe);
    }
    return text;
}

class MainFormPrinting : public testing::Test {
protected:
    MainFormPrinting()
        : Application(), Runtime("XDG_RUNTIME_DIR"),
          Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.show();
        Letter = Files.Path() + "/letter.rtf";
        std::ofstream(Letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\page World\\par}";
    }
    void SetUp() override {
        if (!Server.Ready()) GTEST_SKIP() << Server.Problem();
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
    AcceptPrintDialogWhenShown();
    Form.Commands().Execute(280);
    ASSERT_EQ(Server.Jobs().size(), 1u);
    const std::string text = PdfText(Server.JobDocument(Server.Jobs()[0]));
    EXPECT_NE(text.find("Hello"), std::string::npos) << text;
    EXPECT_NE(text.find("World"), std::string::npos) << text;
    EXPECT_NE(text.find('\f'), text.rfind('\f')) << "two sheets";
    EXPECT_TRUE(Form.isEnabled());
    EXPECT_EQ(Form.DocumentCount(), 1);
}

TEST_F(MainFormPrinting, AHandedOverPrintRequestPrintsAndClosesTheDocument) {
    ASSERT_TRUE(Form.OpenDocumentFile(Letter));
    AcceptPrintDialogWhenShown();
    Form.PrintAndCloseActiveDocument();
    ASSERT_EQ(Server.Jobs().size(), 1u);
    EXPECT_NE(PdfText(Server.JobDocument(Server.Jobs()[0])).find("World"), std::string::npos);
    QTest::qWait(50);
    EXPECT_EQ(Form.DocumentCount(), 0);
}

}  // namespace
