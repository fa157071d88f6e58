#pragma once
// Bounded little-endian reading of a picture file held in memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

// Every read is checked against the input; running past its end raises
// "<who>: unexpected end of data" instead of reading outside it.
class TByteReader {
public:
    TByteReader(std::span<const std::uint8_t> data, std::string who) : Data(data), Who(std::move(who)) {}

    std::size_t Position() const { return Pos; }
    std::size_t Size() const { return Data.size(); }
    std::size_t Remaining() const { return Data.size() - Pos; }
    bool AtEnd() const { return Pos >= Data.size(); }
    const std::string& Name() const { return Who; }

    void Seek(std::uint64_t position);
    void Skip(std::uint64_t count);
    std::uint8_t Byte();
    std::uint16_t Word();      // little-endian 16 bits
    std::uint32_t DWord();     // little-endian 32 bits
    std::int32_t Int32() { return std::int32_t(DWord()); }
    std::span<const std::uint8_t> Bytes(std::uint64_t count);
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Need(std::uint64_t count) const;

    std::span<const std::uint8_t> Data;
    std::size_t Pos = 0;
    std::string Who;
};

// Little-endian values at a known offset of a span already checked to be long enough.
inline std::uint16_t PeekWord(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint16_t(d[at] | (d[at + 1] << 8));
}
inline std::uint32_t PeekDWord(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
           (std::uint32_t(d[at + 3]) << 24);
}
