/*
 * Decodes JPEG streams that the EncodeJpeg fixture makes on the fly and compares colours with a
 * small tolerance, since the compression is lossy. Damaged and overlong streams are derived from a
 * good one, by cutting it or repeating a scan, and must end in EGeneralError.
 */
#include "platform/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/errors.h"
#include "support/jpeg_fixture.h"

namespace {

// Each colour channel may be off by 3, but alpha must be exactly 255.
bool Near(std::uint32_t pixel, int r, int g, int b) {
    return std::abs(RedOf(pixel) - r) <= 3 && std::abs(GreenOf(pixel) - g) <= 3 && std::abs(BlueOf(pixel) - b) <= 3 &&
           AlphaOf(pixel) == 255;
}

std::vector<std::uint8_t> RedLeftBlueRight() {
    std::vector<std::uint8_t> s;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The tests sample columns 2 and 13, well away from the edge at column 8, where lossy
            // coding blurs most.
            s.push_back(x < 8 ? 250 : 0);
            s.push_back(0);
            s.push_back(x < 8 ? 0 : 250);
        }
    return s;
}

TEST(JpegDecoder, DecodesColourAndGrey) {
    const TDecodedPicture colour = DecodeJpeg(EncodeJpeg(16, 8, false, RedLeftBlueRight()));
    ASSERT_EQ(colour.Width, 16);
    ASSERT_EQ(colour.Height, 8);
    EXPECT_EQ(colour.SourceBitsPerPixel, 24);
    EXPECT_TRUE(Near(colour.Pixel(2, 3), 250, 0, 0));
    EXPECT_TRUE(Near(colour.Pixel(13, 5), 0, 0, 250));

    const TDecodedPicture grey = DecodeJpeg(EncodeJpeg(8, 8, true, std::vector<std::uint8_t>(64, 100)));
    EXPECT_EQ(grey.SourceBitsPerPixel, 8);
    EXPECT_TRUE(Near(grey.Pixel(7, 7), 100, 100, 100));
}

// The first scan repeated: each copy is another pass over the picture.
std::vector<std::uint8_t> WithRepeatedScan(const std::vector<std::uint8_t>& jpeg, int copies) {
    auto marker = [&](std::size_t from, std::initializer_list<std::uint8_t> kinds) {
        // Inside coded data a 0xFF byte is followed by 0 or a restart marker, so the search does
        // not stop there by mistake. Without a match it gives the size of the stream.
        for (std::size_t i = from; i + 1 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && std::find(kinds.begin(), kinds.end(), jpeg[i + 1]) != kinds.end()) return i;
        return jpeg.size();
    };
    // The repeated part runs from the first scan header to the next one or to the end marker,
    // including any tables in between.
    const std::size_t first = marker(0, {0xDA}), next = marker(first + 2, {0xDA, 0xD9});
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(next));
    for (int i = 0; i < copies; ++i) out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(first), jpeg.begin() + std::ptrdiff_t(next));
    out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(next), jpeg.end());
    return out;
}

TEST(JpegDecoder, LimitsTheNumberOfScans) {
    const auto progressive = EncodeJpeg(16, 8, false, RedLeftBlueRight(), true);
    EXPECT_TRUE(Near(DecodeJpeg(progressive).Pixel(2, 3), 250, 0, 0));
    // The original scan stays, so this makes 21 passes of it, which is still accepted. With 600
    // copies the decoder must give up.
    EXPECT_NO_THROW(DecodeJpeg(WithRepeatedScan(progressive, 20)));
    EXPECT_THROW(DecodeJpeg(WithRepeatedScan(progressive, 600)), EGeneralError);
}

TEST(JpegDecoder, RefusesBadDataWithAnError) {
    const auto good = EncodeJpeg(16, 8, false, RedLeftBlueRight());
    // The cut at 100 needs a good stream of at least that length.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {0xFF, 0xD8, 0xFF}, {good.begin(), good.begin() + 100}, {good.begin(), good.begin() + good.size() / 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_THROW(DecodeJpeg(cases[i]), EGeneralError) << i;
}

}  // namespace
