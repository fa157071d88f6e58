/*
 * Checks splitting paths into parts, testing whether a file lies in a folder, the stack of current
 * folders, Windows-1252 case folding, shell links, ampersand doubling and shortening paths for
 * display. The current folder belongs to the whole process, so tests that change it push it first
 * and pop it at the end; otherwise later tests would start elsewhere. The ShortenPath fixture does
 * the same and also fixes HOME, so the expected texts do not depend on who runs them.
 */
#include "foundation/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/ansi_case.h"
#include "foundation/errors.h"
#include "foundation/path_display.h"

TEST(Paths, NameParts) {
    struct Case { const char* path; const char* folder; const char* name; const char* base; const char* ext; };
    // Folder plus name gives back the path, because the folder keeps its last slash. The extension
    // starts at the last dot of the name, but a leading dot starts none, and dots in folder names
    // do not count.
    const Case cases[] = {
        {"/home/u/Letter.rtf", "/home/u/", "Letter.rtf", "Letter", ".rtf"},
        {"/home/u/archive.tar.gz", "/home/u/", "archive.tar.gz", "archive.tar", ".gz"},
        {"notes", "", "notes", "notes", ""},
        {"/home/u/.profile", "/home/u/", ".profile", ".profile", ""},
        {"/a.b/c", "/a.b/", "c", "c", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractBaseName(c.path), c.base) << c.path;
        EXPECT_EQ(ExtractExtension(c.path), c.ext) << c.path;
    }
}

TEST(Paths, FoldersKeepTheirCase) {
    EXPECT_TRUE(IsInFolder("/data/Letters/a.rtf", "/data/Letters/"));
    EXPECT_TRUE(IsInFolder("/data/Letters/a.rtf", "/data/Letters"));
    EXPECT_FALSE(IsInFolder("/data/Letters/a.rtf", "/data/letters/"));
    // Only direct children count; a file in a subfolder is not in the folder.
    EXPECT_FALSE(IsInFolder("/data/Letters/x/a.rtf", "/data/Letters/"));
    EXPECT_FALSE(IsInFolder("a.rtf", ""));
}

TEST(Paths, CurrentFolderStack) {
    std::string start = CurrentFolder();
    ASSERT_EQ(start.back(), '/');
    PushCurrentFolder();
    ASSERT_TRUE(SetCurrentFolder("/"));
    EXPECT_EQ(CurrentFolder(), "/");
    EXPECT_TRUE(IsInCurrentFolder("/etc"));
    PopCurrentFolder();
    EXPECT_EQ(CurrentFolder(), start);
    // The single push was already popped, so the stack is empty and another pop throws.
    EXPECT_THROW(PopCurrentFolder(), EGeneralError);
    EXPECT_FALSE(SetCurrentFolder("/no/such/folder/here"));
}

TEST(Paths, ADeletedCurrentFolderIsNoFolder) {
    std::filesystem::path doomed = std::filesystem::temp_directory_path() / ("paths_test_" + std::to_string(getpid()));
    std::filesystem::create_directory(doomed);
    PushCurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(doomed.string()));
    // Linux lets a process remove its own current folder; from then on the system has no path to
    // report for it.
    std::filesystem::remove(doomed);
    EXPECT_EQ(CurrentFolder(), "");
    EXPECT_FALSE(IsInCurrentFolder(doomed.string() + "/a.rtf"));
    PopCurrentFolder();
    EXPECT_NE(CurrentFolder(), "");
}

TEST(Paths, SameTextAnsiUpperCasesWindows1252) {
    EXPECT_TRUE(SameTextAnsi("Letter", "LETTER"));
    EXPECT_TRUE(SameTextAnsi("\xE9t\xE9", "\xC9T\xC9"));  // été
    // These pairs do not lie 0x20 apart as é and É do: 0x9A to 0x8A is 0x10 and 0xFF to 0x9F is
    // 0x60, so they need a table or cases of their own.
    EXPECT_TRUE(SameTextAnsi("\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"));
    // The two signs do lie 0x20 apart, so plain subtraction over the whole range would make them
    // equal.
    EXPECT_FALSE(SameTextAnsi("\xF7", "\xD7"));  // division and multiplication signs
    EXPECT_FALSE(SameTextAnsi("\xDF", "SS"));
    EXPECT_FALSE(SameTextAnsi("abc", "abcd"));
}

TEST(Paths, ShellLinksAndAmpersands) {
    EXPECT_TRUE(IsShellLink("/x/Report.LNK"));
    EXPECT_TRUE(IsShellLink("/x/report.lnk"));
    EXPECT_FALSE(IsShellLink("/x/lnk"));
    // The link is not followed; its own path comes back unchanged.
    EXPECT_EQ(ResolveShellLink("/x/report.lnk"), "/x/report.lnk");
    EXPECT_EQ(DoubleAmpersands("Tom & Jerry && co"), "Tom && Jerry &&&& co");
}

namespace {
// One width unit per character.
int CharCount(const std::string& text) { return static_cast<int>(text.size()); }

class ShortenPath : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        // Copied into a string at once, because the setenv call below may invalidate the pointer
        // from getenv.
        SavedHome = home ? home : "";
        setenv("HOME", "/home/ann", 1);
        PushCurrentFolder();
        SetCurrentFolder("/");
    }
    void TearDown() override {
        PopCurrentFolder();
        setenv("HOME", SavedHome.c_str(), 1);
    }
    std::string SavedHome;
};
}  // namespace

TEST_F(ShortenPath, Cases) {
    struct Case { const char* path; int width; bool fullPaths; const char* shown; };
    // The path is tried whole first: 36 characters fit in 100, so even the home folder stays
    // written out. At 30 the "~" form with 28 fits. At 25 folders are dropped from the middle,
    // which leaves 24. At 10 the shortest form has 16 and is shown although it is too wide.
    const Case cases[] = {
        {"/home/ann/Data/Private/Letters/a.rtf", 100, false, "/home/ann/Data/Private/Letters/a.rtf"},
        {"/home/ann/Data/Private/Letters/a.rtf", 30, false, "~/Data/Private/Letters/a.rtf"},
        {"/home/ann/Data/Private/Letters/a.rtf", 25, false, "~/Data/.../Letters/a.rtf"},
        {"/home/ann/Data/Private/Letters/a.rtf", 10, false, "~/Data/.../a.rtf"},
        {"/srv/Data/Private/Letters/a.rtf", 25, false, "/srv/.../Letters/a.rtf"},
        {"/srv/Data/Private/Letters/a.rtf", 18, false, "/srv/.../a.rtf"},
        {"/srv/a.rtf", 3, false, "/srv/a.rtf"},       // one folder: nothing to remove
        {"/home/annex/a/b/c.rtf", 12, false, "/home/.../c.rtf"},  // not the home folder
        {"/etc", 1, false, "etc"},                    // in the current folder
        {"/etc", 1, true, "/etc"},
        {"relative/x/y/z.rtf", 3, true, "relative/x/y/z.rtf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPathForDisplay(c.path, CharCount, c.width, c.fullPaths), c.shown) << c.path << " " << c.width;
}
