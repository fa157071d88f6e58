/*
 * Checks where temporary files go, how they are named and which folders are refused, working on
 * real files. The fixture points XDG_RUNTIME_DIR at a new root for each test and restores the
 * environment afterwards, so expected paths can be written relative to Root. File modes and
 * symbolic links are examined directly, as they are part of what is promised.
 */
#include "foundation/temp_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "foundation/errors.h"

namespace fs = std::filesystem;

namespace {
// A fresh runtime folder per test, so that no real user folder is touched.
class TempFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        Root = fs::temp_directory_path() / ("temp_files_test_" + std::to_string(getpid()));
        // Clears what a run that ended before TearDown may have left under the same process id.
        fs::remove_all(Root);
        fs::create_directories(Root);
        // Both variables have to be saved before the setenv below changes the first of them.
        Save("XDG_RUNTIME_DIR", SavedRuntime);
        Save("TMPDIR", SavedTmp);
        setenv("XDG_RUNTIME_DIR", Root.c_str(), 1);
    }
    void TearDown() override {
        Restore("XDG_RUNTIME_DIR", SavedRuntime);
        Restore("TMPDIR", SavedTmp);
        fs::remove_all(Root);
    }
    // An unset variable leaves saved without a value, so Restore can tell it from one set to an
    // empty string.
    static void Save(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        if (value) saved = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    // Only composes the expected path, with its closing slash; it does not create the folder.
    std::string Folder() const { return (Root / "solvanta" / "tmp").string() + "/"; }

    fs::path Root;
    std::optional<std::string> SavedRuntime, SavedTmp;
};

// lstat describes a link itself, not its target. The mask drops the file type bits and leaves
// values such as 0700.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}
}  // namespace

TEST_F(TempFiles, FoldersArePrivate) {
    EXPECT_EQ(PrivateRuntimeFolder(), (Root / "solvanta").string() + "/");
    EXPECT_EQ(TempFolder(), Folder());
    EXPECT_EQ(ModeOf(PrivateRuntimeFolder()), 0700u);
    EXPECT_EQ(ModeOf(TempFolder()), 0700u);
}

TEST_F(TempFiles, WithoutRuntimeFolderTheSystemTempIsUsed) {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", Root.c_str(), 1);
    EXPECT_EQ(PrivateRuntimeFolder(), (Root / ("solvanta-" + std::to_string(geteuid()))).string() + "/");
    setenv("XDG_RUNTIME_DIR", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(PrivateRuntimeFolder(), (Root / ("solvanta-" + std::to_string(geteuid()))).string() + "/");
}

// Numbers run separately for each extension, so .htm starts at 0 after two .tmp files. A name is
// taken once its file exists, and the call itself creates that file with mode 0600. Indexes 0 to 4
// select an extension; those outside throw.
TEST_F(TempFiles, NamesCountUpAndSkipTakenNames) {
    const std::string prefix = Folder() + kTempFilePrefix;
    EXPECT_EQ(MakeTempFileName(0), prefix + "0.tmp");
    EXPECT_EQ(MakeTempFileName(0), prefix + "1.tmp");
    EXPECT_EQ(MakeTempFileName(4), prefix + "0.htm");
    std::ofstream(prefix + "0.rtf") << "taken";
    EXPECT_EQ(MakeTempFileName(2), prefix + "1.rtf");
    EXPECT_EQ(MakeTempFileNameWithExt(".docx"), prefix + "0.docx");
    EXPECT_EQ(ModeOf(prefix + "0.tmp"), 0600u);
    EXPECT_THROW(MakeTempFileName(5), EGeneralError);
    EXPECT_THROW(MakeTempFileName(-1), EGeneralError);
}

TEST_F(TempFiles, AnExistingLinkIsNeverFollowed) {
    // Called for its side effect: the folder must exist before a link can be placed in it.
    TempFolder();
    const std::string prefix = Folder() + kTempFilePrefix;
    fs::path target = Root / "elsewhere.bmp";
    // The target does not exist, so a check that follows links would take the name for free.
    fs::create_symlink(target, prefix + "0.bmp");
    EXPECT_EQ(MakeTempFileName(3), prefix + "1.bmp");
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(TempFiles, ListsOnlyItsOwnFiles) {
    // Both files get number 0, so their extensions decide the order in the list.
    std::string first = MakeTempFileName(0);
    std::string second = MakeTempFileName(1);
    std::ofstream(Folder() + "other.tmp") << "x";
    // Has the right prefix but is a folder, so it must not be listed.
    fs::create_directory(Folder() + kTempFilePrefix + "folder");
    EXPECT_EQ(ListTempFiles(), (std::vector<std::string>{second, first}));  // sorted by name
}

TEST_F(TempFiles, UnsafeFoldersAreRefused) {
    std::string folder = PrivateRuntimeFolder();
    chmod(folder.c_str(), 0755);
    EXPECT_THROW(PrivateRuntimeFolder(), EGeneralError);
    EXPECT_THROW(MakeTempFileName(0), EGeneralError);
    chmod(folder.c_str(), 0700);

    fs::remove_all(Root / "solvanta");
    fs::create_directory(Root / "decoy");
    chmod((Root / "decoy").c_str(), 0700);  // private, so only the link itself is wrong
    fs::create_directory_symlink(Root / "decoy", Root / "solvanta");
    EXPECT_THROW(PrivateRuntimeFolder(), EGeneralError);

    // Removes the link and not the decoy it points to, which frees the name for a plain file.
    fs::remove(Root / "solvanta");
    std::ofstream(Root / "solvanta") << "a file";
    EXPECT_THROW(PrivateRuntimeFolder(), EGeneralError);
}
