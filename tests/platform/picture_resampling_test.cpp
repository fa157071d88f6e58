/*
 * Checks that pictures shrink by averaging the source area under each target pixel, weighted by
 * alpha, and that JPEG and PNG decoding at a requested size delivers that size. Small synthetic
 * pictures with known colours let the expected pixels be worked out by hand. JPEG results are
 * compared with a tolerance because the format is lossy. The remaining tests cover reading sizes
 * from headers and the errors for unusable sizes or data.
 */
#include "platform/picture_resampling.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/errors.h"
#include "platform/jpeg_decoder.h"
#include "platform/jpeg_encoder.h"
#include "platform/png_codec.h"
#include "support/jpeg_fixture.h"
#include "support/picture_expect.h"

namespace {

// Compares red, green and blue separately and ignores alpha, so tests that care about alpha must
// check it themselves.
bool Near(std::uint32_t pixel, int r, int g, int b, int tolerance = 3) {
    return std::abs(int(RedOf(pixel)) - r) <= tolerance && std::abs(int(GreenOf(pixel)) - g) <= tolerance &&
           std::abs(int(BlueOf(pixel)) - b) <= tolerance;
}

// Left half red, right half blue, `width` x `height`.
TDecodedPicture Halves(int width, int height) {
    TDecodedPicture picture = MakePicture(width, height, 24, "test");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Pixel(x, y) = x < width / 2 ? MakeRgb(240, 0, 0) : MakeRgb(0, 0, 240);
    return picture;
}

}  // namespace

TEST(PictureResampling, ShrunkSizeNeverEnlarges) {
    EXPECT_EQ(ShrunkSize({400, 300}, {100, 50}), (TPixelSize{100, 50}));
    // Each side is limited on its own: width 800 is cut to 400 while height 50 stands, so
    // proportions are not kept.
    EXPECT_EQ(ShrunkSize({400, 300}, {800, 50}), (TPixelSize{400, 50}));
    EXPECT_EQ(ShrunkSize({400, 300}, {}), (TPixelSize{400, 300}));
    // A zero on either side means no size was asked for, and the other side is then ignored too.
    EXPECT_EQ(ShrunkSize({400, 300}, {0, 10}), (TPixelSize{400, 300}));
}

TEST(PictureResampling, EveryPixelIsTheAverageOfWhatItCovers) {
    TDecodedPicture picture = MakePicture(3, 2, 24, "test");
    // Row 0: 0, 90, 180 grey; row 1 the same plus 30.
    for (int x = 0; x < 3; ++x) {
        picture.Pixel(x, 0) = MakeRgb(90 * x, 90 * x, 90 * x);
        picture.Pixel(x, 1) = MakeRgb(90 * x + 30, 90 * x + 30, 90 * x + 30);
    }
    // On row 0 the left pixel takes column 0 whole and half of column 1: (0 + 45) / 1.5 = 30. Row
    // 1 gives 60, so the average is 45. The right pixel gets (45 + 180) / 1.5 = 150 and 180, hence
    // 165.
    const TDecodedPicture shrunk = ShrinkPicture(picture, {2, 1});
    ASSERT_EQ(shrunk.Width, 2);
    ASSERT_EQ(shrunk.Height, 1);
    // Each target pixel covers one and a half source columns of both rows.
    EXPECT_TRUE(Near(shrunk.Pixel(0, 0), 45, 45, 45, 1)) << std::hex << shrunk.Pixel(0, 0);
    EXPECT_TRUE(Near(shrunk.Pixel(1, 0), 165, 165, 165, 1)) << std::hex << shrunk.Pixel(1, 0);
    EXPECT_FALSE(shrunk.HasAlpha);
    EXPECT_TRUE(SamePixels(ShrinkPicture(picture, {3, 2}), 3, 2, picture.Pixels));
}

// A transparent pixel's colour must not bleed into its opaque neighbours.
TEST(PictureResampling, TransparentPixelsWeighByTheirAlpha) {
    TDecodedPicture picture = MakePicture(2, 1, 32, "test");
    picture.HasAlpha = true;
    picture.Pixel(0, 0) = MakeArgb(0, 0, 255, 0);
    picture.Pixel(1, 0) = MakeArgb(255, 200, 0, 0);
    // Alpha averages to 255 / 2 = 127.5, but red is weighted by alpha: (255 * 200 + 0 * 0) / 255 =
    // 200. A plain average would give red 100 and blue 127.
    const TDecodedPicture shrunk = ShrinkPicture(picture, {1, 1});
    EXPECT_TRUE(Near(shrunk.Pixel(0, 0), 200, 0, 0, 0)) << std::hex << shrunk.Pixel(0, 0);
    EXPECT_NEAR(int(AlphaOf(shrunk.Pixel(0, 0))), 128, 1);
    EXPECT_TRUE(shrunk.HasAlpha);
}

