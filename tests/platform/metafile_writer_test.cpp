/*
 * Turns small pictures into metafile bytes with BitmapToMetafile, walks those bytes as a list of
 * records, and decodes the bitmaps inside them to compare pixels with the source. Picture makes
 * input with a chosen number of colours, Records splits the output, and DecodeDib reads a bitmap
 * from kDibOffset on. The records are views into the byte vector, so a test keeps that vector in a
 * variable of its own while it reads them.
 */
#include <gtest/gtest.h>

#include <span>

#include "foundation/errors.h"
#include "platform/bmp_decoder.h"
#include "platform/metafile_writer.h"

namespace {
struct TRecord {
    std::uint16_t Function;
    std::span<const std::uint8_t> Params;
};

// Reads a little-endian number by starting at its highest byte: the bytes 0C 02 give 0x020C. The
// caller keeps at + bytes within the span.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

// The records point into the metafile, which must outlive them.
std::vector<TRecord> Records(const std::vector<std::uint8_t>&& wmf) = delete;

// Walks the records after the 18-byte header, checking that their sizes add up.
std::vector<TRecord> Records(const std::vector<std::uint8_t>& wmf) {
    std::span<const std::uint8_t> bytes(wmf);
    EXPECT_EQ(Le(bytes, 0, 2), 1u);
    EXPECT_EQ(Le(bytes, 6, 4) * 2, wmf.size());
    std::vector<TRecord> records;
    for (std::size_t at = 18; at < wmf.size();) {
        // Record sizes are counted in 16-bit words and include the size and function fields, so a
        // record without parameters takes 6 bytes.
        std::size_t size = Le(bytes, at, 4) * 2;
        EXPECT_GE(size, 6u);
        EXPECT_LE(at + size, wmf.size());
        // The expectations above only report. Leaving the loop is what prevents an endless walk on
        // a size of 0 and a view past the end of the file.
        if (size < 6 || at + size > wmf.size()) break;
        records.push_back({static_cast<std::uint16_t>(Le(bytes, at + 4, 2)), bytes.subspan(at + 6, size - 6)});
        at += size;
    }
    return records;
}

// Pixels take the colour numbers 0 to colours - 1 in turn, so all of them appear only if width *
// height is at least colours. The low eight bits go to red and the rest to blue, which keeps
// numbers above 255 distinct: 299 becomes red 43, blue 1.
TDecodedPicture Picture(int width, int height, int colours) {
    TDecodedPicture p = MakePicture(width, height, 32, "test");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Pixel(x, y) = MakeRgb(std::uint32_t((x + y * width) % colours) & 0xFF, 7, std::uint32_t(((x + y * width) % colours) >> 8));
    return p;
}

// 4 + 2 + 8 * 2 = 22 bytes.
constexpr std::size_t kDibOffset = 22;  // rop, usage and eight coordinates
}  // namespace

TEST(MetafileWriter, DepthFollowsTheNumberOfColours) {
    struct Case { int width, height, colours, bitCount; };
    // The colour counts stand on both sides of each change of depth: 2 and 3, 16 and 17, 256 and
    // 300. No width fills a whole number of 32-bit units at its depth, so the padding at the end
    // of a row is tested too.
    const Case kCases[] = {{3, 2, 1, 1}, {5, 3, 2, 1}, {7, 3, 3, 4}, {9, 2, 16, 4}, {17, 1, 17, 8}, {33, 9, 256, 8}, {31, 11, 300, 24}};
    for (const Case& c : kCases) {
        TDecodedPicture picture = Picture(c.width, c.height, c.colours);
        const auto wmf = BitmapToMetafile(picture);
        auto records = Records(wmf);
        ASSERT_EQ(records.size(), 4u) << c.colours;  // window origin, window extent, the bitmap, end
        EXPECT_EQ(records[1].Function, 0x020C);
        // The height is stored before the width.
        EXPECT_EQ(Le(records[1].Params, 0, 2), std::uint32_t(c.height));
        EXPECT_EQ(Le(records[1].Params, 2, 2), std::uint32_t(c.width));
        ASSERT_EQ(records[2].Function, 0x0F43);
        EXPECT_EQ(Le(records[2].Params, 0, 4), 0x00CC0020u);
        auto dib = records[2].Params.subspan(kDibOffset);
        EXPECT_EQ(Le(dib, 14, 2), std::uint32_t(c.bitCount)) << c.colours;
        TDecodedPicture back = DecodeDib(dib);
        ASSERT_EQ(back.Width, c.width);
        ASSERT_EQ(back.Height, c.height);
        for (std::size_t i = 0; i < back.Pixels.size(); ++i)
            ASSERT_EQ(back.Pixels[i] & 0xFFFFFF, picture.Pixels[i] & 0xFFFFFF) << c.colours << " pixel " << i;
        EXPECT_EQ(records[3].Function, 0);
    }
}

TEST(MetafileWriter, TransparentPixelsGoThroughAMask) {
    TDecodedPicture picture = Picture(4, 2, 3);
    picture.HasAlpha = true;
    // The see-through pixel has a colour of its own, which must not reach the image: there it is
    // black, while the mask is white at this place and black at the opaque pixels.
    picture.Pixel(1, 0) = MakeArgb(0, 10, 20, 30);
    const auto wmf = BitmapToMetafile(picture);
    auto records = Records(wmf);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(Le(records[2].Params, 0, 4), 0x008800C6u);
    EXPECT_EQ(Le(records[3].Params, 0, 4), 0x00EE0086u);
    TDecodedPicture mask = DecodeDib(records[2].Params.subspan(kDibOffset));
    TDecodedPicture image = DecodeDib(records[3].Params.subspan(kDibOffset));
    EXPECT_EQ(mask.Pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mask.Pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.Pixel(1, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.Pixel(2, 1) & 0xFFFFFF, picture.Pixel(2, 1) & 0xFFFFFF);
}

TEST(MetafileWriter, RefusesSizesAMetafileCannotHold) {
    TDecodedPicture wide;
    // One more than 32767, the largest signed 16-bit number. The pixels are all supplied, so that
    // the width is the reason for the refusal.
    wide.Width = 32768;
    wide.Height = 1;
    wide.Pixels.assign(32768, MakeRgb(1, 2, 3));
    EXPECT_THROW(BitmapToMetafile(wide), EGeneralError);
    EXPECT_THROW(BitmapToMetafile(TDecodedPicture{}), EGeneralError);
}
