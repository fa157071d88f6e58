/*
 * Encodes small pictures to PNG and decodes them again, checking that pixels, alpha flag and bit
 * depth survive. Damaged files and inconsistent pictures must end in EGeneralError.
 */
#include "platform/png_codec.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "support/picture_expect.h"

namespace {

// Fills the fields without checking that they agree, which lets the last test build pictures whose
// pixel count does not match their size.
TDecodedPicture Picture(int width, int height, int bits, std::vector<std::uint32_t> pixels, bool alpha = false) {
    TDecodedPicture p;
    p.Width = width;
    p.Height = height;
    p.SourceBitsPerPixel = bits;
    p.Pixels = std::move(pixels);
    p.HasAlpha = alpha;
    return p;
}

struct TRoundTrip {
    const char* Name;
    TDecodedPicture Picture;
    int DepthAfter;  // the depth the PNG keeps
};

TEST(PngCodec, RoundTripKeepsPixelsAndDepth) {
    const std::uint32_t r = MakeRgb(255, 0, 0), g = MakeRgb(0, 200, 0), b = MakeRgb(1, 2, 3), w = MakeRgb(255, 255, 255);
    // Nine pixels at 1 bit spill into a second byte of the row. Three colours cannot be indexed
    // with 1 bit, so that picture is written at 24 bits rather than losing a colour.
    const TRoundTrip cases[] = {
        {"true colour, odd width", Picture(3, 2, 24, {r, g, b, b, g, r}), 24},
        {"alpha", Picture(2, 1, 32, {MakeArgb(0, 0, 0, 0), MakeArgb(77, 10, 20, 30)}, true), 32},
        {"1 bit", Picture(9, 1, 1, {r, w, r, w, w, w, r, r, w}), 1},
        {"4 bits", Picture(3, 1, 4, {r, g, b}), 4},
        {"8 bits", Picture(2, 2, 8, {r, g, b, w}), 8},
        {"1 bit with too many colours falls back", Picture(3, 1, 1, {r, g, b}), 24},
    };
    for (const auto& c : cases) {
        const auto png = EncodePng(c.Picture, 9);
        const TDecodedPicture back = DecodePng(png);
        EXPECT_TRUE(SamePixels(back, c.Picture.Width, c.Picture.Height, c.Picture.Pixels)) << c.Name;
        EXPECT_EQ(back.SourceBitsPerPixel, c.DepthAfter) << c.Name;
        EXPECT_EQ(back.HasAlpha, c.Picture.HasAlpha) << c.Name;
    }
}

TEST(PngCodec, RefusesBadDataWithAnError) {
    const auto good = EncodePng(Picture(4, 4, 24, std::vector<std::uint32_t>(16, MakeRgb(9, 8, 7))));
    auto corrupt = good;
    corrupt[good.size() / 2] ^= 0xFF;
    auto wide = good;
    wide[16] = 0x7F;  // IHDR width far over the cap; the CRC no longer matches either
    // The cuts leave nothing, the 8-byte signature alone, the signature and 33-byte mark of IHDR
    // plus a few bytes, and a file without its 12-byte IEND and the 8 bytes before it.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {good.begin(), good.begin() + 8}, {good.begin(), good.begin() + 40}, {good.begin(), good.end() - 20},
        corrupt, wide,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_THROW(DecodePng(cases[i]), EGeneralError) << i;
}

TEST(PngCodec, EncoderRefusesAnInconsistentPicture) {
    // One pixel is supplied where 2 x 2 needs four.
    EXPECT_THROW(EncodePng(Picture(2, 2, 24, {MakeRgb(0, 0, 0)})), EGeneralError);
    EXPECT_THROW(EncodePng(Picture(0, 0, 24, {})), EGeneralError);
}

}  // namespace
