/*
 * Loads pictures from raw bytes and checks the detected kind, the size in twips and the stored
 * data. CreatePictureFromData is given no format name, so it has to recognise the format from the
 * bytes. Bitmap sizes come from pixel counts, metafile sizes from the physical measures in their
 * headers, and data that cannot be read ends in EGeneralError.
 */
#include "model/picture_loading.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "platform/png_codec.h"
#include "support/byte_builder.h"
#include "support/metafile_fixture.h"

namespace {

std::vector<std::uint8_t> SmallBmp() {
    // 2 x 2, 24 bits, bottom-up, rows padded to 8 bytes.
    TByteBuilder b;
    // File header 14, info header 40 and two rows of 8 bytes make 70 bytes in all; the pixels
    // start at 54.
    b.Text("BM").U32(14 + 40 + 16).U32(0).U32(14 + 40);
    b.U32(40).I32(2).I32(2).U16(1).U16(24).U32(0).U32(16).I32(0).I32(0).U32(0).U32(0);
    // Bytes run blue, green, red and the bottom row comes first: red and green below, blue and
    // white above. Each row is 6 bytes of pixels and 2 of padding.
    b.Raw({0, 0, 255, 0, 255, 0, 0, 0}).Raw({255, 0, 0, 255, 255, 255, 0, 0});
    return b.Bytes;
}

}  // namespace

TEST(PictureLoading, KindAndSizeByFormat) {
    TDocument doc(TDocumentMode::Hidden);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        TImageKind kind;
        std::int32_t width, height;
    };
    // Pixels count 15 twips each, so 96 gives 1440 and 2 gives 30. The placeable file's 2880 units
    // at 1440 to the inch are 2 inches, as are the enhanced file's 5080 hundredths of a
    // millimetre; both give 2880 twips.
    const Case cases[] = {
        {"PNG", EncodePng(TDecodedPicture{96, 48, std::vector<std::uint32_t>(96 * 48, MakeRgb(1, 2, 3))}), ikBitmap,
         1440, 720},
        {"BMP", SmallBmp(), ikBitmap, 30, 30},
        {"placeable Windows metafile", PlaceableWinMetafile(2880, 1440, 1440), ikMetafile, 2880, 1440},
        {"enhanced metafile", EnhancedMetafile(5080, 2540), ikMetafile, 2880, 1440},
    };
    for (const Case& c : cases) {
        const auto picture = CreatePictureFromData(c.data, doc);
        EXPECT_EQ(picture->TagKind(), tkPicture) << c.name;
        EXPECT_EQ(picture->Image.Kind(), c.kind) << c.name;
        EXPECT_TRUE(picture->Image.IsPacked()) << c.name;
        EXPECT_EQ(picture->Width, c.width) << c.name;
        EXPECT_EQ(picture->Height, c.height) << c.name;
        EXPECT_EQ(picture->ScaleX, 100) << c.name;
    }
    // A BMP file is kept as it came; a PNG of it is made on asking.
    const std::vector<std::uint8_t> file = SmallBmp();
    const auto bmp = CreatePictureFromData(file, doc);
    EXPECT_EQ(bmp->Image.OriginalBytes(), file);
    const TDecodedPicture pixels = DecodePng(bmp->Image.PngBytes());
    // Blue at the top left and green at the bottom right show that the stored rows were turned
    // over and the colour bytes put in order.
    EXPECT_EQ(pixels.Pixel(0, 0), MakeRgb(0, 0, 255));
    EXPECT_EQ(pixels.Pixel(1, 1), MakeRgb(0, 255, 0));
}

TEST(PictureLoading, BadDataFails) {
    TDocument doc(TDocumentMode::Hidden);
    auto bmp = SmallBmp();
    // Cut inside the info header, which would run to byte 54.
    bmp.resize(40);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'h', 'e', 'l', 'l', 'o'}, bmp, BareWinMetafile(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0},
    };
    for (const auto& data : cases) EXPECT_THROW(CreatePictureFromData(data, doc), EGeneralError) << data.size();
}
