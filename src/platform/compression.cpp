/*
 * Compresses and expands whole byte buffers through zlib, feeding input in pieces that fit zlib's
 * counters. TCompressor holds one deflate stream that every Compress call resets and runs to its
 * end, so calls on one object must not overlap. CompressBytes wraps a single such call.
 * DecompressBytes sets up a stream of its own, fills a buffer allocated at the expected size and
 * insists on an exact fit. Failures that zlib reports are thrown as EGeneralError.
 */
#include "platform/compression.h"

#include <zlib.h>

#include <limits>
#include <string>

#include "foundation/errors.h"

namespace {

[[noreturn]] void RaiseCompressionError(const std::string& what) {
    throw EGeneralError("Compressed data: " + what);
}

// zlib counts in uInt; a buffer is fed to it in pieces no larger than that.
constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max();

uInt PieceSize(std::size_t remaining) { return uInt(remaining < kMaxPiece ? remaining : kMaxPiece); }

struct TInflateStream {
    z_stream Stream{};
    ~TInflateStream() { inflateEnd(&Stream); }
};

}  // namespace

struct TCompressor::TStream {
    z_stream Stream{};
    ~TStream() { deflateEnd(&Stream); }
};

TCompressor::TCompressor(int level) : Stream_(std::make_unique<TStream>()) {
    if (deflateInit(&Stream_->Stream, level) != Z_OK) RaiseCompressionError("cannot start compression");
}

TCompressor::~TCompressor() = default;

void TCompressor::Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    z_stream& z = Stream_->Stream;
    if (deflateReset(&z) != Z_OK) RaiseCompressionError("cannot start compression");
    // The bound covers the first piece only, so for larger input this is a first guess that the
    // loop enlarges. The extra 64 bytes also keep the size above zero, without which doubling
    // could not grow it.
    out.resize(deflateBound(&z, uLong(PieceSize(data.size()))) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    std::size_t inLeft = data.size();
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            z.avail_in = PieceSize(inLeft);
            inLeft -= z.avail_in;
        }
        if (out.size() - z.total_out == 0) out.resize(out.size() * 2);
        // Set again on each pass, because the resize above may have moved the buffer.
        z.next_out = out.data() + z.total_out;
        z.avail_out = PieceSize(out.size() - z.total_out);
        // inLeft is 0 once the last piece has been handed over, and from then on each call must
        // say Z_FINISH until the stream ends. Empty input finishes this way from the first call.
        result = deflate(&z, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            RaiseCompressionError("compression failed");
    }
    out.resize(z.total_out);
}

std::vector<std::uint8_t> CompressBytes(std::span<const std::uint8_t> data, int level) {
    std::vector<std::uint8_t> out;
    TCompressor(level).Compress(data, out);
    return out;
}

std::vector<std::uint8_t> DecompressBytes(std::span<const std::uint8_t> data, std::uint64_t expectedSize) {
    if (expectedSize > kMaxDecompressedSize)
        RaiseCompressionError("expanded size " + std::to_string(expectedSize) + " is too large");
    TInflateStream inflater;
    z_stream& z = inflater.Stream;
    if (inflateInit(&z) != Z_OK) RaiseCompressionError("cannot start expansion");
    std::vector<std::uint8_t> out(static_cast<std::size_t>(expectedSize));
    // One spare byte catches a stream that expands to more than it should.
    std::uint8_t spare = 0;
    z.next_in = const_cast<Bytef*>(data.data());
    std::size_t inLeft = data.size();
    std::size_t produced = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (inLeft == 0) RaiseCompressionError("the data ends before the stream does");
            z.avail_in = PieceSize(inLeft);
            inLeft -= z.avail_in;
        }
        // A full buffer does not mean the stream has ended, so inflate gets the spare byte to go
        // on with. With expectedSize 0 that is so from the first pass.
        const bool full = produced == out.size();
        z.next_out = full ? &spare : out.data() + produced;
        z.avail_out = full ? 1 : PieceSize(out.size() - produced);
        const uInt before = z.avail_out;
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) RaiseCompressionError("the stream is damaged");
        if (full && z.avail_out != before) RaiseCompressionError("the stream expands to more than expected");
        if (!full) produced += before - z.avail_out;
    }
    if (produced != out.size()) RaiseCompressionError("the stream expands to less than expected");
    return out;
}
