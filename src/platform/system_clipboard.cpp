/*
 * Keeps clipboard blocks in memory, looks them up by exact format name and marks content stored by
 * Put as the program's own.
 */
#include "platform/system_clipboard.h"

std::vector<std::string> TMemoryClipboard::Formats() const {
    std::vector<std::string> formats;
    for (const TClipboardBlock& block : Blocks_) formats.push_back(block.Format);
    return formats;
}

std::optional<std::vector<std::uint8_t>> TMemoryClipboard::Data(const std::string& format) const {
    for (const TClipboardBlock& block : Blocks_)
        if (block.Format == format) return block.Data;
    // Tells a missing format from one with no bytes.
    return std::nullopt;
}

bool TMemoryClipboard::Put(std::vector<TClipboardBlock> blocks) {
    Blocks_ = std::move(blocks);
    Owned_ = true;
    return true;
}
