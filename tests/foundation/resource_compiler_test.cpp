/*
 * Tests the resource compiler in two ways: by running the built program on fixture folders, and by
 * calling its Compile functions on source text held in the test. The first way checks exit status
 * and messages, the second compares the produced bytes as hex text. Numbers in that output are
 * stored with the lowest byte first.
 */
#include "compiler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

// Status is the exit code, or -1 when the program could not be started or did not exit normally.
struct TRun { int Status; std::string Output; };

TRun RunCompiler(const std::string& fixture) {
    // The single quotes keep paths with spaces together. 2>&1 is needed because popen reads
    // standard output only, and messages on standard error would be missed.
    const std::string command = std::string("'") + SOLVANTA_BINARY_DIR "/buildtools/resource_compiler' '" +
                                SOLVANTA_SOURCE_DIR "/tests/foundation/fixtures/resource_compiler/" + fixture + "' '" +
                                testing::TempDir() + "resource_compiler_test.cpp' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    TRun run{0, {}};
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.Output += buffer.data();
    // pclose returns a wait status, not the exit code, so it has to be unpacked first.
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Hex(const TBytes& bytes) {
    std::string text;
    // Two digits, the space and the terminating zero fill exactly four bytes.
    char byte[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(byte, sizeof byte, "%02x ", b);
        text += byte;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

TBytes Compile(TBytes (*compile)(const TSourceFile&), std::string_view source) {
    return compile(SourceFromText("test", source));
}

// Needs at least four bytes. The top byte is widened to unsigned before the shift, because as an
// int a value from 0x80 up would run into the sign bit.
std::uint32_t FirstWord(const TBytes& bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

struct RefusalCase { const char* fixture; const char* message; };

TEST(ResourceCompiler, RefusesFaultySourcesNamingFileAndLine) {
    // Each message is searched for anywhere in the output, so the path in front of it does not
    // matter. The literal is split before "d" because the compiler would otherwise read that
    // letter as part of the hex escape.
    const RefusalCase cases[] = {
        {"duplicate", "strings/b.txt:3: string id 200 is already defined in"},
        {"unsorted", "strings/a.txt:3: string id 200 does not ascend (after 300)"},
        {"too_long", "strings/a.txt:2: string 101 has 300 characters, more than 299"},
        {"unmappable", "strings/a.txt:2: \"\xC5\x81\xC3\xB3" "d\xC5\xBA\" holds U+0141"},
        {"latin1_only", "strings/a.txt:1: \"control \xC2\x80 here\" holds U+0080"},
        {"unsorted_hints", "tables/hints.tsv:3: key 20 does not ascend (after 30)"},
        {"long_caption", "menus/MAINMENU.menu:2: caption longer than 253 bytes"},
        {"bad_key", "tables/hotkeys.tsv:2: unknown key \"Ctrl+Hyper+N\""},
        {"duplicate_key", "tables/hotkeys.tsv:3: key \"Ctrl+Shift+N\" is already bound on line 2"},
        {"unknown_table", "tables/hint.tsv: not a known table"},
    };
    for (const RefusalCase& c : cases) {
        const TRun run = RunCompiler(c.fixture);
        EXPECT_EQ(run.Status, 1) << c.fixture;
        EXPECT_NE(run.Output.find(c.message), std::string::npos) << c.fixture << ": " << run.Output;
    }
    // Shows that the refusals above do not come from a program that refuses everything.
    const TRun valid = RunCompiler("valid");
    EXPECT_EQ(valid.Status, 0) << valid.Output;
}

TEST(ResourceCompiler, StringTableIsMergedAndConvertedToWindows1252) {
    const std::vector<TSourceFile> files = {SourceFromText("b", "# comment\n\n300\tCaf\xC3\xA9 \xE2\x82\xAC\n"),
                                            SourceFromText("a", "\xEF\xBB\xBF" "100\tA\tB||C\r\n")};
    // Each entry is a 16-bit id, the text and a zero byte, sorted by id across files: 100 is 64 00
    // and 300 is 2c 01. The byte order mark, comment, empty line and line ends are gone, while a
    // tab inside the text stays as 09.
    EXPECT_EQ(Hex(CompileStringTable(files)), "64 00 41 09 42 7c 7c 43 00 2c 01 43 61 66 e9 20 80 00");
}

TEST(ResourceCompiler, MenuNestingBecomesChildLists) {
    const TBytes menu = Compile(CompileMenu, "&File\n  &New\t101\n    -\n&Help\t-2\n");
    // An item is a length byte, the caption and a 32-bit id; fe opens a child list and ff closes
    // it. Going from the separator back to Help closes two lists, hence ff ff. The fe that starts
    // the id -2 is no mark, because its position makes it part of the number.
    EXPECT_EQ(Hex(menu),
              "05 26 46 69 6c 65 00 00 00 00 fe 04 26 4e 65 77 65 00 00 00 fe 01 2d 00 00 00 00 ff ff "
              "05 26 48 65 6c 70 fe ff ff ff");
    // Two spaces make one level. Refused are a first line with no parent, a skipped level, an odd
    // indent and an id that is no number.
    EXPECT_THROW(Compile(CompileMenu, "  &File\n"), ESourceError);
    EXPECT_THROW(Compile(CompileMenu, "&File\n    &New\n"), ESourceError);
    EXPECT_THROW(Compile(CompileMenu, "&File\n   &New\n"), ESourceError);
    EXPECT_THROW(Compile(CompileMenu, "&File\tx\n"), ESourceError);
}

TEST(ResourceCompiler, IndexedTableLocatesEachText) {
    // After the count come the keys, then one word per key with the length in the low byte and the
    // offset above it. Texts start at 4 + 8 * 3 = 28, or 1c; the empty second text takes no room,
    // so the third shares its offset 1e.
    EXPECT_EQ(Hex(Compile(CompileIndexedTable, "7\tab\n9\t\n12\txyz\n")),
              "03 00 00 00 07 00 00 00 09 00 00 00 0c 00 00 00 "
              "02 1c 00 00 00 1e 00 00 03 1e 00 00 61 62 78 79 7a");
    EXPECT_EQ(Hex(Compile(CompileIndexedTable, "")), "00 00 00 00");
    EXPECT_THROW(Compile(CompileIndexedTable, "7\ta\n7\tb\n"), ESourceError);
    // The length has one byte, so 255 characters is the limit.
    EXPECT_THROW(Compile(CompileIndexedTable, "7\t" + std::string(256, 'x') + "\n"), ESourceError);
    EXPECT_NO_THROW(Compile(CompileIndexedTable, "7\t" + std::string(255, 'x') + "\n"));
}

struct KeyCase { const char* key; std::uint32_t code; };

TEST(ResourceCompiler, HotKeyNamesBecomeKeyCodes) {
    // The low byte adds up Shift 1, Alt 2 and Ctrl 4, in whatever order they are named; the next
    // byte is the key and the third the second key of a chord. Ctrl+N is thus 0x4E04. In "Ctrl+,,
    // W" the first comma is the key and the second the separator.
    const KeyCase cases[] = {
        {"Ctrl+N", 4 | 0x4E << 8},
        {"Shift+Alt+K", 3 | 0x4B << 8},
        {"Alt+Ctrl+Shift+F12", 7 | 0x7B << 8},
        {"Ctrl+K, W", 4 | 0x4B << 8 | 0x57 << 16},
        {"Ctrl+,, W", 4 | 188 << 8 | 0x57 << 16},
        {"Ctrl+K, ,", 4 | 0x4B << 8 | 188 << 16},
        {"F1", 0x70 << 8},
        {"F24", 0x87 << 8},
        {"Shift+Del", 1 | 0x2E << 8},
        {"Ctrl+Num+", 4 | 0x6B << 8},
        {"Num7", 0x67 << 8},
        {"Ctrl+\\", 4 | 220 << 8},
        {"Ctrl+'", 4 | 222 << 8},
        {"Ctrl+`", 4 | 192 << 8},
        {"Ctrl+Backspace", 4 | 0x08 << 8},
        {"Ctrl+PgDn", 4 | 0x22 << 8},
        {"Ctrl+Shift+Enter", 5 | 0x0D << 8},
    };
    for (const KeyCase& c : cases) {
        const TBytes table = Compile(CompileHotKeyTable, std::string("5\t") + c.key + "\n");
        // One row takes four bytes of key and four of command; FirstWord below relies on having
        // them.
        ASSERT_EQ(table.size(), 8u) << c.key;
        EXPECT_EQ(FirstWord(table), c.code) << c.key;
    }
    for (const char* bad : {"Ctrl+", "F0", "F25", "Ctrl+Ctrl+N", "ctrl+N", "Ctrl+K,W", "Ctrl+K, Ctrl+W", "Num10"})
        EXPECT_THROW(Compile(CompileHotKeyTable, std::string("5\t") + bad + "\n"), ESourceError) << bad;
}

TEST(ResourceCompiler, HotKeyTableKeepsTableOrder) {
    // All key codes come first, then all command ids, both in source order. Equal ids may follow
    // each other, falling ones are refused.
    EXPECT_EQ(Hex(Compile(CompileHotKeyTable, "0\tCtrl+K\n100\tCtrl+N\n100\tIns\n")),
              "04 4b 00 00 04 4e 00 00 00 2d 00 00 00 00 00 00 64 00 00 00 64 00 00 00");
    EXPECT_THROW(Compile(CompileHotKeyTable, "100\tCtrl+N\n99\tCtrl+M\n"), ESourceError);
}

TEST(ResourceCompiler, ToolbarImagesAndTips) {
    EXPECT_EQ(Hex(Compile(CompileToolbarImages, "# images\n1\n1000000000\n")), "01 00 00 00 00 ca 9a 3b");
    EXPECT_THROW(Compile(CompileToolbarImages, "5\n5\n"), ESourceError);
    // Tips keep a "#" inside a line and drop empty lines. CR LF stands between tips but not after
    // the last.
    EXPECT_EQ(Hex(Compile(CompileTips, "A #1\n\nB\xE2\x82\xAC\n")), "41 20 23 31 0d 0a 42 80");
}
