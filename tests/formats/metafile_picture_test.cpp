// Metafile pictures read from RTF are played on the page, and supercompact
// saves hand them on as PNG renderings.
#include <gtest/gtest.h>

#include <algorithm>

#include "layout/page_export.h"
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "platform/metafile_builder.h"
#include "platform/png_codec.h"
#include "rtf_writer_test_support.h"

namespace {

constexpr TColor kRedColor = TColor::FromColorRef(kRed);
constexpr int kPictureSide = 96;  // 1440 twips at the layout resolution
constexpr int kRedLeft = 24;      // the rectangle's 50..150 of the window's 200 units, in picture pixels
constexpr int kRedSide = 48;

// A window of 200 x 200 units with a red rectangle, without outline, over its middle half.
std::vector<std::uint8_t> RedSquareMetafile() {
    TWmfBuilder wmf;
    wmf.Record(0x0103, {8});
    wmf.Window(0, 0, 200, 200);
    wmf.SolidBrush(kRed);
    wmf.Select(0);
    wmf.Pen(5, 0, 0);
    wmf.Select(1);
    wmf.Rectangle(50, 50, 150, 150);
    return wmf.Finish(2);
}

std::string OnePictureRtf(const std::string& pict) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\plain " + pict + "\\par}";
}

std::string RedSquareRtf() {
    return OnePictureRtf("{\\pict\\wmetafile8\\picw2540\\pich2540\\picwgoal1440\\pichgoal1440 " +
                         HexBytes(RedSquareMetafile()) + "}");
}

TDocObject& OnlyObject(const TDocument& doc) {
    EXPECT_EQ(doc.Objects().ObjectCount(), 1);
    return doc.Objects().GetObjects(0);
}

// The bounds of the pixels `wanted` picks by colour; empty when there are none.
template <class TWanted>
TRect BoundsWhere(const TImageCanvas& image, TWanted wanted) {
    TRect bounds{image.Width(), image.Height(), 0, 0};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (wanted(image.PixelColor({x, y}))) {
                bounds.Left = std::min(bounds.Left, x);
                bounds.Top = std::min(bounds.Top, y);
                bounds.Right = std::max(bounds.Right, x + 1);
                bounds.Bottom = std::max(bounds.Bottom, y + 1);
            }
    return bounds;
}

TRect BoundsOf(const TImageCanvas& image, TColor color) {
    return BoundsWhere(image, [color](TColor c) { return c == color; });
}

TRect InkBounds(const TImageCanvas& image) {
    return BoundsWhere(image, [](TColor c) { return c != kWhite; });
}

TEST(MetafilePictures, WindowsMetafileFromRtfIsPlayedOnThePage) {
    auto doc = ReadRtfDocument(RedSquareRtf());
    ASSERT_TRUE(doc);
    ASSERT_EQ(OnlyObject(*doc).Image.Kind(), ikMetafile);
    const std::int32_t left = doc->PageParams().LeftMarginPx;
    const auto page = RenderPageImage(*doc, 0, 100);
    const TRect red = BoundsOf(*page, kRedColor);
    ASSERT_FALSE(red.IsEmpty()) << "the picture was not played";
    EXPECT_EQ(red.Left, left + kRedLeft);
    EXPECT_EQ(red.Width(), kRedSide);
    EXPECT_EQ(red.Height(), kRedSide);
    // The whole picture: the square red through and through, the rest of it
    // white (a placeholder would frame it and write in it).
    const TRect picture = TRect::FromSize(red.Left - kRedLeft, red.Top - kRedLeft, kPictureSide, kPictureSide);
    for (int y = picture.Top - 1; y <= picture.Bottom; ++y)
        for (int x = picture.Left - 1; x <= picture.Right; ++x)
            ASSERT_EQ(page->PixelColor({x, y}), red.Contains({x, y}) ? kRedColor : kWhite) << x << ", " << y;
}

// The metafile a normal save makes of a bitmap draws that bitmap, pixel for
// pixel, where the bitmap itself would have been drawn.
TEST(MetafilePictures, BitmapMetafileDrawsItsBitmapOnThePage) {
    TDecodedPicture bitmap = MakePicture(12, 8, 24, "test");
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x)
            bitmap.Pixel(x, y) = MakeRgb(std::uint8_t(x * 20), std::uint8_t(y * 30), std::uint8_t(255 - x * y));
    // 15 twips a pixel: the picture is drawn at the bitmap's own size.
    auto asPng = ReadRtfDocument(OnePictureRtf("{\\pict\\pngblip\\picwgoal180\\pichgoal120 " +
                                               HexBytes(EncodePng(bitmap)) + "}"));
    ASSERT_TRUE(asPng);
    ASSERT_EQ(OnlyObject(*asPng).Image.Kind(), ikBitmap);
    const std::string normal = WriteRtf(*asPng);
    ASSERT_NE(normal.find("\\wmetafile8"), std::string::npos) << normal;
    auto asMetafile = ReadRtfDocument(normal);
    ASSERT_TRUE(asMetafile);
    ASSERT_EQ(OnlyObject(*asMetafile).Image.Kind(), ikMetafile);

    const auto expected = RenderPageImage(*asPng, 0, 100);
    const auto played = RenderPageImage(*asMetafile, 0, 100);
    ASSERT_EQ(BoundsOf(*expected, TColor::FromRgb(0, 0, 255)).Width(), 1) << "the bitmap's first pixel is not drawn";
    ASSERT_EQ(played->Width(), expected->Width());
    ASSERT_EQ(played->Height(), expected->Height());
    for (int y = 0; y < expected->Height(); ++y)
        for (int x = 0; x < expected->Width(); ++x)
            ASSERT_EQ(played->PixelColor({x, y}), expected->PixelColor({x, y})) << x << ", " << y;
}

