#pragma once
// Whole-buffer zlib compression, as pictures are held inside documents.
#include <cstdint>
#include <span>
#include <vector>

// The largest buffer a compressed picture may expand to: the expected size
// comes from a file, and a hostile one must not make us allocate without bound.
inline constexpr std::uint64_t kMaxDecompressedSize = std::uint64_t{1} << 30;

// A zlib stream of `data`; `level` is zlib's, 0 to 9.
std::vector<std::uint8_t> CompressBytes(std::span<const std::uint8_t> data, int level);

// Expands a zlib stream that must give exactly `expectedSize` bytes. A damaged
// stream, one that gives more or fewer bytes, or a size above
// kMaxDecompressedSize fails with an EGeneralError.
std::vector<std::uint8_t> DecompressBytes(std::span<const std::uint8_t> data, std::uint64_t expectedSize);
