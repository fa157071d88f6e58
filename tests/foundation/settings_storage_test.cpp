/*
 * Tests how settings are stored: TCarefullRegistry and TCarefullIniFile, which read and write
 * sections of named values in text files, and the functions that replace a file in one step. Each
 * test works in a folder of its own, which the fixture creates and removes. Some tests change
 * state of the whole process, such as XDG_CONFIG_HOME, the file size limit or the umask, and put
 * the old value back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/atomic_file.h"
#include "foundation/careful_ini_file.h"
#include "foundation/careful_registry.h"

namespace fs = std::filesystem;

namespace {
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time apart.
        Dir = fs::temp_directory_path() / ("solvanta-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left a folder of the same name, since process ids are
        // used again.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Path(const char* name) const { return (Dir / name).string(); }
    // The temporary stream is destroyed at the end of the statement, so the text is in the file
    // when Write returns.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path) {
        std::string text;
        ReadWholeFile(path, text);
        return text;
    }
    fs::path Dir;
};

constexpr const char* kGeneral = "\\Software\\Kestova\\Solvanta.1_x\\General";
}  // namespace

// A null stored means that the file has no such value.
struct ReadIntegerCase { const char* stored; std::int32_t min, max, def, expected; };
// Numbers outside the range move to its nearest end: 9 in 0 to 6 gives 6. Text that is not a
// number from start to end, or one too large for 32 bits, gives the default. The last row has a
// default outside the range, where the two readers differ: 42 from the registry, 6 from the ini
// file.
constexpr ReadIntegerCase kReadInteger[] = {
    {"9", 0, 6, 0, 6},      {"-3", 0, 6, 0, 0},    {nullptr, 0, 6, 0, 0},     {"abc", 1, 99, 1, 1},
    {"12abc", 1, 99, 1, 1}, {"+5", 0, 9, 1, 5},    {"99999999999", 0, 9, 3, 3}, {"", 0, 9, 4, 4},
    {nullptr, 0, 6, 42, 42},
};

TEST_F(SettingsFolder, CarefulReadersClampAndFallBack) {
    for (const auto& c : kReadInteger) {
        std::string file = Path("values.ini");
        Write(file, std::string("[") + kGeneral + "]\n" + (c.stored ? std::string("X=") + c.stored + "\n" : ""));
        TCarefullRegistry registry(file);
        registry.OpenSection(kGeneral);
        TCarefullIniFile ini(file, false);
        ini.OpenSection(kGeneral);
        const char* stored = c.stored ? c.stored : "(none)";
        // Stored as "X" and read as "x": names are found regardless of case.
        EXPECT_EQ(registry.ReadInteger("x", c.min, c.max, c.def), c.expected) << stored;
        // The ini reader clamps its default too; the registry's default is returned as given.
        EXPECT_EQ(ini.ReadInteger("x", c.min, c.max, c.def), ClampSetting(c.expected, c.min, c.max)) << stored;
    }
}

TEST_F(SettingsFolder, BoolsAndStringsOfTheWrongKindYieldTheDefault) {
    std::string file = Path("values.ini");
    Write(file, std::string("[") + kGeneral + "]\nTwo=2\nWord=yes\nName=Letter\n");
    TCarefullRegistry registry(file);
    registry.OpenSection(kGeneral);
    // Any default would hide a failed read if it were equal to the stored value, so false is
    // passed here; the stored 2 counts as true.
    EXPECT_TRUE(registry.ReadBool("two", false));
    EXPECT_FALSE(registry.ReadBool("word", false));
    EXPECT_EQ(registry.ReadString("NAME", "-"), "Letter");
    EXPECT_EQ(registry.ReadString("missing", "-"), "-");
}

TEST_F(SettingsFolder, ExportSeparatesSectionsByOneEmptyLine) {
    std::string file = Path("export.ini");
    {
        TCarefullIniFile ini(file, true);
        ini.OpenSection("\\A");
        ini.WriteInteger("Count", 2);
        ini.OpenSection("\\B");
        ini.WriteBool("On", true);
        ASSERT_TRUE(ini.Close().Ok);
    }
    EXPECT_EQ(Read(file), "[\\A]\nCount=2\n\n[\\B]\nOn=1\n");
}

TEST_F(SettingsFolder, AwkwardNamesAndValuesReadBackIntact) {
    // Names and values that clash with the file format: brackets, equals signs, semicolons, line
    // breaks, outer spaces and an empty value. Written as they are, they would be read as a
    // section, a comment or a second line.
    const std::pair<const char*, const char*> kAwkward[] = {
        {"[", "two\nlines"}, {"\\", "back\\slash"}, {"a=b", "=x"}, {";", "\r\n"}, {"]", ""}, {"^", " padded "},
    };
    std::string file = Path("awkward.ini");
    {
        TCarefullRegistry registry(file);
        registry.OpenSection(kGeneral);
        for (auto [name, value] : kAwkward) registry.WriteString(name, value);
        ASSERT_TRUE(registry.Save().Ok);
    }
    // A new object has to read the file, so the values cannot come from memory.
    TCarefullRegistry registry(file);
    registry.OpenSection(kGeneral);
    for (auto [name, value] : kAwkward) EXPECT_EQ(registry.ReadString(name, "?"), value) << name;
}

TEST_F(SettingsFolder, SaveKeepsValuesWrittenByOthersMeanwhile) {
    std::string file = Path("shared.ini");
    Write(file, std::string("[") + kGeneral + "]\nOld=1\n");
    TCarefullRegistry mine(file);
    mine.OpenSection(kGeneral);
    // This change is pending while the other object saves its own to the same file.
    mine.WriteInteger("Mine", 7);
    {
        TCarefullRegistry other(file);
        other.OpenSection("\\Other");
        other.WriteString("Theirs", "x");
        ASSERT_TRUE(other.Save().Ok);
    }
    // Save has to add its changes to what the file holds now; writing back the state read at the
    // start would lose the section "\Other".
    ASSERT_TRUE(mine.Save().Ok);
    TCarefullRegistry check(file);
    check.OpenSection(kGeneral);
    EXPECT_EQ(check.ReadInteger("Old", 0, 9, 0), 1);
    EXPECT_EQ(check.ReadInteger("Mine", 0, 9, 0), 7);
    check.OpenSection("\\other");
    EXPECT_EQ(check.ReadString("theirs", ""), "x");
}

TEST_F(SettingsFolder, DefaultFileLivesUnderTheConfigFolder) {
    // Copied into a string, because setenv may invalidate the pointer from getenv.
    std::string old = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::setenv("XDG_CONFIG_HOME", Dir.c_str(), 1);
    EXPECT_EQ(TCarefullRegistry::DefaultFileName(), (Dir / "Kestova/Solvanta.1_x.ini").string());
    // Built without a file name, it uses the default, so the variable has to be set before.
    TCarefullRegistry registry;
    registry.OpenSection(kGeneral);
    registry.WriteInteger("Zoom", 100);
    // The subfolder does not exist yet, so Save has to create it.
    EXPECT_TRUE(registry.Save().Ok);
    EXPECT_TRUE(fs::exists(Dir / "Kestova/Solvanta.1_x.ini"));
    if (old.empty()) ::unsetenv("XDG_CONFIG_HOME");
    else ::setenv("XDG_CONFIG_HOME", old.c_str(), 1);
}

TEST_F(SettingsFolder, FailedReplaceLeavesTheOldFileAndNoTemporary) {
    std::string file = Path("big.ini");
    Write(file, "old contents\n");
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // With 4 bytes allowed, writing 100 fails. SIGXFSZ must be ignored, because by default it ends
    // the process; ignored, it lets the write return an error. Only the soft limit is lowered, so
    // it can be raised again.
    small.rlim_cur = 4;
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    TAtomicWriteResult result = WriteFileAtomically(file, std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Checked only after the limit is back, because test output written to a file would be limited
    // too.
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Error.empty());
    EXPECT_EQ(Read(file), "old contents\n");
    // One entry in the folder means that just the old file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsFolder, ReplacingKeepsTheFileMode) {
    std::string file = Path("mode.ini");
    Write(file, "x");
    ::chmod(file.c_str(), 0640);
    // Replacing puts a new file in the place of the old, so the mode 0640 has to be carried over.
    ASSERT_TRUE(WriteFileAtomically(file, "y").Ok);
    struct stat st {};
    ::stat(file.c_str(), &st);
    // The mask removes the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SettingsFolder, ANewFileGetsTheModeTheUmaskGives) {
    // With this umask a new file gets 0666 without 022, which is 0644. A temporary made by mkstemp
    // starts with 0600 and would keep that if the mode were not set.
    const mode_t old = ::umask(022);
    std::string file = Path("new.txt");
    ASSERT_TRUE(WriteFileAtomically(file, "x").Ok);
    // The callback writes to the temporary path it is given, and that file then takes the final
    // name.
    ASSERT_TRUE(ReplaceFileByWriting(Path("new2.txt"), [](const std::string& tmp) { std::ofstream(tmp) << "y"; }).Ok);
    ::umask(old);
    for (const char* name : {"new.txt", "new2.txt"}) {
        struct stat st {};
        ::stat(Path(name).c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
    }
}
