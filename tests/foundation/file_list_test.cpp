/*
 * Tests a most-recent-first list of file or folder names: how it grows, is cut to a limit, is
 * saved and loaded, and loses names that no longer fit what is on disk. Storage is a pair of maps
 * in memory, so saved keys can be read directly and odd contents set up by hand. The last test
 * works on real files in a temporary folder, which it creates first and removes at the end.
 */
#include "foundation/file_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/paths.h"

namespace {
class TMemoryStorage : public TFileListStorage {
public:
    // A stored number is clamped to min and max on reading, but a missing name returns
    // defaultValue unclamped.
    std::int32_t ReadInteger(const std::string& name, std::int32_t min, std::int32_t max, std::int32_t defaultValue) override {
        auto found = Integers.find(name);
        return found == Integers.end() ? defaultValue : std::clamp(found->second, min, max);
    }
    std::string ReadString(const std::string& name, const std::string& defaultValue) override {
        auto found = Strings.find(name);
        return found == Strings.end() ? defaultValue : found->second;
    }
    void WriteInteger(const std::string& name, std::int32_t value) override { Integers[name] = value; }
    void WriteString(const std::string& name, const std::string& value) override { Strings[name] = value; }

    std::map<std::string, std::int32_t> Integers;
    std::map<std::string, std::string> Strings;
};

// The limit is passed with each Add rather than set once on the list.
std::vector<std::string> Added(std::int32_t docsToKeep, std::initializer_list<const char*> names) {
    TFileList list(false);
    for (const char* name : names) list.Add(name, docsToKeep);
    return list.Names;
}
}  // namespace

TEST(FileList, AddKeepsTheMostRecentFirst) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Added(0, {"/a", "/b"}), Names{});
    EXPECT_EQ(Added(3, {"/a", "/b", "/c", "/d"}), (Names{"/d", "/c", "/b"}));
    // Adding a name already present moves it to the front instead of storing it twice: /c, /b, /a
    // becomes /a, /c, /b.
    EXPECT_EQ(Added(3, {"/a", "/b", "/c", "/a"}), (Names{"/a", "/c", "/b"}));
    EXPECT_EQ(Added(1, {"/a", "/b"}), Names{"/b"});
    // Case matters in POSIX paths.
    EXPECT_EQ(Added(5, {"/a", "/A"}), (Names{"/A", "/a"}));
}

TEST(FileList, TrimDropsTheOldest) {
    TFileList list(false);
    list.Names = {"/1", "/2", "/3"};
    // A limit above the size must leave the list as it is.
    list.Trim(5);
    EXPECT_EQ(list.Names.size(), 3u);
    list.Trim(1);
    EXPECT_EQ(list.Names, std::vector<std::string>{"/1"});
    list.Trim(0);
    EXPECT_TRUE(list.Names.empty());
}

TEST(FileList, SavedLettersContinuePastZ) {
    TFileList list(true);
    // 30 names go past the 26 letters. Keys are single characters counted up from A, so index 26
    // gives character 65 + 26 = 91, which is [, and index 29 gives ^.
    for (int i = 0; i < 30; ++i) list.Names.push_back("/f" + std::to_string(i));
    TMemoryStorage storage;
    list.Save(storage);
    EXPECT_EQ(storage.Integers["Count"], 30);
    EXPECT_EQ(storage.Strings["A"], "/f0");
    EXPECT_EQ(storage.Strings["Z"], "/f25");
    EXPECT_EQ(storage.Strings["["], "/f26");
    EXPECT_EQ(storage.Strings["\\"], "/f27");
    EXPECT_EQ(storage.Strings["]"], "/f28");
    EXPECT_EQ(storage.Strings["^"], "/f29");

    TFileList loaded(true);
    loaded.Load(storage);
    EXPECT_EQ(loaded.Names, list.Names);
}

TEST(FileList, LoadSkipsEmptyValuesAndClampsTheCount) {
    TMemoryStorage storage;
    // The count promises more entries than are stored. B is empty and C is missing, so /y under D
    // is found only if loading passes over both instead of stopping at the gap.
    storage.Integers["Count"] = 99;
    storage.Strings = {{"A", "/x"}, {"B", ""}, {"D", "/y"}};
    TFileList list(false);
    list.Load(storage);
    EXPECT_EQ(list.Names, (std::vector<std::string>{"/x", "/y"}));
}

TEST(FileList, RemoveObsoleteChecksFilesAndFolders) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap in time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("file_list_test_" + std::to_string(getpid()));
    fs::create_directories(root / "kept");
    std::ofstream(root / "present.txt") << "x";
    std::string before = CurrentFolder();

    TFileList files(false);
    // The folder kept exists but must leave a list of files, just as present.txt must leave the
    // list of folders below: the kind has to match, not just the name.
    files.Names = {(root / "present.txt").string(), (root / "missing.txt").string(), (root / "kept").string()};
    files.RemoveObsolete();
    EXPECT_EQ(files.Names, std::vector<std::string>{(root / "present.txt").string()});

    TFileList folders(true);
    folders.Names = {(root / "kept").string(), (root / "gone").string(), (root / "present.txt").string()};
    folders.RemoveObsolete();
    EXPECT_EQ(folders.Names, std::vector<std::string>{(root / "kept").string()});
    // The check must not leave the process in another working folder, since relative paths depend
    // on it.
    EXPECT_EQ(CurrentFolder(), before);
    fs::remove_all(root);
}
