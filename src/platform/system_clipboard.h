#pragma once
// The system clipboard as the program needs it: a list of named formats, each
// with its bytes. Formats are MIME types ("text/rtf", "image/png"); every text
// format reads as UTF-8 whatever its owner wrote. The Qt side implements it
// for the desktop; tests hold the formats in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TClipboardBlock {
    std::string Format;
    std::vector<std::uint8_t> Data;
};

class TSystemClipboard {
public:
    virtual ~TSystemClipboard() = default;
    // The formats offered, in the owner's order.
    virtual std::vector<std::string> Formats() const = 0;
    virtual std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const = 0;
    // Replaces the content with the blocks; false when the clipboard could not take them.
    virtual bool Put(std::vector<TClipboardBlock> blocks) = 0;
    virtual void Clear() = 0;
    // The content is the program's own, placed by Put.
    virtual bool OwnedByProgram() const = 0;
};

// Kept in memory: what tests and a program without a desktop use.
class TMemoryClipboard : public TSystemClipboard {
public:
    std::vector<std::string> Formats() const override;
    std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const override;
    bool Put(std::vector<TClipboardBlock> blocks) override;
    void Clear() override { Blocks_.clear(), Owned_ = false; }
    bool OwnedByProgram() const override { return Owned_; }
    // Another program's content.
    void PutForeign(std::vector<TClipboardBlock> blocks) { Blocks_ = std::move(blocks), Owned_ = false; }

private:
    std::vector<TClipboardBlock> Blocks_;
    bool Owned_ = false;
};
