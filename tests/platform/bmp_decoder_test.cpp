/*
 * Builds small bitmaps in memory, decodes them and compares the pixels from the top row down. A
 * shape holds the header fields, colour table, masks and stored bytes; MakeDib writes it out and
 * MakeBmp puts the 14-byte file header in front. One table of cases feeds the tests for whole,
 * shrunk, alpha and cut pictures. Several tests pick cases by index, so inserting or reordering
 * cases changes what they check.
 */
#include "platform/bmp_decoder.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "platform/picture_format.h"
#include "support/byte_builder.h"
#include "support/prefix_check.h"
#include "support/picture_expect.h"

namespace {

constexpr std::uint32_t K = MakeRgb(0, 0, 0), W = MakeRgb(255, 255, 255), R = MakeRgb(255, 0, 0),
                        G = MakeRgb(0, 255, 0), B = MakeRgb(0, 0, 255);

// The cases fill these fields by position, so their order is part of every case. Fields left out
// at the end keep their defaults.
struct TDibShape {
    std::int32_t Width = 0;
    std::int32_t Height = 0;  // negative: top-down
    int Bits = 24;
    std::uint32_t Compression = 0;
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Pixels;
    std::vector<std::uint32_t> Masks;  // after a 40-byte header, or inside a 124-byte one
    std::uint32_t HeaderSize = 40;
};

// A DIB: header, masks, colour table (4-byte entries) and pixels.
std::vector<std::uint8_t> MakeDib(const TDibShape& s) {
    TByteBuilder b;
    b.U32(s.HeaderSize).I32(s.Width).I32(s.Height).U16(1).U16(std::uint32_t(s.Bits)).U32(s.Compression);
    // The fourth number is the count of colours in use. It lets a table be shorter than the depth
    // allows, such as three entries at 8 bits.
    b.U32(0).U32(2835).U32(2835).U32(std::uint32_t(s.Palette.size())).U32(0);
    if (s.HeaderSize == 124) {
        // The fields so far take 40 bytes and four masks take 16, so 124 - 56 more bytes complete
        // the header. Missing masks are written as 0.
        for (std::size_t i = 0; i < 4; ++i) b.U32(i < s.Masks.size() ? s.Masks[i] : 0);
        b.Fill(124 - 56);
    } else {
        // After a 40-byte header the masks are extra data that its size field does not count.
        for (std::uint32_t m : s.Masks) b.U32(m);
    }
    for (std::uint32_t c : s.Palette) b.U8(BlueOf(c)).U8(GreenOf(c)).U8(RedOf(c)).U8(0);
    b.Raw(s.Pixels);
    return b.Bytes;
}

std::vector<std::uint8_t> MakeBmp(const TDibShape& s) {
    const auto dib = MakeDib(s);
    TByteBuilder b;
    // The pixels come last, so taking their size from the total gives their offset. The first case
    // has 14 + 56 - 8 = 62, just after a colour table of two entries.
    b.Text("BM").U32(std::uint32_t(14 + dib.size())).U32(0).U32(std::uint32_t(14 + dib.size() - s.Pixels.size()));
    b.Raw(dib);
    return b.Bytes;
}

struct TBmpCase {
    const char* Name;
    TDibShape Shape;
    // The size expected after decoding; the height is positive even where the stored one is
    // negative.
    int Width, Height;
    std::vector<std::uint32_t> Expected;  // top row first
};

const std::vector<TBmpCase>& BmpCases() {
    // In the first case 0xA0 starts with bits 101, giving white, black, white for the bottom row,
    // and 0x40 gives the top one. An index past the colour table reads as black, as 7 does with
    // three entries. In the RLE8 case the pixels that no run reaches stay at index 0: the last of
    // the bottom row and the first of the top row, which the delta skips.
    static const std::vector<TBmpCase> cases = {
        // Bottom-up, odd width: the first stored row is the bottom one; rows padded to 4 bytes.
        {"1 bit bottom-up", {3, 2, 1, 0, {K, W}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}}, 3, 2, {K, W, K, W, K, W}},
        {"2 bits", {3, 1, 2, 0, {K, R, G, B}, {0x1B, 0, 0, 0}}, 3, 1, {K, R, G}},
        {"4 bits top-down", {5, -2, 4, 0, {K, R, G, B}, {0x01, 0x23, 0x00, 0, 0x32, 0x10, 0x30, 0}}, 5, 2,
         {K, R, G, B, K, B, G, R, K, B}},
        {"8 bits short palette", {2, 1, 8, 0, {R, G, B}, {2, 7, 0, 0}}, 2, 1, {B, K}},
        {"16 bits 5-5-5", {2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}}, 2, 1, {R, B}},
        {"16 bits 5-6-5 bit fields",
         {2, 1, 16, 3, {}, {0xE0, 0x07, 0x00, 0xF8}, {0xF800, 0x07E0, 0x001F}}, 2, 1, {G, R}},
        {"24 bits odd width", {3, -1, 24, 0, {}, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}}, 3, 1, {R, G, B}},
        {"32 bits, no alpha", {1, 1, 32, 0, {}, {0x10, 0x20, 0x30, 0x00}}, 1, 1, {MakeRgb(0x30, 0x20, 0x10)}},
        {"32 bits alpha bit fields",
         {2, 1, 32, 3, {}, {0, 0, 255, 128, 255, 0, 0, 255}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124},
         2, 1, {MakeArgb(128, 255, 0, 0), B}},
        {"32 bits alpha mask but all alpha 0",
         {1, 1, 32, 3, {}, {0, 255, 0, 0}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124}, 1, 1, {G}},
        // RLE8: run, end of line, absolute run of 3 (padded), end of line, delta; the run
        // of 4 on the top row is cut at the right edge instead of wrapping.
        {"RLE8",
         {3, 3, 8, 1, {K, R, G, B},
          {2, 1, 0, 0, 0, 3, 3, 2, 1, 0, 0, 0, 0, 2, 1, 0, 4, 3, 0, 1}},
         3, 3, {K, B, B, B, G, R, R, R, K}},
        {"RLE4 with an odd absolute run",
         {4, 2, 4, 2, {K, R, G, B}, {4, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 1}}, 4, 2, {B, G, R, K, R, G, R, G}},
    };
    return cases;
}