TEST(PictureResampling, RefusesToEnlarge) {
    EXPECT_THROW(ShrinkPicture(Halves(4, 4), {5, 4}), EGeneralError);
    // Unlike ShrunkSize, ShrinkPicture does not read a zero side as "keep the size"; it throws.
    EXPECT_THROW(ShrinkPicture(Halves(4, 4), {0, 4}), EGeneralError);
}

// The decoders' scaled output is the size asked for, whichever of libjpeg's
// scalings got it there, and keeps the picture's colours in their places.
TEST(PictureResampling, JpegAndPngDecodeAtTheSizeAsked) {
    const TDecodedPicture halves = Halves(256, 128);
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(halves, 95);
    const std::vector<std::uint8_t> png = EncodePng(halves);
    // From 256 x 128, 128 x 64 is exactly half, 200 x 100 and 33 x 17 fall between libjpeg's
    // eighths, and 20 x 3 lies below one eighth and changes the proportions.
    for (const TPixelSize wanted : {TPixelSize{200, 100}, TPixelSize{128, 64}, TPixelSize{33, 17}, TPixelSize{20, 3}}) {
        for (const bool isJpeg : {true, false}) {
            const TDecodedPicture picture = isJpeg ? DecodeJpegAtSize(jpeg, wanted) : DecodePngAtSize(png, wanted);
            ASSERT_EQ(picture.Width, wanted.Width) << isJpeg;
            ASSERT_EQ(picture.Height, wanted.Height) << isJpeg;
            const int tolerance = isJpeg ? 8 : 1;
            // The first and last columns cover one colour only at all these sizes, so no blending
            // across the middle seam enters the comparison.
            EXPECT_TRUE(Near(picture.Pixel(0, wanted.Height / 2), 240, 0, 0, tolerance)) << isJpeg << " " << wanted.Width;
            EXPECT_TRUE(Near(picture.Pixel(wanted.Width - 1, wanted.Height - 1), 0, 0, 240, tolerance))
                << isJpeg << " " << wanted.Width;
        }
    }
    // Asked for more than it has, a picture comes at its own size.
    EXPECT_EQ(DecodeJpegAtSize(jpeg, {1000, 1000}).Width, 256);
    // Only the height shrinks here, as the width is capped at 256; the result must match shrinking
    // the undecoded original exactly, PNG being lossless.
    EXPECT_TRUE(SamePixels(DecodePngAtSize(png, {1000, 64}), 256, 64, ShrinkPicture(halves, {256, 64}).Pixels));
}

TEST(PictureResampling, HeadersAloneGiveTheSize) {
    const std::vector<std::uint8_t> grey = EncodeJpeg(24, 16, true, std::vector<std::uint8_t>(24 * 16, 77), true);
    const TJpegInfo info = ReadJpegInfo(grey);
    EXPECT_EQ(info.Width, 24);
    EXPECT_EQ(info.Height, 16);
    EXPECT_EQ(info.Components, 1);
    EXPECT_TRUE(info.Progressive);
    EXPECT_TRUE(info.PlainForPdf);
    EXPECT_EQ(ReadPngSize(EncodePng(Halves(7, 5))), (TPixelSize{7, 5}));
    // A header cut short, or none.
    EXPECT_THROW(ReadJpegInfo(std::vector<std::uint8_t>(grey.begin(), grey.begin() + 20)), EGeneralError);
    EXPECT_THROW(ReadPngSize(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}), EGeneralError);
}

TEST(PictureResampling, EncodedJpegDecodesToTheSamePicture) {
    const TDecodedPicture halves = Halves(32, 16);
    const TDecodedPicture back = DecodeJpeg(EncodeJpeg(halves, 90));
    ASSERT_EQ(back.Width, 32);
    ASSERT_EQ(back.Height, 16);
    // Columns 3 and 28 lie well away from the red and blue seam at 16, where JPEG loss shows most.
    EXPECT_TRUE(Near(back.Pixel(3, 8), 240, 0, 0, 10));
    EXPECT_TRUE(Near(back.Pixel(28, 8), 0, 0, 240, 10));
    TDecodedPicture broken = halves;
    // Leaves 511 pixels for a 32 x 16 picture, which the encoder must notice before reading past
    // the end.
    broken.Pixels.pop_back();
    EXPECT_THROW(EncodeJpeg(broken, 90), EGeneralError);
}
