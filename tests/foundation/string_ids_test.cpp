// Every string id the code asks for must exist in the built table: ids written
// as literals in GetStr(...) and FmtStr(...) calls, and the named ids of
// foundation/string_ids.h, which is where code keeps the ids it passes around.
#include "foundation/string_table.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CollectIds(const std::string& text, const std::regex& pattern, std::set<int>& ids) {
    for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern); m != std::sregex_iterator(); ++m)
        ids.insert(std::stoi((*m)[1].str()));
}

std::set<int> IdsUsedByCode() {
    static const std::regex literalUse(R"(\b(?:GetStr|FmtStr)\(\s*(\d+)\b)");
    static const std::regex namedId(R"(inline\s+constexpr\s+int\s+kStr\w+\s*=\s*(\d+)\s*;)");
    std::set<int> ids;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOLVANTA_SOURCE_DIR "/src")) {
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        CollectIds(ReadFile(entry.path()), literalUse, ids);
    }
    CollectIds(ReadFile(SOLVANTA_SOURCE_DIR "/src/foundation/string_ids.h"), namedId, ids);
    return ids;
}

}  // namespace

TEST(StringIds, EveryIdTheCodeUsesIsInTheTable) {
    const std::set<int> ids = IdsUsedByCode();
    EXPECT_TRUE(ids.count(100) && ids.count(200) && ids.count(430)) << "the scan found too little";
    const TAnsiStrResManager table(std::vector<std::string>{"StrMsg"});
    for (int id : ids) EXPECT_NO_THROW((void)table.GetResStringByID(id)) << "string " << id << " is missing";
}