// Pictures that cannot be played are framed on the page, which is drawn all the same.
TEST(MetafilePictures, DamagedMetafilesShowThePlaceholder) {
    std::vector<std::uint8_t> headerOnly = RedSquareMetafile();
    headerOnly.resize(18 + 4);
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {"not a metafile", {1, 0, 9, 0, 0, 3, 0, 0}},
        {"records cut off", headerOnly},
    };
    for (const auto& c : cases) {
        auto doc = ReadRtfDocument(
            OnePictureRtf("{\\pict\\wmetafile8\\picwgoal1440\\pichgoal1440 " + HexBytes(c.Bytes) + "}"));
        ASSERT_TRUE(doc) << c.Name;
        const std::int32_t left = doc->PageParams().LeftMarginPx;
        std::unique_ptr<TImageCanvas> page;
        ASSERT_NO_THROW(page = RenderPageImage(*doc, 0, 100)) << c.Name;
        const TRect ink = InkBounds(*page);
        EXPECT_EQ(ink.Left, left) << c.Name;
        EXPECT_EQ(ink.Width(), kPictureSide) << c.Name;
        EXPECT_EQ(ink.Height(), kPictureSide) << c.Name;
    }
}

TEST(MetafilePictures, SupercompactSaveWritesTheMetafileAsItsPngRendering) {
    auto doc = ReadRtfDocument(RedSquareRtf());
    ASSERT_TRUE(doc);
    TRtfSaveOptions options;
    options.Supercompact = true;
    const std::string compact = WriteRtf(*doc, options);
    EXPECT_NE(compact.find("{\\pict\\pngblip\\picw2540\\pich2540\\picwgoal1440\\pichgoal1440 "), std::string::npos)
        << compact;
    EXPECT_EQ(compact.find("wmetafile"), std::string::npos);
    // The rendering is kept with the picture, which stays a metafile.
    const TDocObjectImage& image = OnlyObject(*doc).Image;
    EXPECT_EQ(image.Kind(), ikMetafile);
    ASSERT_NE(image.RenderedPng(kPictureSide, kPictureSide), nullptr);
    EXPECT_EQ(WriteRtf(*doc, options), compact);

    auto back = ReadRtfDocument(compact);
    ASSERT_TRUE(back);
    TDocObject& picture = OnlyObject(*back);
    EXPECT_EQ(picture.Image.Kind(), ikBitmap);
    EXPECT_EQ(picture.Width, 1440);
    const TDecodedPicture png = DecodePng(picture.Image.OriginalBytes());
    ASSERT_EQ(png.Width, kPictureSide);
    ASSERT_EQ(png.Height, kPictureSide);
    EXPECT_EQ(png.Pixel(kRedLeft, kRedLeft), MakeRgb(255, 0, 0));
    EXPECT_EQ(png.Pixel(kRedLeft + kRedSide - 1, kRedLeft + kRedSide - 1), MakeRgb(255, 0, 0));
    EXPECT_EQ(png.Pixel(kRedLeft - 1, kRedLeft), MakeRgb(255, 255, 255));
    EXPECT_EQ(png.Pixel(kRedLeft + kRedSide, kRedLeft), MakeRgb(255, 255, 255));
}

// A size read from a file does not decide how much memory a save takes.
TEST(MetafilePictures, SupercompactRenderingOfAHugePictureIsBounded) {
    auto doc = ReadRtfDocument(OnePictureRtf("{\\pict\\wmetafile8\\picwgoal1440000\\pichgoal720000 " +
                                             HexBytes(RedSquareMetafile()) + "}"));
    ASSERT_TRUE(doc);
    TRtfSaveOptions options;
    options.Supercompact = true;
    auto back = ReadRtfDocument(WriteRtf(*doc, options));
    ASSERT_TRUE(back);
    const TDecodedPicture png = DecodePng(OnlyObject(*back).Image.OriginalBytes());
    EXPECT_EQ(png.Width, 4096);
    EXPECT_EQ(png.Height, 2048);
    EXPECT_EQ(OnlyObject(*back).Width, 1440000);
}

}  // namespace
