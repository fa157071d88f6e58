// The running program's documents in their windows, and the end without
// asking: SIGTERM leaves the options saved, a safe copy of every modified
// document and exit status 0; the next start restores the work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "editing/edit_dispatcher.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "foundation/version.h"
#include "layout/caret.h"
#include "layout/layout_fixture.h"
#include "layout/pagination.h"
#include "platform/instance_channel.h"
#include "shell/document_session.h"
#include "shell/document_windows.h"
#include "shell/startup.h"
#include "support/qt_application.h"
#include "support/solvanta_process.h"
#include "support/temp_folder.h"

namespace {

// The error code keeps a missing folder from throwing; it simply yields an empty list. The
// extension is compared with its dot.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == extension) found.push_back(entry.path().string());
    return found;
}

class Session : public testing::Test {
protected:
    Session() {
        InstallTestFonts();
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
        auto ui = std::make_unique<THeadlessUserInterface>();
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
        // The window becomes the area's parent and deletes it. The sessions place their document
        // windows in this central area, where the tests look them up.
        Window.setCentralWidget(new QMdiArea(&Window));
        // Lies in a temporary folder, so that saving the options cannot touch the user's own.
        Settings.SettingsFile = Config.Path() + "/Solvanta.1_x.ini";
    }
    ~Session() override { InstallUserInterface(nullptr); }

    // Built on the private state folder, which is empty at the start of each test, so the copies
    // found there come from this test alone.
    std::string CopyFolder() const { return State.Path() + "/Kestova/Solvanta/SafeCopies"; }

    // Made before the window below.
    struct TApplication {
        // Qt needs the application object before any widget. Members are built in the order of
        // their declaration, so this has to stay above Window.
        TApplication() { EnsureApplication(); }
    } Application;
    TTempEnvironmentFolder State{"XDG_STATE_HOME"};
    TTempEnvironmentFolder Data{"XDG_DATA_HOME"};
    TTempFolder Config;
    TTempFolder Work;
    THeadlessUserInterface* Ui = nullptr;
    QMainWindow Window;
    TSessionSettings Settings;
};

TEST_F(Session, DocumentsShowInMdiWindowsWithTheirCaptions) {
    const std::string first = Work.Path() + "/first.rtf", second = Work.Path() + "/second.rtf";
    std::ofstream(first) << "{\\rtf1 one\\par}";
    std::ofstream(second) << "{\\rtf1 two\\par}";
    TDocumentSession session(Window, Settings, {});
    session.Start({{first, second}, lmOpen, false, Work.Path()});
    TDocDispatcher& dispatcher = session.Dispatcher();
    // Stops here if a file did not open, since the lines below index both documents.
    ASSERT_EQ(dispatcher.DocCount(), 2);
    auto* area = qobject_cast<QMdiArea*>(Window.centralWidget());
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->subWindowList()[1]->windowTitle().toStdString(), dispatcher.Caption(dispatcher.GetDocs(1)));
    TDocument& doc = dispatcher.GetDocs(0);
    // Activated by hand, because the second document was opened last.
    session.Windows().ActivateDocument(doc);
    EXPECT_EQ(session.Windows().ActiveDocument(), &doc);
    session.Windows().Maximize(doc);
    EXPECT_TRUE(session.Windows().IsMaximized(doc));
    area->subWindowList()[0]->close();  // the user closes the window: the document goes with it
    EXPECT_EQ(dispatcher.DocCount(), 1);
    // The document may be gone by now, so only its address is compared.
    EXPECT_NE(session.Windows().ActiveDocument(), &doc);
}

TEST_F(Session, TheEndOfTheSessionSavesTheOptionsAndSecuresModifiedDocuments) {
    const std::string file = Work.Path() + "/report.rtf";
    std::ofstream(file) << "{\\rtf1 report\\par}";
    TDocumentSession session(Window, Settings, {});
    session.Start({{file}, lmOpen, false, Work.Path()});
    TDocDispatcher& dispatcher = session.Dispatcher();
    ASSERT_EQ(dispatcher.DocCount(), 1);
    // The flag alone marks the document as modified; no real edit is needed for a safe copy.
    dispatcher.GetDocs(0).SetModified(true);
    session.EndSession();
    EXPECT_TRUE(std::filesystem::exists(Settings.SettingsFile));
    EXPECT_EQ(FilesIn(CopyFolder(), ".aad").size(), 1u);
    EXPECT_EQ(dispatcher.DocCount(), 1) << "the session may still go on";
}

