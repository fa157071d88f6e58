#pragma once
// Bytes read in order from somewhere that may be larger than memory should hold.
#include <cstddef>
#include <cstdint>
#include <span>

class TInputStream {
public:
    virtual ~TInputStream() = default;
    // Fills the start of `into` and returns how many bytes it gave; 0 only at the end.
    // A damaged source raises an EGeneralError.
    virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
};
