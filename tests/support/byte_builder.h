/*
 * Grows a byte vector through chainable append calls that return the builder itself. Numbers go
 * out low byte first, as the wider calls are made of narrower ones down to U8. A value known only
 * later is reserved with zeros and filled in afterwards, by PatchU32 or through the public Bytes.
 */
#pragma once
// Building small binary files byte by byte for decoder tests.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

class TByteBuilder {
public:
    TByteBuilder& U8(std::uint32_t v) {
        Bytes.push_back(std::uint8_t(v));
        return *this;
    }
    // U8 keeps the low 8 bits of what it gets, so 0x1234 becomes 34 12.
    TByteBuilder& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
    TByteBuilder& U32(std::uint32_t v) { return U16(v).U16(v >> 16); }
    TByteBuilder& I32(std::int32_t v) { return U32(std::uint32_t(v)); }
    TByteBuilder& Text(std::string_view s) {
        for (char c : s) U8(std::uint8_t(c));
        return *this;
    }
    TByteBuilder& Raw(std::initializer_list<std::uint8_t> bytes) {
        Bytes.insert(Bytes.end(), bytes);
        return *this;
    }
    TByteBuilder& Raw(std::span<const std::uint8_t> bytes) {
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    TByteBuilder& Fill(std::size_t count, std::uint8_t v = 0) {
        Bytes.insert(Bytes.end(), count, v);
        return *this;
    }
    std::size_t Size() const { return Bytes.size(); }
    // Overwrites in place and never grows the vector: at + 4 must not exceed Size().
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) Bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }

    std::vector<std::uint8_t> Bytes;
};
