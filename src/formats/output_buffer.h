#pragma once
// Where the writers put their bytes: a memory string, or a file to which the
// buffer is written whenever it cannot take the next piece. Writers end with
// Flush, which hands memory output over in one piece (a memory string grows by
// exact steps, so many small appends would copy it over and over).
// A file write that fails asks the user to retry; giving up is reported to the
// caller (Write raises, Flush returns false), never dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_conversion.h"
#include "foundation/flexible_string.h"

class TOutputBuffer {
public:
    static constexpr std::size_t kFileBufferSize = 65536;

    // Appends to `target`, which must outlive the buffer, at each Flush.
    explicit TOutputBuffer(TFlexibleString& target);
    // Writes to `fd` (not owned) at its current position; `fileName` names it in messages.
    TOutputBuffer(int fd, std::string fileName, std::size_t capacity = kFileBufferSize);
    TOutputBuffer(const TOutputBuffer&) = delete;
    TOutputBuffer& operator=(const TOutputBuffer&) = delete;

    // Applied to file output just before it is written (memory output stays ANSI).
    void SetConversion(TByteConversion conversion) { Conversion_ = std::move(conversion); }

    // Raises EGeneralError with the write-error message when a flush this needs
    // failed and the user gave up; a piece larger than the buffer grows it, and
    // memory output grows it as far as it needs.
    void Write(const void* bytes, std::size_t count);
    void WriteByte(std::uint8_t b) { Write(&b, 1); }

    // Writes everything held. False when a file write failed and the user gave
    // up: the unwritten bytes are still held, and the file holds what was written before.
    [[nodiscard]] bool Flush();
    // The write-error message for this buffer's file.
    std::string WriteErrorMessage() const;

    bool IsMemory() const { return Target_ != nullptr; }
    std::size_t Held() const { return Held_; }
    // Bytes that reached the file or the memory target.
    std::int64_t BytesWritten() const { return BytesWritten_; }

private:
    bool WritePending();
    void FlushToMemory();

    TFlexibleString* Target_ = nullptr;
    int Fd_ = -1;
    std::string FileName_;
    std::vector<std::uint8_t> Buffer_;
    std::size_t Held_ = 0;       // bytes in the buffer
    std::size_t Converted_ = 0;  // of those, already converted (a retry must not convert twice)
    std::size_t Written_ = 0;    // of those, already in the file
    std::int64_t BytesWritten_ = 0;
    TByteConversion Conversion_;
};
