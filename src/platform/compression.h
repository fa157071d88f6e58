#pragma once
// Whole-buffer zlib compression, as pictures are held inside documents.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The largest buffer a compressed picture may expand to: the expected size
// comes from a file, and a hostile one must not make us allocate without bound.
inline constexpr std::uint64_t kMaxDecompressedSize = std::uint64_t{1} << 30;

// A zlib stream of `data`; `level` is zlib's, 0 to 9.
std::vector<std::uint8_t> CompressBytes(std::span<const std::uint8_t> data, int level);

// The same for many buffers one after the other: the compressor's tables are
// set up once, not again for every buffer.
class TCompressor {
public:
    explicit TCompressor(int level);
    ~TCompressor();
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;
    // `out` becomes the zlib stream of `data`.
    void Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

private:
    struct TStream;
    std::unique_ptr<TStream> Stream_;
};

// Expands a zlib stream that must give exactly `expectedSize` bytes. A damaged
// stream, one that gives more or fewer bytes, or a size above
// kMaxDecompressedSize fails with an EGeneralError.
std::vector<std::uint8_t> DecompressBytes(std::span<const std::uint8_t> data, std::uint64_t expectedSize);
