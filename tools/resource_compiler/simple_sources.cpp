/*
 * Turns line-based sources into resource bytes: ids that must strictly ascend become four-byte
 * integers, and tip lines are joined into one Windows-1252 text.
 */
#include "compiler.h"

TBytes CompileToolbarImages(const TSourceFile& file) {
    TBytes out;
    std::int32_t previous = 0;
    // A flag instead of a sentinel lets the first id be any int32, even -5.
    bool any = false;
    for (const TSourceLine& line : file.Lines) {
        if (IsCommentOrBlank(line.Text)) continue;
        const std::int32_t id = ParseInt32(file, line.Number, line.Text);
        if (any && id <= previous)
            Refuse(file, line.Number, "command id " + std::to_string(id) + " does not ascend (after " +
                                          std::to_string(previous) + ")");
        previous = id;
        any = true;
        AppendInt32(out, id);
    }
    return out;
}

TBytes CompileTips(const TSourceFile& file) {
    std::string text;
    for (const TSourceLine& line : file.Lines) {
        // Only empty lines are skipped here; a line starting with '#' is kept as text.
        if (line.Text.empty()) continue;
        if (!text.empty()) text += "\r\n";
        text += ToWindows1252(file, line.Number, line.Text);
    }
    return TBytes(text.begin(), text.end());
}
