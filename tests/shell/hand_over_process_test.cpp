// Two real processes: this one runs the receiver in a main window, the built program
// started beside it is the sender.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "foundation/temp_files.h"
#include "foundation/version.h"
#include "platform/instance_channel.h"
#include "shell/main_form.h"
#include "shell/startup.h"
#include "support/qt_application.h"
#include "support/solvanta_process.h"
#include "support/temp_folder.h"

namespace {

class RecordingOpenEntry : public TDocumentOpenEntry {
public:
    explicit RecordingOpenEntry(std::vector<std::string>& opened) : Opened(opened) {}
    bool OpenDocumentFile(const std::string& fileName) override {
        Opened.push_back(fileName);
        return true;
    }

private:
    std::vector<std::string>& Opened;
};

TEST(HandOverProcess, SecondStartHandsItsFilesToTheRunningInstance) {
    EnsureApplication();
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TTempFolder start;
    std::vector<std::string> opened;
    TMainForm form("Solvanta", InstanceFolder(InstancePropNameFor(kVersionText)), lmNone);
    form.SetOpenEntry(std::make_unique<RecordingOpenEntry>(opened));
    const std::string temp = MakeTempFileName(1);

    TProgramRun sender = RunSolvanta({"letter.rtf", "-n", "/elsewhere/notes.rtf"}, start.Path());
    EXPECT_TRUE(sender.Finished) << sender.Errors;
    EXPECT_EQ(sender.ExitCode, 0) << sender.Errors;
    EXPECT_EQ(opened, (std::vector<std::string>{start.Path() + "/letter.rtf", "/elsewhere/notes.rtf"}));
    // This instance still runs and may need its temporary files.
    EXPECT_TRUE(std::filesystem::exists(temp));
}

TEST(HandOverProcess, AnotherMajorVersionIsNotAsked) {
    EnsureApplication();
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TTempFolder start;
    std::vector<std::string> opened;
    TMainForm other("Solvanta", InstanceFolder("0.x Vessa"), lmNone);
    other.SetOpenEntry(std::make_unique<RecordingOpenEntry>(opened));

    // With no instance of its own version to hand over to, the program runs itself:
    // printing mode opens the file and shows its print dialog, which nobody answers
    // here, so the program is asked to end. It asks a print server that is not there
    // for its printers, never the machine's.
    TTempEnvironmentFolder noPrintServer("CUPS_SERVER");
    std::ofstream(start.Path() + "/letter.rtf") << "{\\rtf1\\ansi Letter\\par}";
    int polls = 0;
    TProgramRun own = RunSolvanta({"-p", "letter.rtf"}, start.Path(), [&polls](QProcess& program) {
        if (++polls == 40) program.terminate();
    });
    EXPECT_TRUE(own.Finished) << own.Errors;
    EXPECT_EQ(own.ExitCode, 0) << own.Errors;
    EXPECT_TRUE(opened.empty());
}

TEST(HandOverProcess, FailedStartExitsWithFailure) {
    EnsureApplication();
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    // A runtime folder that other users can reach must not be used.
    const std::string open = runtime.Path() + "/solvanta";
    std::filesystem::create_directory(open);
    std::filesystem::permissions(open, std::filesystem::perms(0755));
    TProgramRun run = RunSolvanta({"letter.rtf"}, runtime.Path());
    EXPECT_TRUE(run.Finished) << run.Errors;
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Errors.find("Exception"), std::string::npos) << run.Errors;
}

}  // namespace
