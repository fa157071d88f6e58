/*
 * Checks when decoded images exceed the shared limits on count and bytes, and which one is packed
 * to make room. Two documents' managers count in one budget, so drawing in one can pack an image
 * in the other. Tests get over the limit by registering bytes that belong to no image, and those
 * must be taken back afterwards. The last test covers shrinking a picture too large for the
 * budget.
 */
#include "model/image_budget.h"

#include <gtest/gtest.h>

#include "model/object_fixture.h"

TEST(ImageBudget, OverBudgetThresholds) {
    struct Case {
        std::int32_t count;
        std::int64_t bytes;
        bool over;
    };
    // Both limits are inclusive: 96 images and 8388608 bytes still fit, and passing either one is
    // enough to be over.
    const Case cases[] = {
        {0, 0, false},
        {96, 0, false},
        {97, 0, true},
        {1, 8388608, false},
        {1, 8388609, true},
        {96, 8388608, false},
    };
    for (const Case& c : cases) {
        TImageBudget budget;
        // The first image carries all the bytes, so the others raise only the count.
        for (std::int32_t i = 0; i < c.count; ++i) budget.CountLiveImage(i == 0 ? c.bytes : 0);
        EXPECT_EQ(budget.ImageCacheOverBudget(), c.over) << c.count << " images, " << c.bytes << " bytes";
    }
}

TEST_F(ObjectsTest, GoingLiveIsRefusedOverBudgetUnlessForced) {
    TDocObject& picture = Add(PngPicture());
    // These bytes alone break the limit, so the refusal does not depend on the picture's size.
    Budget.CountLiveImage(kMaxCachedImageBytes + 1);
    EXPECT_FALSE(picture.Image.SetPacked(false));
    EXPECT_TRUE(picture.Image.IsPacked());
    EXPECT_TRUE(picture.Image.SetPacked(false, true));
    EXPECT_FALSE(picture.Image.IsPacked());
    Budget.UncountLiveImage(kMaxCachedImageBytes + 1);
}

class ReleaseImageTest : public ObjectsTest {
protected:
    TDocument OtherDoc{TDocumentMode::Hidden};
    // Shares Budget with Manager. Budget is a base class member, so it outlives this manager.
    TObjectManager Other{OtherDoc, Budget};

    TDocObject& Live(TObjectManager& manager, std::int32_t useCount) {
        TDocObject& object = *manager.ObjectById(manager.AddObject(LivePicture(4, 4)));
        object.Image.UseCount = useCount;
        return object;
    }
    // Call this after Live. The added bytes only reach the limit and the live images push past it;
    // an image added later would be packed on arrival.
    void OverBudget() { Budget.CountLiveImage(kMaxCachedImageBytes); }
    void TearDown() override {
        // Tests that call OverBudget keep at least one image live, so being over budget here shows
        // that the extra bytes are still registered.
        if (Budget.ImageCacheOverBudget()) Budget.UncountLiveImage(kMaxCachedImageBytes);
    }
};

TEST_F(ReleaseImageTest, EverythingStaysWithinBudget) {
    TDocObject& drawn = Live(Manager, 5);
    TDocObject& other = Live(Other, 0);
    EXPECT_TRUE(Budget.ReleaseImageFor(drawn));
    EXPECT_FALSE(other.Image.IsPacked());
}

TEST_F(ReleaseImageTest, TheLeastUsedImageElsewhereMakesRoom) {
    TDocObject& drawn = Live(Manager, 5);
    TDocObject& rare = Live(Other, 2);
    TDocObject& often = Live(Other, 4);
    // Packing one small image does not bring the total back under the limit, so the survival of
    // "often" shows that one call packs only one image.
    OverBudget();
    EXPECT_TRUE(Budget.ReleaseImageFor(drawn));
    EXPECT_TRUE(rare.Image.IsPacked());
    EXPECT_FALSE(often.Image.IsPacked());
    EXPECT_FALSE(drawn.Image.IsPacked());
}

TEST_F(ReleaseImageTest, AnImageUsedNoLessIsNotReleasedForIt) {
    TDocObject& drawn = Live(Manager, 3);
    // Equal use is not enough: an image must be used strictly less than the drawn one to be packed
    // for it.
    TDocObject& same = Live(Other, 3);
    OverBudget();
    EXPECT_FALSE(Budget.ReleaseImageFor(drawn));
    EXPECT_FALSE(same.Image.IsPacked());
}

TEST_F(ReleaseImageTest, TheLastPaintedImageAlwaysStays) {
    TDocObject& drawn = Live(Manager, 1);
    TDocObject& busy = Live(Other, 9);
    // With 1 use against 9 the drawn image would normally lose; being the last painted one lifts
    // that comparison.
    Budget.SetLastPaintedImage(&drawn);
    OverBudget();
    EXPECT_TRUE(Budget.ReleaseImageFor(drawn));
    EXPECT_TRUE(busy.Image.IsPacked());
}

TEST_F(ReleaseImageTest, TiesGoToTheLaterDocument) {
    TDocObject& drawn = Live(Manager, 5);
    TDocObject& earlier = Live(Manager, 1);
    TDocObject& later = Live(Other, 1);
    OverBudget();
    EXPECT_TRUE(Budget.ReleaseImageFor(drawn));
    EXPECT_FALSE(earlier.Image.IsPacked());
    EXPECT_TRUE(later.Image.IsPacked());
}

TEST_F(ReleaseImageTest, NothingToReleaseWithoutOtherLiveImages) {
    TDocObject& drawn = Live(Manager, 5);
    // This picture is still packed, so it holds no decoded bytes to give back.
    Other.AddObject(PngPicture());
    OverBudget();
    EXPECT_FALSE(Budget.ReleaseImageFor(drawn));
    // While this flag is set the answer is true even though nothing was released.
    Budget.ImageRebuilding = true;
    EXPECT_TRUE(Budget.ReleaseImageFor(drawn));
}

TEST_F(ReleaseImageTest, AFreedObjectIsForgotten) {
    TDocObject& drawn = Live(Manager, 0);
    Budget.SetLastPaintedImage(&drawn);
    // The budget keeps a plain pointer, which would dangle if removal did not clear it.
    Manager.RemoveObject(drawn);
    EXPECT_EQ(Budget.LastPaintedImage(), nullptr);
}

TEST(ImageBudget, PicturesShownLargerThanTheBudgetAreDecodedSmaller) {
    EXPECT_EQ(WithinImageBudget({1000, 800}), (TPixelSize{1000, 800}));
    const TPixelSize big = WithinImageBudget({8000, 6000});
    EXPECT_LE(std::int64_t(big.Width) * big.Height * 3, kMaxCachedImageBytes);
    // One more pixel each way must break the limit, so the result is as large as the budget
    // allows. At three bytes a pixel, 8000 by 6000 would need 144,000,000 bytes.
    EXPECT_GT(std::int64_t(big.Width + 1) * (big.Height + 1) * 3, kMaxCachedImageBytes);
    EXPECT_NEAR(double(big.Width) / big.Height, 8000.0 / 6000.0, 0.01);
    EXPECT_EQ(WithinImageBudget({100000, 1}).Height, 1);
}
