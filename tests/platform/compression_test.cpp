/*
 * Checks that compressed bytes come back unchanged and that unusable streams, or streams that do
 * not match the expected size, raise EGeneralError.
 */
#include "platform/compression.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"

namespace {

std::vector<std::uint8_t> Sample(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // The shifted term varies the pattern from one 512-byte block to the next: byte 0 is 0, byte
    // 512 is 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t((i * 7) ^ (i >> 9));
    return bytes;
}

}  // namespace

TEST(Compression, RoundTripKeepsEveryByte) {
    // The last size is 3 MiB; zero checks that empty data survives too.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
        const auto data = Sample(size);
        const auto packed = CompressBytes(data, 1);
        EXPECT_EQ(DecompressBytes(packed, data.size()), data) << size;
    }
}

TEST(Compression, BadStreamsFailCleanly) {
    const auto data = Sample(5000);
    const auto packed = CompressBytes(data, 1);
    auto damaged = packed;
    // Flipping all bits guarantees that the byte really changes.
    damaged[damaged.size() / 2] ^= 0xFF;
    const std::vector<std::uint8_t> truncated(packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() / 2));
    // The expected size must match exactly, so one byte either way is an error. An empty stream
    // fails even for size 0, since compressed empty data still has a header.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"expands to more", packed, data.size() - 1},
        {"expands to less", packed, data.size() + 1},
        {"damaged", damaged, data.size()},
        {"truncated", truncated, data.size()},
        {"empty", {}, 0},
        {"not zlib", Sample(64), 64},
        {"huge claim", packed, kMaxDecompressedSize + 1},
    };
    for (const Case& c : cases) EXPECT_THROW(DecompressBytes(c.stream, c.expected), EGeneralError) << c.name;
}
