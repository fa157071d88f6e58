/*
 * Takes picture objects through their two states: packed, holding only encoded bytes, and live,
 * with a decoded bitmap or the plain metafile bytes as well. SetPacked and SetLiveFor move an
 * image between the states, and the tests compare bytes, pixels and reported sizes on both sides
 * of the move. The fixture supplies the document, the object manager and a budget that counts the
 * live images and their bytes. A failed move must leave both the image and the budget as they
 * were.
 */
#include "model/doc_object_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/errors.h"
#include "model/object_fixture.h"
#include "model/picture_loading.h"
#include "platform/compression.h"
#include "platform/picture_format.h"
#include "support/jpeg_fixture.h"
#include "support/metafile_fixture.h"
#include "support/picture_expect.h"

namespace {

std::vector<std::uint8_t> SmallJpeg() { return EncodeJpeg(16, 8, false, std::vector<std::uint8_t>(16 * 8 * 3, 120)); }

}  // namespace

TEST_F(ObjectsTest, PackedLiveRoundTripKeepsTheBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        TImageKind kind;
        bool winMetafile;
    };
    const Case cases[] = {
        {"PNG", SmallPng(), ikBitmap, false},
        {"JPEG", SmallJpeg(), ikBitmap, false},
        {"Windows metafile", PlaceableWinMetafile(1440, 720, 1440, 40), ikMetafile, true},
        {"enhanced metafile", EnhancedMetafile(2540, 2540), ikMetafile, false},
    };
    for (const Case& c : cases) {
        TDocObject& object = Add(CreatePictureFromData(c.file, Doc));
        TDocObjectImage& image = object.Image;
        // A copy, because the image changes its own store in the rounds below and is compared with
        // these first bytes afterwards.
        const std::vector<std::uint8_t> packed(image.PackedBytes().begin(), image.PackedBytes().end());
        ASSERT_EQ(image.Kind(), c.kind) << c.name;
        ASSERT_TRUE(image.IsPacked()) << c.name;
        // The second round unpacks what the first round packed, so it also shows that repacked
        // bytes can be read again.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(image.SetPacked(false)) << c.name;
            EXPECT_FALSE(image.IsPacked()) << c.name;
            // Just one live form exists, chosen by the kind; the other pointer stays null.
            EXPECT_EQ(image.Bitmap() != nullptr, c.kind == ikBitmap) << c.name;
            EXPECT_EQ(image.Metafile() != nullptr, c.kind == ikMetafile) << c.name;
            if (c.kind == ikBitmap) {
                EXPECT_TRUE(SamePixels(*image.Bitmap(), image.Bitmap()->Width, image.Bitmap()->Height,
                                       DecodePicture(packed).Pixels))
                    << c.name;
            } else {
                // The live metafile is the whole file as given, although its packed form is
                // compressed.
                EXPECT_EQ(*image.Metafile(), c.file) << c.name;
            }
            ASSERT_TRUE(image.SetPacked(true)) << c.name;
            EXPECT_EQ(image.Bitmap(), nullptr) << c.name;
            EXPECT_EQ(image.Metafile(), nullptr) << c.name;
            EXPECT_EQ(image.IsWinMetafile(), c.winMetafile) << c.name;
            // For a metafile the original is the uncompressed file, even while the image is
            // packed; for a bitmap it is the packed bytes themselves.
            EXPECT_EQ(image.OriginalBytes(), c.kind == ikMetafile ? c.file : packed) << c.name;
        }
        // A bitmap goes back to the very bytes it came with, since encoding it again could change
        // them. A metafile is only required to end up compressed.
        if (c.kind == ikBitmap) {
            EXPECT_EQ(std::vector<std::uint8_t>(image.PackedBytes().begin(), image.PackedBytes().end()), packed)
                << c.name;
        } else {
            EXPECT_TRUE(image.IsCompressed()) << c.name;
        }
        Manager.RemoveObject(object);
    }
}

TEST_F(ObjectsTest, PictureFilesKeepTheirOwnBytes) {
    const auto png = SmallPng();
    EXPECT_EQ(CreatePictureFromData(png, Doc)->Image.OriginalBytes(), png);
    const auto jpeg = SmallJpeg();
    const auto picture = CreatePictureFromData(jpeg, Doc);
    EXPECT_TRUE(std::ranges::equal(picture->Image.JpegData(), jpeg));
    EXPECT_EQ(picture->Image.OriginalBytes(), jpeg);
    // A PNG of it is made only on asking, and then kept.
    EXPECT_EQ(DecodePng(picture->Image.PngBytes()).Width, 16);
    EXPECT_EQ(picture->Image.PngBytes().data(), picture->Image.PngBytes().data());
}

