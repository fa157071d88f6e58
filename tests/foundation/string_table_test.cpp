/*
 * Builds small string tables byte by byte and checks how they are scanned, merged, searched and
 * put in place of the program's own. Entry and Join make the raw data, and Describe flattens the
 * parsed result into one string, so that a whole table is compared at once. The last two tests
 * work on the table behind GetStr, which the whole process shares, and therefore call
 * ReleaseStringTable to get back to the program's table.
 */
#include "foundation/string_table.h"

#include "foundation/errors.h"
#include "foundation/string_ids.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Lays out one entry as the scanner expects it: the id in two bytes, low byte first, then the text
// and a zero byte. Id 50040 is 0xC378 and is stored as 78 C3.
TBytes Entry(int id, std::string_view text) {
    TBytes bytes{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
    return bytes;
}

TBytes Join(std::initializer_list<TBytes> parts) {
    TBytes all;
    for (const TBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string Describe(const std::vector<TResString>& strings) {
    std::string text;
    for (const TResString& s : strings) text += std::to_string(s.Id) + "=" + s.Text + ";";
    return text;
}

}  // namespace

// The cases fix how a damaged end is read. An id followed by at least one byte but no closing zero
// yields an entry with empty text, while one or two bytes left over yield no entry.
struct ScanCase { const char* name; TBytes data; const char* entries; };

TEST(StringTable, ScanStopsAtTheEndOfTheTable) {
    const ScanCase cases[] = {
        {"two entries", Join({Entry(100, "One"), Entry(50040, "Two")}), "100=One;50040=Two;"},
        {"empty text", Entry(7, ""), "7=;"},
        {"empty table", {}, ""},
        {"unterminated last entry", Join({Entry(1, "a"), TBytes{2, 0, 'x', 'y'}}), "1=a;2=;"},
        {"unterminated id only", TBytes{2, 0, 'x'}, "2=;"},
        {"two stray bytes", Join({Entry(1, "a"), TBytes{5, 0}}), "1=a;"},
        {"one stray byte", Join({Entry(1, "a"), TBytes{5}}), "1=a;"},
        {"Windows-1252 bytes kept", Entry(3, "\x80\xE9"), "3=\x80\xE9;"},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(Describe(ScanStringTable(c.data)), c.entries) << c.name;
}

TEST(StringTable, TablesAreMergedAndSortedById) {
    const TBytes first = Join({Entry(300, "c"), Entry(100, "a")});
    const TBytes second = Join({Entry(200, "b"), Entry(100, "again")});
    const TAnsiStrResManager manager(std::vector<std::span<const std::uint8_t>>{first, second});
    // Entries with the same id keep the order in which their tables were given, so "a" from first
    // precedes "again" from second.
    EXPECT_EQ(Describe(manager.Strings()), "100=a;100=again;200=b;300=c;");
    // Both entries of a shared id stay; the lookup finds one of them.
    const std::string found = manager.GetResStringByID(100);
    EXPECT_TRUE(found == "a" || found == "again") << found;
    EXPECT_EQ(manager.GetResStringByID(300), "c");
}

TEST(StringTable, MissingIdAndMissingTableAreReported) {
    const TBytes table = Entry(100, "a");
    const TAnsiStrResManager manager(std::vector<std::span<const std::uint8_t>>{table});
    // Caught by hand instead of with EXPECT_THROW because the message is checked too; FAIL is
    // reached when nothing is thrown.
    try {
        (void)manager.GetResStringByID(101);
        FAIL();
    } catch (const EGeneralError& e) {
        EXPECT_STREQ(e.what(),
                     "Resource string with ID = 101 absents in ANSI string tables - TAnsiStrResManager.GetResStringByID");
    }
    try {
        TAnsiStrResManager missing(std::vector<std::string>{"NoSuchTable"});
        FAIL();
    } catch (const EGeneralError& e) {
        EXPECT_STREQ(e.what(), "Cannot load ANSI string table NoSuchTable - TAnsiStrResManager.Create.LoadStringTable");
    }
}

TEST(StringTable, GetStrInstallsTheProgramTableOnFirstUse) {
    // Makes the next GetStr a first use, whichever tests ran before in this process.
    ReleaseStringTable();
    EXPECT_EQ(GetStr(kStrApplicationTitle), "Solvanta 1.0");
    // The line break marker is turned into CR LF only when a message is shown.
    EXPECT_EQ(GetStr(kStrExceptionReport), "Exception:||%s");
    EXPECT_EQ(FmtStr(kStrExceptionReport, "boom"), "Exception:||boom");
}

TEST(StringTable, InstalledTableReplacesTheProgramTable) {
    const TBytes table = Entry(100, "Test title");
    InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::span<const std::uint8_t>>{table}));
    EXPECT_EQ(GetStr(100), "Test title");
    // The installed table is no overlay: id 200 exists in the program's table but is not looked up
    // there.
    EXPECT_THROW(GetStr(200), EGeneralError);
    ReleaseStringTable();
    EXPECT_EQ(GetStr(200), "Out Of Memory");
}
