/*
 * Assembles 32-bit integers from four bytes, lowest first, at any alignment: 01 02 00 00 gives
 * 513. The caller must ensure that offset + 4 does not exceed data.size().
 */
#pragma once
// Resource layouts store their numbers little-endian whatever the machine.
#include <cstddef>
#include <cstdint>
#include <span>

inline std::uint32_t ResourceUInt32(std::span<const std::uint8_t> data, std::size_t offset) {
    return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data[offset + 2]) << 16 | static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

inline std::int32_t ResourceInt32(std::span<const std::uint8_t> data, std::size_t offset) {
    return static_cast<std::int32_t>(ResourceUInt32(data, offset));
}