TEST_F(Session, SigtermSavesTheOptionsAndLeavesSafeCopiesThatTheNextStartRestores) {
    const std::string file = Work.Path() + "/notes.rtf";
    std::ofstream(file) << "{\\rtf1\\ansi kept\\par}";
    {
        TDocumentSession session(Window, Settings, {});
        session.Start({{file}, lmOpen, false, Work.Path()});
        ASSERT_EQ(session.Dispatcher().DocCount(), 1);
        TDocument& doc = session.Dispatcher().GetDocs(0);
        PaginateAll(doc);
        // The caret stands before the first character, so "typed " goes in front of "kept".
        SetCaretAt(doc, 0, 0, 0, kNeverPreviousLine);
        TEditArgs args;
        args.Text = "typed ";
        // The text goes through the document's editing history like a user's typing, so it is a
        // real change that exists only in memory.
        ASSERT_TRUE(ExecuteEdit(session.Dispatcher().EntryOf(doc).Editing->History(), ecTextInput, args));
        // Fires only once exec() below is running, so the signal meets a live event loop. Raised
        // here directly, it would come before the loop whose end is tested.
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        // A safeguard against hanging: if the signal does not end the loop within ten seconds,
        // exit code 3 fails the check below.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_TRUE(session.Ended());
    }
    EXPECT_TRUE(std::filesystem::exists(Settings.SettingsFile));
    ASSERT_EQ(FilesIn(CopyFolder(), ".aad").size(), 1u);

    // The first session has been destroyed at the end of the block above, so this one finds only
    // what was left on disk.
    TDocumentSession next(Window, Settings, {});
    // The answer has to be in place before Start(), during which the question about restoring is
    // asked.
    Ui->Script(TMsgButton::Yes);
    next.Start({{}, lmNone, false, Work.Path()});
    ASSERT_EQ(next.Dispatcher().DocCount(), 1);
    const TDocument& restored = next.Dispatcher().GetDocs(0);
    // The restored document goes by the name of the user's file and not by that of the safe copy.
    EXPECT_EQ(restored.FileName, file);
    const TFlexibleString& plain = restored.GetParagraphs(0).PlainText();
    // Ten bytes are the six of "typed " and the four of "kept". The length is given, so the text
    // need not end in a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.Data()), 10), "typed kept");
}

TEST(TerminationProcess, TheProgramEndsWithStatusZeroOnSigterm) {
    EnsureApplication();
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TTempFolder start;
    const std::string instances = InstanceFolder(InstancePropNameFor(kVersionText));
    bool signalled = false;
    // The function is called again and again while the program runs, until the program's instance
    // folder has something in it.
    TProgramRun run = RunSolvanta({}, start.Path(), [&](QProcess& program) {
        std::error_code error;
        // For a folder that does not exist yet is_empty() returns false and sets the error, so the
        // error is tested after it. The flag keeps a later call from sending a second signal.
        if (signalled || std::filesystem::is_empty(instances, error) || error) return;
        // Listening: the start-up is done once the queued events have run.
        QTimer::singleShot(300, [&program] { ::kill(static_cast<pid_t>(program.processId()), SIGTERM); });
        signalled = true;
    });
    // Without this, a program that ended by itself before the signal could pass the checks below.
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(run.Finished) << run.Errors;
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // The program was started with this folder, so its options and its template must have been
    // written inside it.
    EXPECT_TRUE(std::filesystem::exists(start.Path() + "/.config/Kestova/Solvanta.1_x.ini"));
    EXPECT_TRUE(std::filesystem::exists(start.Path() + "/.local/share/Kestova/Solvanta/Templates/Normal.rtf"));
}

}  // namespace