TEST_F(ObjectsTest, CompressedMetafileStaysAsStored) {
    const auto wmf = BareWinMetafile(200);
    const auto stored = CompressBytes(wmf, 6);
    TDocObject& object = Add(std::make_unique<TDocPicture>());
    // The bytes are already compressed, so their uncompressed size goes along as the last
    // argument. The placement values are handed over here too, and XExt must still be 2540 after a
    // trip through the live state.
    object.Image.SetMetafileBytes(stored, true, {8, 2540, 1270}, wmf.size());
    ASSERT_TRUE(object.Image.SetPacked(false));
    EXPECT_EQ(*object.Image.Metafile(), wmf);
    ASSERT_TRUE(object.Image.SetPacked(true));
    EXPECT_EQ(std::vector<std::uint8_t>(object.Image.PackedBytes().begin(), object.Image.PackedBytes().end()), stored);
    EXPECT_EQ(object.Image.MetafilePict().XExt, 2540);
    EXPECT_TRUE(object.Image.IsWinMetafile());
}

TEST_F(ObjectsTest, LiveBitmapIsSavedAsPngWhenPacked) {
    TDocObject& object = Add(LivePicture(60, 50));
    // This picture starts live with no encoded form, so packing has to make one. There are no
    // earlier bytes to compare with, hence the check on pixels.
    EXPECT_FALSE(object.Image.HasPackedBytes());
    ASSERT_TRUE(object.Image.SetPacked(true));
    EXPECT_TRUE(SamePixels(DecodePng(object.Image.PackedBytes()), 60, 50, GradientPicture(60, 50).Pixels));
}

TEST(DocObjectImage, PackingLevelAndLiveSize) {
    struct Case {
        int width, height, bits;
        int level;
        std::int64_t liveSize;
    };
    // The live size is pixels times bits over 8, with no padding of rows: 2550 pixels at 1 bit
    // give 318.75, cut to 318. Depths of 32 and 2 bits are counted as three bytes a pixel, 7650.
    // Level 3 goes to pictures of up to 2500 pixels and to depths of 1, 4 and 8 bits, level 2 to
    // the rest.
    const Case cases[] = {
        {50, 50, 24, 3, 7500},  // 2500 pixels: not more than 2500
        {51, 50, 24, 2, 7650},  {51, 50, 8, 3, 2550}, {51, 50, 4, 3, 1275}, {51, 50, 1, 3, 318},
        {51, 50, 16, 2, 5100},  {51, 50, 32, 2, 7650}, {51, 50, 2, 2, 7650},
    };
    for (const Case& c : cases) {
        const TDecodedPicture p = GradientPicture(c.width, c.height, c.bits);
        EXPECT_EQ(PngPackingLevel(p), c.level) << c.width << "x" << c.height << "@" << c.bits;
        EXPECT_EQ(BitmapLiveSize(p), c.liveSize) << c.width << "x" << c.height << "@" << c.bits;
    }
}

