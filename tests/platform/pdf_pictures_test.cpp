// Pictures handed to the PDF canvas with bytes of their own: JPEG files go in
// as they are unless they are placed much finer than the chosen resolution.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/jpeg_decoder.h"
#include "platform/jpeg_encoder.h"
#include "platform/pdf_canvas.h"
#include "platform/pdf_picture_rule.h"
#include "platform/pdf_test_tools.h"
#include "platform/picture_source.h"
#include "platform/png_codec.h"

namespace {

// The picture as a document keeps it: a JPEG file or a PNG stream.
class TFilePicture : public TPictureSource {
public:
    TFilePicture(std::vector<std::uint8_t> bytes, bool jpeg) : Bytes_(std::move(bytes)), Jpeg_(jpeg) {}
    TPixelSize PixelSize() const override {
        if (!Jpeg_) return ReadPngSize(Bytes_);
        const TJpegInfo info = ReadJpegInfo(Bytes_);
        return {info.Width, info.Height};
    }
    std::span<const std::uint8_t> JpegFile() const override {
        return Jpeg_ ? std::span<const std::uint8_t>(Bytes_) : std::span<const std::uint8_t>();
    }
    std::span<const std::uint8_t> Identity() const override { return Bytes_; }
    const TDecodedPicture& PixelsFor(TPixelSize drawn) override {
        Pixels_ = Jpeg_ ? DecodeJpegAtSize(Bytes_, drawn) : DecodePngAtSize(Bytes_, drawn);
        ++Decodes;
        return Pixels_;
    }
    int Decodes = 0;

private:
    std::vector<std::uint8_t> Bytes_;
    bool Jpeg_;
    TDecodedPicture Pixels_;
};

// Every pixel a colour of its own, so that any change to a pixel shows.
TDecodedPicture Gradient(int width, int height) {
    TDecodedPicture picture = MakePicture(width, height, 24, "test");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Pixel(x, y) = MakeRgb(x * 255 / width, y * 255 / height, (x * y) % 256);
    return picture;
}

std::string AsText(std::span<const std::uint8_t> bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

constexpr double kUnits = 1200;  // printing's units an inch

class PdfPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Path = ::testing::TempDir() + "pdf_pictures_test_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    }
    void TearDown() override { std::filesystem::remove(Path); }

    // The picture placed `inches` wide (and as high as its shape says) at `dpi`.
    std::string Write(TPictureSource& picture, double inches, int dpi) {
        {
            TPdfCanvas pdf(Path, kUnits);
            pdf.SetPictureResolution(dpi);
            pdf.BeginPage(612, 792);
            const TPixelSize size = picture.PixelSize();
            const int width = int(inches * kUnits);
            pdf.DrawPictureSource(picture, {600, 600, 600 + width, 600 + width * size.Height / size.Width});
            pdf.Finish();
        }
        return ReadFile(Path);
    }

    std::string Path;
};

}  // namespace

// One and a half times the chosen resolution is the edge: 450 dots an inch
// stay, 451 are brought down to 300.
TEST(PdfPictureRule, PicturesFinerThanTheLimitAreDownsampled) {
    struct Case {
        TPixelSize own;
        double width, height;  // inches
        int dpi;
        bool downsampled;
        TPixelSize written;
    };
    const Case cases[] = {
        {{450, 300}, 1, 1, 300, false, {450, 300}},
        {{451, 300}, 1, 1, 300, true, {300, 300}},
        {{300, 451}, 1, 1, 300, true, {300, 300}},
        {{4000, 3000}, 6, 4.5, 300, true, {1800, 1350}},
        {{4000, 3000}, 6, 4.5, 0, false, {4000, 3000}},
        {{4000, 3000}, 6, 4.5, 600, false, {4000, 3000}},
        {{4000, 3000}, 2, 1.5, 600, true, {1200, 900}},
        // Never more pixels than the picture has, even where one side is squeezed.
        {{1000, 100}, 1, 10, 300, true, {300, 100}},
    };
    for (const Case& c : cases) {
        const TPdfPicturePlan plan = PlanPdfPicture(c.own, c.width * kUnits, c.height * kUnits, kUnits, c.dpi);
        EXPECT_EQ(plan.Downsampled, c.downsampled) << c.own.Width << " x " << c.own.Height << " at " << c.dpi;
        EXPECT_EQ(plan.Size, c.written) << c.own.Width << " x " << c.own.Height << " at " << c.dpi;
    }
}

TEST_F(PdfPicturesTest, AJpegAtMost450DotsAnInchGoesInUnchanged) {
    TFilePicture photo(EncodeJpeg(Gradient(450, 300), 85), true);
    const std::string pdf = Write(photo, 1, kDefaultPdfPictureDpi);
    EXPECT_NE(pdf.find(AsText(photo.Identity())), std::string::npos);
    EXPECT_EQ(Occurrences(pdf, "/Filter/DCTDecode"), 1u);
    EXPECT_EQ(photo.Decodes, 0);
}

