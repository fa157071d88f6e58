// Opening files that another process holds or that may not be written.
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>

#include "formats/file_lock.h"

#include "open_save_support.h"

namespace {

// A child process that holds the lock of `path` until the returned pipe is closed.
pid_t HoldLockInChild(const std::string& path, int& release) {
    // The ready pipe carries one byte that tells the parent whether the lock was taken. Nothing is
    // written to the hold pipe: closing its write end is the signal, because the child's read then
    // returns at end of file.
    int ready[2], hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) return -1;
    const pid_t child = ::fork();
    // The child has to close its own copy of the write end of hold, or its read would wait forever
    // even after the parent let go.
    if (child == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        // The descriptor stays open until _exit, which is what ends the lock.
        const int fd = ::open(path.c_str(), O_RDWR);
        const char ok = fd >= 0 && LockForEditing(fd) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        char ignored;
        (void)!::read(hold[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    // Stays 'n' if the child ends without writing. The read then sees end of file, because the
    // parent has already closed its own write end.
    char ok = 'n';
    (void)!::read(ready[0], &ok, 1);
    ::close(ready[0]);
    // The caller now owns this descriptor, and has to close it before waiting for the child, which
    // otherwise does not exit.
    release = hold[1];
    return ok == 'y' ? child : -1;
}

TEST_F(OpenSaveTest, FileLockedByAnotherProcessIsReadFromAWorkingCopy) {
    WriteFileBytes(PathOf("shared.txt"), "their text");
    int release = -1;
    const pid_t child = HoldLockInChild(PathOf("shared.txt"), release);
    ASSERT_GT(child, 0);

    Ui->Script(TMsgButton::Cancel);
    auto file = OpenFile(PathOf("shared.txt"));
    EXPECT_FALSE(Opened);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("is used by another program. Make a copy?"), std::string::npos);

    Ui->ClearAsked();
    Ui->Script(TMsgButton::Yes);
    file = OpenFile(PathOf("shared.txt"));
    ASSERT_TRUE(Opened);
    EXPECT_EQ(RenderAll(Doc), std::vector<std::string>{"their text"});
    EXPECT_EQ(Doc.FileName, PathOf("shared.txt"));
    EXPECT_TRUE(Doc.HasDocState(dsOpenedAsCopy));
    // No handle is kept, since the other process still has the original locked.
    EXPECT_EQ(Doc.FileHandle, -1);
    EXPECT_FALSE(std::filesystem::path(Options.FileName).empty());

    // Still held: saving tells so and offers the dialog (cancelled here).
    Ui->ClearAsked();
    EXPECT_EQ(file->Save(), kSaveCancelled);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, "File \"" + PathOf("shared.txt") + "\" is used by another program");
    EXPECT_EQ(Shell.SaveQuestions.size(), 1u);

    ::close(release);
    // Waiting for the child to exit makes sure that the lock is gone before the next save.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Released: saving asks whether to discard what the other program did.
    Ui->ClearAsked();
    Ui->Script(TMsgButton::Yes);
    Doc.GetParagraphs(0).AppendContent("!", 1);
    EXPECT_EQ(file->Save(), kSaveDone);
    EXPECT_NE(Ui->Asked().at(0).Text.find("has been edited by another application"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(PathOf("shared.txt")), "their text!");
    EXPECT_FALSE(Doc.HasDocState(dsOpenedAsCopy));
    EXPECT_GE(Doc.FileHandle, 0);
}

// The check runs in a child without the rights of root, which may write anything.
TEST_F(OpenSaveTest, ReadOnlyFileOpensWithoutAQuestionAndSavesThroughTheDialog) {
    WriteFileBytes(PathOf("ro.txt"), "read me");
    ::chmod(PathOf("ro.txt").c_str(), 0444);
    ::chmod(Folder.Path().c_str(), 0755);
    // Giving up root cannot be undone, so it happens in a child, which reports through its exit
    // status because its expectations would not reach the parent's test result.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first: after setuid the process may no longer call setgid.
        if (::geteuid() == 0) {
            const struct passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(10);
        }
        auto file = OpenFile(PathOf("ro.txt"));
        // Each check has its own bit, so a status of 5 means that the first (1) and third (4)
        // checks failed. All seven add up to 127, which fits an exit status.
        int failures = 0;
        failures |= Opened ? 0 : 1;
        failures |= Doc.HasDocState(dsOpenedReadOnly) ? 0 : 2;
        failures |= Ui->Asked().empty() ? 0 : 4;
        failures |= RenderAll(Doc) == std::vector<std::string>{"read me"} ? 0 : 8;
        failures |= Doc.FileHandle == -1 ? 0 : 16;
        failures |= file->Save() == kSaveCancelled ? 0 : 32;
        failures |= Ui->Asked().size() == 1 && Ui->Asked()[0].Text.find("was opened as read-only") != std::string::npos &&
                            Shell.SaveQuestions.size() == 1
                        ? 0
                        : 64;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child exited normally and was not ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("ro.txt")), "read me");
}

}  // namespace
