/*
 * Pins the arithmetic that turns an object's size in twips and its percentage scales into scaled
 * twips, layout pixels, screen pixels and the scale that fits an area. Table rows hold literal
 * inputs and results, so a change in rounding or clamping shows up as one failing row. Screen
 * sizes also follow the zoom set on the document, while layout sizes must be the same at zoom 200
 * as at 100.
 */
#include "model/object_sizes.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/doc_object.h"
#include "model/document.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

TEST(ObjectSizes, ScaledTwips) {
    // Rounding is to the nearest twip with halves going up: 1439 at 50 percent is 719.5 and gives
    // 720, 3 at 33 percent is 0.99 and gives 1. A product beyond 32 bits stops at kMax instead of
    // wrapping.
    struct Case {
        std::int32_t twips, percent, scaled;
    };
    const Case cases[] = {
        {1440, 100, 1440}, {1440, 50, 720}, {1441, 50, 721},  // 720.5 rounds up
        {1439, 50, 720},   {3, 33, 1},      {1440, 1000, 14400}, {1440, 5, 72},
        {0, 250, 0},       {1440, 0, 0},    {kMax, 1000, kMax}, {kMax, 100, kMax},
    };
    for (auto [twips, percent, scaled] : cases)
        EXPECT_EQ(ScaledObjectTwips(twips, percent), scaled) << twips << " at " << percent << "%";
}

TEST(ObjectSizes, LayoutAndScreenPixels) {
    struct Case {
        std::int32_t width, height, scaleX, scaleY, zoom;
        TObjectExtent layout, screen;
    };
    // 15 twips make one pixel at zoom 100, so 2880 twips at 50 percent are 1440 twips or 96 layout
    // pixels, and zoom 75 shows them as 72.
    const Case cases[] = {
        {1440, 720, 100, 100, 100, {96, 48}, {96, 48}},
        {1440, 720, 150, 50, 100, {144, 24}, {144, 24}},
        {1440, 720, 100, 100, 200, {96, 48}, {192, 96}},
        {2880, 1440, 50, 50, 75, {96, 48}, {72, 36}},
        {15, 15, 100, 100, 100, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        TDocument doc(TDocumentMode::Hidden);
        doc.ApplyZoomScales(c.zoom);
        TDocPicture picture;
        picture.Width = c.width;
        picture.Height = c.height;
        picture.ScaleX = c.scaleX;
        picture.ScaleY = c.scaleY;
        const TObjectExtent layout = ObjectLayoutSize(picture, doc), screen = ObjectScreenSize(picture, doc);
        EXPECT_EQ(layout.Width, c.layout.Width) << c.width << " at " << c.scaleX;
        EXPECT_EQ(layout.Height, c.layout.Height) << c.height << " at " << c.scaleY;
        EXPECT_EQ(screen.Width, c.screen.Width) << c.width << " zoom " << c.zoom;
        EXPECT_EQ(screen.Height, c.screen.Height) << c.height << " zoom " << c.zoom;
        const TObjectExtent twips = ObjectScaledTwips(picture);
        EXPECT_EQ(twips.Width, ScaledObjectTwips(c.width, c.scaleX));
    }
}

TEST(ObjectSizes, FitScale) {
    struct Case {
        std::int32_t areaWidth, areaHeight, width, height, scale;
    };
    // The result is the smaller of the two area-to-object ratios, held between 1 and 100: 9000 /
    // 27000 is 33 percent and 13000 / 26000 is 50, so 33 wins. An area width of 0 gives 0, which
    // is raised to 1.
    const Case cases[] = {
        {9000, 13000, 4000, 4000, 100},     // fits: never enlarged
        {9000, 13000, 18000, 4000, 50},     // too wide
        {9000, 13000, 4000, 26000, 50},     // too tall
        {9000, 13000, 27000, 26000, 33},    // both: the smaller ratio
        {9000, 13000, 9000, 13000, 100},    // exactly
        {9000, 13000, 13500, 1000, 67},     // 66.7 rounds
        {9000, 13000, 0, 0, 100},           // no size constrains nothing
        {9000, 13000, kMax, 100, 1},        // at least 1 percent
        {0, 13000, 100, 100, 1},
    };
    for (auto [aw, ah, w, h, scale] : cases) EXPECT_EQ(FitObjectScale(aw, ah, w, h), scale) << w << " x " << h;
}

TEST(ObjectSizes, TextsForTheUser) {
    TDocPicture picture;
    // The two scales differ so that swapped axes would show in the text.
    picture.ScaleX = 50;
    picture.ScaleY = 125;
    EXPECT_EQ(ObjectScalingText(picture), "Scaling: 50% on width, 125% on height");
    EXPECT_EQ(ObjectPlaceholderLabel(picture), "Picture");
    EXPECT_EQ(ObjectPlaceholderLabel(TDocOLEObject()), "OLE Object");
}
