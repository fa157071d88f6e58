#include "layout/object_painting.h"

#include <gtest/gtest.h>

#include "model/object_fixture.h"
#include "platform/image_canvas.h"
#include "platform/metafile_writer.h"
#include "platform/recording_canvas.h"

namespace {

// A photo of distinct colours saved as a metafile holding it, as normal-mode
// RTF saves pictures: large enough to be kept drawn.
std::vector<std::uint8_t> PhotoMetafile() {
    TDecodedPicture photo = MakePicture(400, 240, 24, "test");
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 400; ++x) photo.Pixel(x, y) = MakeRgb(x % 256, y, (x * 3 + y) % 256);
    return BitmapToMetafile(photo);
}

TObjectDrawRecord RecordFor(TDocObject& object, const TRect& r, std::uint8_t flags = 0) {
    TObjectDrawRecord record;
    record.Object = &object;
    record.Left = r.Left;
    record.Top = r.Top;
    record.Right = r.Right;
    record.Bottom = r.Bottom;
    record.Flags = flags;
    return record;
}

}  // namespace

// Once drawn, a large metafile is copied from what it gave, its expanded bits
// let go; printing plays it again from its bytes.
TEST_F(ObjectsTest, ALargeMetafileIsPlayedOnceForTheScreen) {
    const std::vector<std::uint8_t> wmf = PhotoMetafile();
    ASSERT_GE(wmf.size(), 262144u);
    auto picture = std::make_unique<TDocPicture>();
    picture->Image.SetMetafileBytes(wmf, true, {8, 10583, 6350});
    TDocObject& object = Add(std::move(picture));
    TDocObjectImage& image = object.Image;
    const TRect r{10, 10, 170, 130};

    TImageCanvas first(200, 150);
    DrawObject(Doc, first, RecordFor(object, r));
    ASSERT_FALSE(image.IsPacked());
    EXPECT_EQ(image.Metafile(), nullptr);
    ASSERT_NE(image.DrawnMetafile({160, 120}), nullptr);
    EXPECT_EQ(image.LiveSize(), BitmapLiveSize(*image.DrawnMetafile({160, 120})));
    EXPECT_EQ(Budget.CachedImageBytes(), image.LiveSize());

    TRecordingCanvas again;
    DrawObject(Doc, again, RecordFor(object, r));
    ASSERT_EQ(again.Calls().size(), 1u);
    EXPECT_EQ(again.Calls()[0].Kind, TCanvasCallKind::CopyPicture);
    TImageCanvas second(200, 150);
    DrawObject(Doc, second, RecordFor(object, r));
    EXPECT_EQ(second.ToPicture().Pixels, first.ToPicture().Pixels);

    TRecordingCanvas printed;
    DrawObject(Doc, printed, RecordFor(object, r, odPrinting));
    EXPECT_GT(printed.Calls().size(), 0u);
    EXPECT_NE(image.Metafile(), nullptr);
    EXPECT_EQ(image.OriginalBytes(), wmf);
    ASSERT_TRUE(image.SetPacked(true));
    EXPECT_EQ(image.OriginalBytes(), wmf);
    EXPECT_EQ(Budget.CachedImageBytes(), 0);
}

// A picture shown larger than the budget holds is kept at the largest size
// it can hold, so that the next paint draws it without decoding it again.
TEST_F(ObjectsTest, APictureShownHugeStaysLiveWithinTheBudget) {
    auto picture = std::make_unique<TDocPicture>();
    picture->Image.SetPngBytes(EncodePng(MakePicture(2400, 1800, 24, "test", MakeRgb(10, 200, 30)), 1));
    TDocObject& object = Add(std::move(picture));
    const TRect r{0, 0, 2400, 1800};
    TRecordingCanvas canvas;
    DrawObject(Doc, canvas, RecordFor(object, r));
    const TDecodedPicture* live = object.Image.Bitmap();
    ASSERT_NE(live, nullptr);
    EXPECT_LE(object.Image.LiveSize(), kMaxCachedImageBytes);
    EXPECT_EQ((TPixelSize{live->Width, live->Height}), WithinImageBudget({2400, 1800}));
    DrawObject(Doc, canvas, RecordFor(object, r));
    EXPECT_EQ(object.Image.Bitmap(), live);
    const auto drawn = canvas.CallsOf(TCanvasCallKind::DrawPicture);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].Rect, r);
}
