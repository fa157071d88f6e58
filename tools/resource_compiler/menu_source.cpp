/*
 * Flattens an indented menu text into a byte stream in which nesting is shown by markers around
 * each child list. ParseMenuLine reduces a line to depth, caption and command id; CompileMenu
 * compares each depth with the one before to decide which markers go ahead of the item.
 */
#include "compiler.h"

namespace {

// Keeps the length byte below the two markers, so the first byte of an item cannot be taken for
// one.
constexpr int kMaxCaptionLength = 253;
constexpr std::uint8_t kChildrenBegin = 0xFE;
constexpr std::uint8_t kChildrenEnd = 0xFF;

struct TMenuLine {
    int Depth;
    std::string Caption;
    std::int32_t CommandId;
};

TMenuLine ParseMenuLine(const TSourceFile& file, const TSourceLine& line) {
    const std::string_view text = line.Text;
    const auto indent = text.find_first_not_of(' ');
    if (indent % 2 != 0) Refuse(file, line.Number, "indentation must be a multiple of 2 spaces");
    std::string_view item = text.substr(indent);
    std::int32_t id = 0;
    // The last tab splits off the id, so a caption may hold tabs itself. Without a tab the id
    // stays 0.
    if (const auto tab = item.rfind('\t'); tab != std::string_view::npos) {
        id = ParseInt32(file, line.Number, item.substr(tab + 1));
        item = item.substr(0, tab);
    }
    std::string caption = ToWindows1252(file, line.Number, item);
    if (caption.empty()) Refuse(file, line.Number, "empty caption");
    if (caption.size() > kMaxCaptionLength)
        Refuse(file, line.Number, "caption longer than " + std::to_string(kMaxCaptionLength) + " bytes");
    return {static_cast<int>(indent / 2), std::move(caption), id};
}

}  // namespace

TBytes CompileMenu(const TSourceFile& file) {
    TBytes out;
    int depth = 0;
    bool any = false;
    for (const TSourceLine& line : file.Lines) {
        if (IsCommentOrBlank(line.Text)) continue;
        const TMenuLine item = ParseMenuLine(file, line);
        if (item.Depth > depth + 1 || (!any && item.Depth > 0))
            Refuse(file, line.Number, "indented deeper than one level below the item before it");
        if (item.Depth == depth + 1) out.push_back(kChildrenBegin);
        // Going from depth 2 to 0 closes two lists before the item is written.
        for (; depth > item.Depth; --depth) out.push_back(kChildrenEnd);
        depth = item.Depth;
        any = true;
        out.push_back(static_cast<std::uint8_t>(item.Caption.size()));
        out.insert(out.end(), item.Caption.begin(), item.Caption.end());
        AppendInt32(out, item.CommandId);
    }
    // Closes the lists still open after the last item, so every begin marker has its end.
    for (; depth > 0; --depth) out.push_back(kChildrenEnd);
    return out;
}