TEST(BmpDecoder, DecodesEachDepthPixelByPixel) {
    for (const auto& c : BmpCases()) {
        const TDecodedPicture picture = DecodeBmp(MakeBmp(c.Shape));
        EXPECT_TRUE(SamePixels(picture, c.Width, c.Height, c.Expected)) << c.Name;
        // This reports the depth of the stored data, not that of the decoded pixels.
        EXPECT_EQ(picture.SourceBitsPerPixel, c.Shape.Bits) << c.Name;
        // Without the file header the general entry point has to recognise the data by itself.
        const TDecodedPicture fromDib = DecodePicture(MakeDib(c.Shape));
        EXPECT_TRUE(SamePixels(fromDib, c.Width, c.Height, c.Expected)) << c.Name << " as a DIB";
    }
}

// Shrunk as its rows are read, a picture comes out as it does shrunk whole,
// whichever way its rows are stored.
TEST(BmpDecoder, DecodingAtASizeShrinksWhatDecodingWholeGives) {
    for (const auto& c : BmpCases()) {
        const std::vector<std::uint8_t> bmp = MakeBmp(c.Shape);
        const TDecodedPicture whole = DecodeBmp(bmp);
        for (const TPixelSize wanted : {TPixelSize{1, 1}, TPixelSize{c.Width, 1}}) {
            const TDecodedPicture shrunk = DecodeBmpAtSize(bmp, wanted);
            // ShrunkSize settles the final size, so the test does not assume that the wanted size
            // is met exactly.
            const TDecodedPicture expected = ShrinkPicture(whole, ShrunkSize({c.Width, c.Height}, wanted));
            EXPECT_TRUE(SamePixels(shrunk, expected.Width, expected.Height, expected.Pixels)) << c.Name;
        }
    }
    // This case is stored top-down with height -2, and the size must come back without the sign.
    EXPECT_EQ(ReadBmpSize(MakeBmp(BmpCases()[2].Shape)), (TPixelSize{5, 2}));
}

TEST(BmpDecoder, AlphaOnlyWhereTheFileHasIt) {
    EXPECT_TRUE(DecodeBmp(MakeBmp(BmpCases()[8].Shape)).HasAlpha);
    // The mask is there, but every alpha byte is 0. Taken literally the picture would be
    // invisible, so it counts as opaque.
    EXPECT_FALSE(DecodeBmp(MakeBmp(BmpCases()[9].Shape)).HasAlpha);
    EXPECT_FALSE(DecodeBmp(MakeBmp(BmpCases()[6].Shape)).HasAlpha);
}

