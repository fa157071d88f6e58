#pragma once
// The file layer of a PDF document: numbered objects written one after the
// other, streams compressed on the way, and the cross-reference table and
// trailer that let a reader find every object by its offset.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TCompressor;

class TPdfWriter {
public:
    // EGeneralError when the file cannot be created.
    explicit TPdfWriter(const std::string& path);
    // Closes the file; whatever was not finished is lost.
    ~TPdfWriter();
    TPdfWriter(const TPdfWriter&) = delete;
    TPdfWriter& operator=(const TPdfWriter&) = delete;

    const std::string& Path() const { return Path_; }
    // A number for an object that may be written later; objects refer to
    // each other by these numbers in any order.
    int NewObject();
    // "N 0 obj <body> endobj".
    void WriteObject(int object, std::string_view body);
    // A stream with the dictionary entries `entries` (without << >>). The
    // data is Flate-compressed unless `compress` is false.
    void WriteStream(int object, std::string_view entries, std::span<const std::uint8_t> data, bool compress = true);
    void WriteStream(int object, std::string_view entries, std::string_view data, bool compress = true);
    // The cross-reference table and trailer, then the file is closed.
    // EGeneralError when anything could not be written.
    void Finish(int catalog, int info);

private:
    void BeginObject(int object);
    void Write(std::string_view bytes);
    [[noreturn]] void RaiseWriteError(const char* operation) const;

    std::string Path_;
    std::FILE* File_ = nullptr;
    std::unique_ptr<TCompressor> Compressor_;
    std::vector<std::uint8_t> Packed_;
    bool Failed_ = false;
    std::uint64_t Offset_ = 0;
    // By object number; 0 is the free list's head.
    std::vector<std::uint64_t> Offsets_{0};
};
