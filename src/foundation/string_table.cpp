/*
 * Turns packed resource bytes into a list of ids and texts and answers lookups by id from one
 * process-wide table. Both constructors append the entries of the given tables first and sort once
 * at the end, because the lookup is a binary search that relies on that order. GetStr,
 * InstallStringTable and ReleaseStringTable share the table under one mutex, and GetStr builds the
 * default table when none is installed.
 */
#include "foundation/string_table.h"

#include "foundation/errors.h"
#include "foundation/resources.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* kStringTableType = "ANSISTRINGTABLE";
constexpr const char* kDefaultTable = "StrMsg";

std::mutex gTableMutex;
std::unique_ptr<TAnsiStrResManager> gTable;

}  // namespace

std::vector<TResString> ScanStringTable(std::span<const std::uint8_t> data) {
    std::vector<TResString> strings;
    std::size_t position = 0;
    // Fewer than 3 bytes cannot hold an id and a terminator: a truncated table
    // ends there instead of being read past its end.
    while (data.size() - position >= 3) {
        // The id is unsigned with its low byte first: bytes 0x2C 0x01 give 0x2C + (0x01 << 8) =
        // 300.
        const std::int32_t id = data[position] | (data[position + 1] << 8);
        const std::uint8_t* text = data.data() + position + 2;
        const std::size_t rest = data.size() - position - 2;
        const auto* terminator = static_cast<const std::uint8_t*>(std::memchr(text, 0, rest));
        if (!terminator) {
            // An entry without its terminator is kept empty and ends the table.
            strings.push_back({id, {}});
            break;
        }
        const auto length = static_cast<std::size_t>(terminator - text);
        strings.push_back({id, std::string(reinterpret_cast<const char*>(text), length)});
        // Skips two id bytes, the text and its terminator: a text of length 3 advances by 6. An
        // empty text still advances by 3, so the loop cannot stall, and position never passes
        // data.size(), which keeps the unsigned subtraction above from wrapping.
        position += length + 3;
    }
    return strings;
}

TAnsiStrResManager::TAnsiStrResManager(const std::vector<std::string>& tableNames) {
    for (const std::string& name : tableNames) {
        const std::span<const std::uint8_t> data = LoadResourceData(name, kStringTableType);
        if (data.empty())
            throw EGeneralError("Cannot load ANSI string table " + name +
                                " - TAnsiStrResManager.Create.LoadStringTable");
        LoadStringTable(data);
    }
    SortStrings();
}

TAnsiStrResManager::TAnsiStrResManager(const std::vector<std::span<const std::uint8_t>>& tables) {
    for (const auto& data : tables) LoadStringTable(data);
    SortStrings();
}

void TAnsiStrResManager::LoadStringTable(std::span<const std::uint8_t> data) {
    std::vector<TResString> strings = ScanStringTable(data);
    Strings_.insert(Strings_.end(), std::make_move_iterator(strings.begin()), std::make_move_iterator(strings.end()));
}

void TAnsiStrResManager::SortStrings() {
    // Stability settles duplicates: equal ids stay in load order and the lookup takes the first,
    // so an earlier table wins over a later one.
    std::stable_sort(Strings_.begin(), Strings_.end(),
                     [](const TResString& a, const TResString& b) { return a.Id < b.Id; });
}

std::string TAnsiStrResManager::GetResStringByID(int id) const {
    const auto found = std::lower_bound(Strings_.begin(), Strings_.end(), id,
                                        [](const TResString& s, int wanted) { return s.Id < wanted; });
    // lower_bound may stop at a larger id: with ids 10 and 20, asking for 15 lands on 20.
    if (found == Strings_.end() || found->Id != id)
        throw EGeneralError("Resource string with ID = " + std::to_string(id) +
                            " absents in ANSI string tables - TAnsiStrResManager.GetResStringByID");
    return found->Text;
}

void InstallStringTable(std::unique_ptr<TAnsiStrResManager> manager) {
    const std::lock_guard lock(gTableMutex);
    gTable = std::move(manager);
}

void ReleaseStringTable() {
    const std::lock_guard lock(gTableMutex);
    gTable.reset();
}

std::string GetStr(int id) {
    const std::lock_guard lock(gTableMutex);
    // Loading under the lock keeps two first callers from both building the table. If loading
    // throws, gTable stays empty and the next call tries again.
    if (!gTable) gTable = std::make_unique<TAnsiStrResManager>(std::vector<std::string>{kDefaultTable});
    return gTable->GetResStringByID(id);
}
