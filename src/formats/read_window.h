#pragma once
// The window through which every reader sees its input. A file is read in
// chunks of 64 KiB; a memory block is the window itself and is never refilled.
// Readers look at most kReadWindowLookAhead bytes ahead, which is all a refill
// keeps of the old chunk.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/byte_conversion.h"
#include "formats/byte_source.h"

class TReadWindow final : public TByteSource {
public:
    static constexpr std::size_t kCapacity = 65571;
    static constexpr std::size_t kChunkSize = 65536;
    // A rest of the file shorter than this (counted from the window's start) is
    // read whole rather than leaving a few bytes for another refill.
    static constexpr std::size_t kWholeRestLimit = 65569;

    // Progress is the input offset of the read position.
    using TProgress = std::function<void(std::int64_t offset)>;

    // Reads the file open on `fd` (not owned; read with explicit offsets, so its
    // file position does not matter) from its start. `fileName` names it in messages.
    // A read that fails asks to retry; when the user gives up, EGeneralError is raised.
    void StartFile(int fd, std::string fileName);
    void StartMemory(std::span<const std::uint8_t> block);
    // Reads the file again from its start, e.g. once its coding is known, so that
    // the conversion applies to every byte.
    void Restart();

    // Applied to the bytes read from a file from the next read on; a memory
    // block is not converted (it is not ours to change).
    void SetConversion(TByteConversion conversion) { Conversion_ = std::move(conversion); }
    void SetProgress(TProgress progress) { Progress_ = std::move(progress); }

    // Refills when fewer than kReadWindowLookAhead + 1 bytes remain unread and
    // the file holds more; true when it read.
    bool FillReadWindow();

    std::span<const std::uint8_t> Unread(std::size_t wanted) override;
    void Consume(std::size_t count) override;

    // The valid bytes of the window, read or not (what format detection looks at).
    std::span<const std::uint8_t> Contents() const { return {Data_, Length_}; }
    std::int64_t WindowOffset() const { return WindowOffset_; }
    std::size_t Position() const { return Position_; }
    // Input offset of the read position.
    std::int64_t ReadOffset() const { return WindowOffset_ + static_cast<std::int64_t>(Position_); }
    std::int64_t InputSize() const { return InputSize_; }
    bool AtEnd() const { return Position_ >= Length_ && !MoreInFile(); }
    bool IsMemory() const { return Fd_ < 0; }
    // The file being read (not owned), -1 for a memory block: for formats that need random access.
    int FileDescriptor() const { return Fd_; }
    const std::string& FileName() const { return FileName_; }

    // Tells the progress callback the read position; memory sources report nothing.
    void ReportProgress() const;
    // For readers that take the whole input at once: `part` of `whole` is read.
    void ReportProgressOf(std::int64_t part, std::int64_t whole) const;

    // The whole input at once, unconverted, for formats read by random access (a
    // structured storage, a Write file): a file is read whole on first use and kept.
    std::span<const std::uint8_t> WholeInput();

private:
    bool MoreInFile() const;
    void ReadChunk(std::size_t kept);
    std::size_t ReadAt(std::uint8_t* into, std::size_t count, std::int64_t offset);

    std::unique_ptr<std::uint8_t[]> Buffer_;  // kCapacity bytes once a file is read
    const std::uint8_t* Data_ = nullptr;      // the buffer, or the memory block
    std::size_t Length_ = 0;
    std::size_t Position_ = 0;
    std::int64_t WindowOffset_ = 0;
    std::int64_t InputSize_ = 0;
    int Fd_ = -1;
    std::string FileName_;
    TByteConversion Conversion_;
    TProgress Progress_;
    std::vector<std::uint8_t> Whole_;
    bool WholeRead_ = false;
};
