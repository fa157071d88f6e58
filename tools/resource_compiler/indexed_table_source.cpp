/*
 * Packs lines of a key and a text into one block: a count, the keys, one locator per key, then the
 * texts end to end. ReadEntries checks and converts the lines first, because the offsets depend on
 * the number of entries.
 */
#include "compiler.h"

namespace {

// The length takes the low byte of a locator and the offset the upper 24 bits, which sets both
// limits.
constexpr std::size_t kMaxTextLength = 255;
constexpr std::size_t kMaxOffset = 0xFFFFFF;

struct TIndexedEntry {
    std::int32_t Key;
    std::string Text;
};

std::vector<TIndexedEntry> ReadEntries(const TSourceFile& file) {
    std::vector<TIndexedEntry> entries;
    for (const TSourceLine& line : file.Lines) {
        if (IsCommentOrBlank(line.Text)) continue;
        const auto [key, rest] = SplitKeyedLine(file, line);
        // An equal key is refused too, so each key has one text.
        if (!entries.empty() && key <= entries.back().Key)
            Refuse(file, line.Number, "key " + std::to_string(key) + " does not ascend (after " +
                                          std::to_string(entries.back().Key) + ")");
        std::string text = ToWindows1252(file, line.Number, rest);
        if (text.size() > kMaxTextLength)
            Refuse(file, line.Number, "text of " + std::to_string(key) + " is longer than " +
                                          std::to_string(kMaxTextLength) + " bytes");
        entries.push_back({key, std::move(text)});
    }
    return entries;
}

}  // namespace

TBytes CompileIndexedTable(const TSourceFile& file) {
    const std::vector<TIndexedEntry> entries = ReadEntries(file);
    TBytes out;
    AppendInt32(out, static_cast<std::int32_t>(entries.size()));
    for (const TIndexedEntry& entry : entries) AppendInt32(out, entry.Key);
    // Texts start after the count and two 4-byte arrays. With two entries that is 4 + 16 = 20, so
    // a first text of 5 bytes gets the locator 5 | 20 << 8 = 0x1405 and the second starts at 25.
    std::size_t offset = 4 + 8 * entries.size();
    for (const TIndexedEntry& entry : entries) {
        if (offset > kMaxOffset) throw ESourceError(file.Name + ": table too large for 24-bit offsets");
        AppendUInt32(out, static_cast<std::uint32_t>(entry.Text.size() | (offset << 8)));
        offset += entry.Text.size();
    }
    for (const TIndexedEntry& entry : entries) out.insert(out.end(), entry.Text.begin(), entry.Text.end());
    return out;
}
