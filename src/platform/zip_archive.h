#pragma once
// A ZIP archive, the package office documents come in, read entry by entry
// without unpacking it. Archives come from outside: an entry that expands
// beyond kMaxZipEntrySize, or far beyond its packed size (a "zip bomb"), stops
// with an EGeneralError while it is read, whatever sizes the archive claims.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/input_stream.h"

inline constexpr std::uint64_t kMaxZipEntrySize = std::uint64_t{1} << 30;
// Markup packs at ten to fifty to one; an entry that expands more than this is refused
// once it has given kZipRatioFreeSize bytes.
inline constexpr std::uint64_t kMaxZipExpansionRatio = 400;
inline constexpr std::uint64_t kZipRatioFreeSize = std::uint64_t{16} << 20;

class TZipArchive {
public:
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // The archive in the open file `fd` (not taken over; read from its start) or
    // in a block of memory that outlives the archive. A file that is no ZIP
    // archive, or a damaged one, raises an EGeneralError saying so.
    static std::unique_ptr<TZipArchive> OpenFile(int fd);
    static std::unique_ptr<TZipArchive> OpenMemory(std::span<const std::uint8_t> block);

    // Entry names compare without regard to ASCII case, as package part names do.
    bool HasEntry(const std::string& name) const;
    // The entry's bytes as a stream; an EGeneralError when it is missing, encrypted
    // or packed in a way we cannot unpack.
    std::unique_ptr<TInputStream> OpenEntry(const std::string& name) const;
    // The whole entry, refused with an EGeneralError when it expands beyond `limit`.
    std::vector<std::uint8_t> ReadEntry(const std::string& name, std::uint64_t limit) const;

private:
    struct TArchive;
    explicit TZipArchive(std::unique_ptr<TArchive> archive);
    std::unique_ptr<TArchive> Archive_;
};

// Whether the bytes begin as a ZIP archive does (a local entry header, or the
// end record of an empty archive).
bool LooksLikeZip(std::span<const std::uint8_t> head);