TEST_F(PdfPicturesTest, AJpegAbove450IsWrittenAt300AsJpeg) {
    TFilePicture photo(EncodeJpeg(Gradient(451, 300), 85), true);
    const std::string pdf = Write(photo, 1, kDefaultPdfPictureDpi);
    EXPECT_EQ(pdf.find(AsText(photo.Identity())), std::string::npos);
    EXPECT_NE(pdf.find("/Width 300/Height 200/ColorSpace/DeviceRGB"), std::string::npos);
    EXPECT_EQ(Occurrences(pdf, "/Filter/DCTDecode"), 1u);
    if (!HaveTool("pdfimages")) return;
    const std::string list = CommandOutput("pdfimages -list '" + Path + "'");
    EXPECT_NE(list.find("  300   200  rgb"), std::string::npos) << list;
}

TEST_F(PdfPicturesTest, ResolutionZeroKeepsEveryPictureAsItIs) {
    TFilePicture photo(EncodeJpeg(Gradient(900, 300), 85), true);
    const std::string pdf = Write(photo, 0.5, 0);
    EXPECT_NE(pdf.find(AsText(photo.Identity())), std::string::npos);
    EXPECT_EQ(photo.Decodes, 0);
}

// Flate with the PNG predictors is lossless: a reader shows every pixel as it
// was. The picture is in blocks of 4 x 4 pixels, so that a reader smoothing it
// leaves the middle of each block alone.
TEST_F(PdfPicturesTest, OtherPicturesKeepTheirPixelsThroughThePredictors) {
    TDecodedPicture blocks = MakePicture(60, 40, 24, "test");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) blocks.Pixel(x, y) = Gradient(15, 10).Pixel(x / 4, y / 4);
    TFilePicture drawing(EncodePng(blocks), false);
    {
        TPdfCanvas pdf(Path, 72);
        pdf.BeginPage(100, 100);
        pdf.DrawPictureSource(drawing, {10, 10, 70, 50});
        pdf.Finish();
    }
    const std::string pdf = ReadFile(Path);
    EXPECT_NE(pdf.find("/DecodeParms<</Predictor 15/Colors 3/BitsPerComponent 8/Columns 60>>"), std::string::npos);
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const TRendered page = RenderPage(Path, 1, false);
    ASSERT_EQ(page.Width, 100);
    for (int y = 2; y < 40; y += 4)
        for (int x = 2; x < 60; x += 4) {
            const std::uint32_t want = blocks.Pixel(x, y);
            ASSERT_EQ(page.Color(10 + x, 10 + y), TColor::FromRgb(RedOf(want), GreenOf(want), BlueOf(want)))
                << x << ", " << y;
        }
}

TEST_F(PdfPicturesTest, ThePicturePlacedTwiceAtOneSizeIsWrittenOnce) {
    TFilePicture photo(EncodeJpeg(Gradient(1200, 800), 85), true);
    TFilePicture same(std::vector<std::uint8_t>(photo.Identity().begin(), photo.Identity().end()), true);
    {
        TPdfCanvas pdf(Path, kUnits);
        pdf.BeginPage(612, 792);
        pdf.DrawPictureSource(photo, {0, 0, 1200, 800});
        pdf.DrawPictureSource(same, {0, 1200, 1200, 2000});
        pdf.EndPage();
        pdf.BeginPage(612, 792);
        pdf.DrawPictureSource(same, {0, 0, 1200, 800});
        // Smaller, so at 300 dots an inch it has fewer pixels.
        pdf.DrawPictureSource(same, {0, 1200, 600, 1600});
        pdf.Finish();
    }
    const std::string pdf = ReadFile(Path);
    EXPECT_EQ(Occurrences(pdf, "/Subtype/Image"), 2u);
    EXPECT_EQ(photo.Decodes + same.Decodes, 2);
}

// Pixels handed over without a file (a metafile's bitmap) follow the same rule.
TEST_F(PdfPicturesTest, PixelsWithoutAFileAreDownsampledAlike) {
    for (const int dpi : {kDefaultPdfPictureDpi, 0}) {
        {
            TPdfCanvas pdf(Path, kUnits);
            pdf.SetPictureResolution(dpi);
            pdf.BeginPage(612, 792);
            pdf.DrawPicture(Gradient(900, 600), {0, 0, 1200, 800});
            // A plain copy of a part of it, as a metafile's bitmap records make.
            pdf.CopyPicture(Gradient(1000, 700), {50, 50, 950, 650}, {0, 1200, 1200, 2000}, TRasterOp::Copy);
            pdf.Finish();
        }
        const std::string pdf = ReadFile(Path);
        EXPECT_EQ(Occurrences(pdf, dpi == 0 ? "/Width 900/Height 600" : "/Width 300/Height 200"), 2u) << dpi;
        EXPECT_NE(pdf.find("/Predictor 15"), std::string::npos) << dpi;
    }
}