TEST_F(ObjectsTest, BadPictureDataFailsAndStaysPacked) {
    const auto png = SmallPng();
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves the header
    // whole and breaks the chunk after it.
    std::vector<std::uint8_t> brokenPng(png.begin(), png.begin() + 40);
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain pointer, so a row can name its own
        // setter.
        void (*fill)(TDocObjectImage&, const std::vector<std::uint8_t>&);
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"truncated PNG", [](TDocObjectImage& i, const std::vector<std::uint8_t>& b) { i.SetPngBytes(b); }, brokenPng},
        {"no bytes at all", [](TDocObjectImage& i, const std::vector<std::uint8_t>& b) { i.SetPngBytes(b); }, {}},
        {"not a Windows metafile",
         [](TDocObjectImage& i, const std::vector<std::uint8_t>& b) { i.SetMetafileBytes(b, true); }, png},
        {"enhanced claimed, Windows given",
         [](TDocObjectImage& i, const std::vector<std::uint8_t>& b) { i.SetMetafileBytes(b, false); },
         BareWinMetafile()},
        {"damaged compressed metafile",
         [](TDocObjectImage& i, const std::vector<std::uint8_t>& b) { i.SetMetafileBytes(b, true, {}, 500); },
         CompressBytes(BareWinMetafile(), 1)},
    };
    for (const Case& c : cases) {
        TDocObject& object = Add(std::make_unique<TDocPicture>());
        c.fill(object.Image, c.bytes);
        // The setters accept the bytes without complaint; the error comes when the image is asked
        // to go live. Afterwards it is still packed with the same number of bytes, and the budget
        // has counted nothing.
        EXPECT_THROW(object.Image.SetPacked(false), EGeneralError) << c.name;
        EXPECT_TRUE(object.Image.IsPacked()) << c.name;
        EXPECT_EQ(object.Image.PackedSize(), std::int64_t(c.bytes.size())) << c.name;
        EXPECT_EQ(Budget.CachedImageCount(), 0) << c.name;
        Manager.RemoveObject(object);
    }
}

TEST_F(ObjectsTest, MemorySizeCountsWhatIsHeld) {
    TDocObject& object = Add(PngPicture(40, 30));
    const std::int64_t packed = object.MemorySize();
    EXPECT_GE(packed, object.Image.PackedSize());
    ASSERT_TRUE(object.Image.SetPacked(false));
    // The packed bytes stay in memory beside the bitmap, which adds four bytes a pixel, 4800 here.
    // BitmapLiveSize goes by the colour depth instead.
    EXPECT_EQ(object.MemorySize(), packed + 40 * 30 * 4);
    auto ole = std::make_unique<TDocOLEObject>();
    ole->Data.assign(1000, 1);
    // An empty object gives the fixed overhead, so the 1000 data bytes must show up on top of it.
    const std::int64_t withoutData = TDocOLEObject().MemorySize();
    EXPECT_GE(ole->MemorySize(), withoutData + 1000);
}

// A photo is decoded at the size it is drawn, kept at that size for the next
// paint, counted at that size, and made again only when the size changes.
TEST_F(ObjectsTest, RasterPicturesGoLiveAtTheSizeDrawn) {
    for (const bool jpeg : {true, false}) {
        TDocObject& object = Add(jpeg ? CreateJpegPicture(EncodeJpeg(64, 48, false, std::vector<std::uint8_t>(64 * 48 * 3, 99)), Doc)
                                      : PngPicture(64, 48));
        TDocObjectImage& image = object.Image;
        EXPECT_EQ(image.PixelSize(), (TPixelSize{64, 48}));
        EXPECT_TRUE(image.IsPacked());
        ASSERT_TRUE(image.SetLiveFor({16, 12}));
        const TDecodedPicture* live = image.Bitmap();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->Width, 16);
        EXPECT_EQ(live->Height, 12);
        // The budget is charged for the reduced bitmap, not for the full 64 x 48 picture.
        EXPECT_EQ(Budget.CachedImageBytes(), image.LiveSize());
        EXPECT_EQ(image.LiveSize(), BitmapLiveSize(*live));
        ASSERT_TRUE(image.SetLiveFor({16, 12}));
        EXPECT_EQ(image.Bitmap(), live) << "the same size is drawn from the cache";
        // Larger: decoded again from the bytes, never beyond the picture's own size.
        ASSERT_TRUE(image.SetLiveFor({200, 150}));
        EXPECT_EQ(image.Bitmap()->Width, 64);
        ASSERT_TRUE(image.SetLiveFor({32, 24}));
        EXPECT_EQ(image.Bitmap()->Width, 32);
        // Three sizes have been made by now, yet one image is counted: a new size replaces the old
        // bitmap and its bytes in the budget.
        EXPECT_EQ(Budget.CachedImageCount(), 1);
        EXPECT_EQ(Budget.CachedImageBytes(), image.LiveSize());
        // Packing keeps the bytes as they came.
        ASSERT_TRUE(image.SetPacked(true));
        // Going live at a reduced size must not replace the stored file, so a JPEG is still a JPEG
        // after packing.
        EXPECT_EQ(image.IsJpeg(), jpeg);
        EXPECT_EQ(Budget.CachedImageBytes(), 0);
        Manager.RemoveObject(object);
    }
}
