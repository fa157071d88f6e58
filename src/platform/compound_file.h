#pragma once
// A compound file (structured storage) held in memory: the streams of its root
// storage, found by name. Every sector chain is followed with a check against
// the file's size and against cycles, and every size against what the file
// holds, so a damaged or hostile file fails with an EGeneralError instead of
// reading outside the data, looping or allocating without bound.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TCompoundFile {
public:
    // The eight bytes every compound file begins with.
    static bool HasSignature(std::span<const std::uint8_t> head);

    // Reads the header, the allocation tables and the directory. `data` must
    // outlive the object.
    explicit TCompoundFile(std::span<const std::uint8_t> data);

    // Whether the root storage holds a stream of that name (compared without
    // regard to the case of ASCII letters).
    bool HasStream(std::string_view name) const { return FindStream(name) >= 0; }
    // The whole stream; nothing when the root storage holds none of that name.
    std::optional<std::vector<std::uint8_t>> ReadStream(std::string_view name) const;
    // The stream's first `count` bytes, or all of a shorter one.
    std::optional<std::vector<std::uint8_t>> ReadStreamStart(std::string_view name, std::uint64_t count) const;

private:
    struct TEntry {
        std::u16string Name;
        std::uint8_t Type = 0;
        std::uint32_t Left = 0, Right = 0, Child = 0;
        std::uint32_t Start = 0;
        std::uint64_t Size = 0;
    };

    void ReadHeader();
    void ReadFat();
    void ReadDirectory();
    void ReadMiniStream();
    std::int32_t FindStream(std::string_view name) const;
    // The bytes of a chain of the main table, `size` of them (all when unset).
    std::vector<std::uint8_t> ReadChain(std::uint32_t start, std::optional<std::uint64_t> size) const;
    std::vector<std::uint8_t> ReadMiniChain(std::uint32_t start, std::uint64_t size) const;
    std::span<const std::uint8_t> Sector(std::uint32_t sector) const;
    [[noreturn]] static void Fail(const std::string& what);

    std::span<const std::uint8_t> Data_;
    std::uint32_t SectorSize_ = 512;
    std::uint32_t MiniSectorSize_ = 64;
    std::uint32_t MiniCutoff_ = 4096;
    std::uint32_t SectorCount_ = 0;  // sectors the file holds after the header
    std::uint32_t FatSectors_ = 0, FirstDirectory_ = 0, FirstMiniFat_ = 0, MiniFatSectors_ = 0;
    std::uint32_t FirstDifat_ = 0, DifatSectors_ = 0;
    std::vector<std::uint32_t> Fat_;
    std::vector<std::uint32_t> MiniFat_;
    std::vector<TEntry> Entries_;
    std::vector<std::uint8_t> MiniStream_;
};
