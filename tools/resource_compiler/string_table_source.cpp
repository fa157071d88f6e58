/*
 * Merges string files into one table sorted by id, each record holding a two-byte id, the
 * Windows-1252 text and a closing zero. AddFile checks and converts one file's lines into a map
 * shared by all files. CompileStringTable writes the map out only after the last file, so the
 * order of files does not change the table.
 */
#include "compiler.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kMaxTextLength = 299;

struct TEntry {
    std::string Text;
    // Points into the caller's vector, which must outlive the map; used to name the first
    // definition of a duplicate.
    const TSourceFile* File;
    int Line;
};

void AddFile(const TSourceFile& file, std::map<std::int32_t, TEntry>& entries) {
    // One below the lowest valid id, so 0 may come first.
    std::int32_t previous = -1;
    for (const TSourceLine& line : file.Lines) {
        if (IsCommentOrBlank(line.Text)) continue;
        const auto [id, rest] = SplitKeyedLine(file, line);
        if (id < 0 || id > 0xFFFF) Refuse(file, line.Number, "string id " + std::to_string(id) + " is not 16-bit");
        if (id <= previous)
            Refuse(file, line.Number, "string id " + std::to_string(id) + " does not ascend (after " +
                                          std::to_string(previous) + ")");
        previous = id;
        std::string text = ToWindows1252(file, line.Number, rest);
        if (text.size() > kMaxTextLength)
            Refuse(file, line.Number, "string " + std::to_string(id) + " has " + std::to_string(text.size()) +
                                          " characters, more than " + std::to_string(kMaxTextLength));
        // Zero ends a record, so one inside the text would cut it short.
        if (text.find('\0') != std::string::npos) Refuse(file, line.Number, "string holds a NUL character");
        // Ids ascend within a file, so a clash here comes from an earlier file.
        const auto [at, added] = entries.try_emplace(id, TEntry{std::move(text), &file, line.Number});
        if (!added)
            Refuse(file, line.Number, "string id " + std::to_string(id) + " is already defined in " +
                                          at->second.File->Name + ":" + std::to_string(at->second.Line));
    }
}

}  // namespace

TBytes CompileStringTable(const std::vector<TSourceFile>& files) {
    std::map<std::int32_t, TEntry> entries;
    for (const TSourceFile& file : files) AddFile(file, entries);
    TBytes out;
    for (const auto& [id, entry] : entries) {
        // Low byte first: id 258 with "Hi" gives 02 01 48 69 00.
        out.push_back(static_cast<std::uint8_t>(id));
        out.push_back(static_cast<std::uint8_t>(id >> 8));
        out.insert(out.end(), entry.Text.begin(), entry.Text.end());
        out.push_back(0);
    }
    return out;
}
