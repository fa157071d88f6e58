/*
 * Checks the two steps around painting a picture. PrepareObjectDraw picks a path from the display
 * option, document state and draw flags, and unpacks the image when that path needs pixels.
 * FinishObjectDraw follows the painting: it counts the use, records the image as last painted and
 * packs it again if the budget has no room.
 */
#include "model/object_drawing.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "model/object_fixture.h"

TEST_F(ObjectsTest, DrawPathByOptionAndState) {
    using P = TObjectDrawPath;
    struct Case {
        std::int32_t option;
        bool preview, atOnce;
        std::uint8_t flags;
        P path;
        bool live;
    };
    // Printing wins over the options tried with it and leaves the image packed. Preview replaces
    // placeholders with the real picture, and dsDrawPicturesAtOnce turns the idle option into
    // direct drawing.
    const Case cases[] = {
        {pdNormal, false, false, 0, P::Direct, true},
        // A printed picture is decoded by the printer's canvas, at the size it wants.
        {pdNormal, false, false, odPrinting, P::Printed, false},
        {pdOnIdle, false, false, 0, P::OffScreen, true},
        {pdOnIdle, false, true, 0, P::Direct, true},
        {pdOnIdle, true, false, odSelected, P::OffScreen, true},
        {pdPlaceholders, false, false, 0, P::Placeholder, false},
        {pdPlaceholders, false, false, odSelected, P::Placeholder, false},
        {pdPlaceholders, true, false, 0, P::Direct, true},
        {pdPlaceholders, false, false, odPrinting, P::Printed, false},
    };
    for (const Case& c : cases) {
        Doc.Preview = c.preview;
        if (c.atOnce) Doc.SetDocStateFlag(dsDrawPicturesAtOnce);
        // Each row needs a fresh picture, because a draw can leave the image live and hide whether
        // the next row unpacked it.
        TDocObject& picture = Add(PngPicture());
        EXPECT_EQ(PrepareObjectDraw(picture, c.flags, c.option), c.path) << c.option << " " << int(c.flags);
        EXPECT_EQ(picture.Image.IsPacked(), !c.live) << c.option << " " << int(c.flags);
        Manager.RemoveObject(picture);
        // The state flag was pushed for this row alone; left in place it would change the path of
        // later idle rows.
        if (c.atOnce) Doc.PopDocStateFlags(1);
    }
}

TEST_F(ObjectsTest, DrawingForcesAnImageLiveOverBudget) {
    TDocObject& picture = Add(PngPicture());
    // A plain SetPacked(false) is refused in this state, but a picture being drawn must still
    // appear, so preparing a draw forces it.
    Budget.CountLiveImage(kMaxCachedImageBytes + 1);
    EXPECT_EQ(PrepareObjectDraw(picture, 0, pdNormal), TObjectDrawPath::Direct);
    EXPECT_FALSE(picture.Image.IsPacked());
    Budget.UncountLiveImage(kMaxCachedImageBytes + 1);
}

TEST_F(ObjectsTest, BrokenPictureIsNotDrawn) {
    TDocObject& picture = Add(std::make_unique<TDocPicture>());
    // Setting the bytes does not decode them, so the error comes only when a draw needs pixels.
    // The placeholder path needs none and works even for this picture.
    picture.Image.SetPngBytes({1, 2, 3});
    EXPECT_THROW(PrepareObjectDraw(picture, 0, pdNormal), EGeneralError);
    EXPECT_TRUE(picture.Image.IsPacked());
    EXPECT_EQ(PrepareObjectDraw(picture, 0, pdPlaceholders), TObjectDrawPath::Placeholder);
}

TEST_F(ObjectsTest, FinishingADrawCountsAndRemembers) {
    TDocObject& picture = Add(PngPicture());
    ASSERT_EQ(PrepareObjectDraw(picture, 0, pdNormal), TObjectDrawPath::Direct);
    FinishObjectDraw(picture);
    EXPECT_EQ(picture.Image.UseCount, 1);
    EXPECT_EQ(Budget.LastPaintedImage(), &picture);
    EXPECT_FALSE(picture.Image.IsPacked());

    TDocObject& next = Add(PngPicture());
    ASSERT_EQ(PrepareObjectDraw(next, 0, pdNormal), TObjectDrawPath::Direct);
    picture.Image.UseCount = 7;
    // Registered after both images are live, so that only FinishObjectDraw has to deal with the
    // full budget.
    Budget.CountLiveImage(kMaxCachedImageBytes);
    FinishObjectDraw(next);  // over budget, and used less than the only other live image
    // ReleaseImageFor spares the last painted image, so "next" can be packed here only if the
    // budget is asked before "next" is recorded as last painted.
    EXPECT_TRUE(next.Image.IsPacked());
    EXPECT_FALSE(picture.Image.IsPacked());
    EXPECT_EQ(Budget.LastPaintedImage(), &next);
    Budget.UncountLiveImage(kMaxCachedImageBytes);
}