TEST(BmpDecoder, ReadsTheOldCoreHeader) {
    TByteBuilder b;
    // The pixels start after the file header, the 12-byte header and two colours of 3 bytes each.
    // The file size is left at 0, which must not matter.
    b.Text("BM").U32(0).U32(0).U32(14 + 12 + 6);
    b.U32(12).U16(2).U16(1).U16(1).U16(1);
    b.Raw({0, 0, 255, 255, 255, 255});  // red, white: 3-byte entries
    // The leading bits 01 pick red, then white.
    b.Raw({0x40, 0, 0, 0});
    EXPECT_TRUE(SamePixels(DecodeBmp(b.Bytes), 2, 1, {R, W}));
}

TEST(BmpDecoder, ABadPixelOffsetFallsBackToTheColourTable) {
    auto bytes = MakeBmp(BmpCases()[0].Shape);
    TByteBuilder patch;
    patch.Bytes = bytes;
    // Byte 10 holds the pixel offset. Zero would point into the file header, so the decoder has to
    // work out the place from the headers and the colour table.
    patch.PatchU32(10, 0);
    EXPECT_TRUE(SamePixels(DecodeBmp(patch.Bytes), 3, 2, BmpCases()[0].Expected));
}

struct TBadBmp {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
};

// The shape is a copy, so the shared case stays unchanged. Its pixel bytes are kept too, and only
// the header fields differ.
std::vector<std::uint8_t> WithField(TDibShape shape, std::int32_t width, std::int32_t height, int bits,
                                    std::uint32_t compression) {
    shape.Width = width;
    shape.Height = height;
    shape.Bits = bits;
    shape.Compression = compression;
    return MakeBmp(shape);
}

TEST(BmpDecoder, RefusesBadDataWithAnError) {
    const TDibShape base = BmpCases()[6].Shape;
    const auto good = MakeBmp(base);
    // Keeps the first n bytes; n must not be larger than the good file.
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    auto headerSize = good;
    // Byte 14 is the lowest byte of the header size, right after the file header.
    headerSize[14] = 41;
    // The lowest 32-bit height has no positive counterpart in 32 bits, so it must be caught before
    // the sign is dropped. The last two streams end too early: one has a count without its colour,
    // the other promises three pixels and holds one.
    const std::vector<TBadBmp> cases = {
        {"empty", {}},
        {"not BM", {'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"file header only", cut(14)},
        {"header cut", cut(30)},
        {"pixels cut", cut(good.size() - 6)},
        {"unknown header size", headerSize},
        {"width 0", WithField(base, 0, 1, 24, 0)},
        {"width too large", WithField(base, 40000, 1, 24, 0)},
        {"pixel budget", WithField(base, 32768, 32768, 24, 0)},
        {"most negative height", WithField(base, 3, INT32_MIN, 24, 0)},
        {"3 bits", WithField(base, 3, 1, 3, 0)},
        {"RLE8 at 4 bits", WithField(base, 3, 1, 4, 1)},
        {"bit fields at 24 bits", WithField(base, 3, 1, 24, 3)},
        {"JPEG compression", WithField(base, 3, 1, 24, 4)},
        {"RLE8 pair cut", MakeBmp({3, 1, 8, 1, {K}, {2}})},
        {"RLE8 absolute run cut", MakeBmp({3, 1, 8, 1, {K}, {0, 3, 1}})},
    };
    for (const auto& c : cases) EXPECT_THROW(DecodeBmp(c.Bytes), EGeneralError) << c.Name;
}

TEST(BmpDecoder, RefusesATruncatedColourTable) {
    TDibShape shape{2, 1, 8, 0, std::vector<std::uint32_t>(200, R), {0, 0, 0, 0}};
    auto bytes = MakeDib(shape);
    // The header announces 200 colours, or 800 bytes, but only 100 bytes of the table remain.
    bytes.resize(40 + 100);
    EXPECT_THROW(DecodeDib(bytes), EGeneralError);
}

TEST(BmpDecoder, EveryPrefixFailsCleanlyOrDecodes) {
    // The cases differ in layout, so the cuts also fall inside masks, colour tables and runs.
    for (const auto& c : BmpCases()) DecodeEveryPrefix(MakeBmp(c.Shape), DecodeBmp);
}

}  // namespace
