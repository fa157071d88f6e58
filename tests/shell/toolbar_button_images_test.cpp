// The toolbar pictures: every command of the image list has one of its own (not
// the letter tile that stands in for unknown commands), at both scales and in
// both looks.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <set>
#include <vector>

#include "foundation/resources.h"
#include "foundation/toolbar_image_table.h"
#include "shell/toolbar_button_images.h"
#include "support/qt_application.h"

namespace {

// An id without a picture, used to get the letter tile for comparison.
constexpr int kUnknownCommand = -1;

std::vector<std::int32_t> ImageCommands() {
    return ToolbarImageCommands(LoadResourceData("TOOLBARIMAGECOMMANDS", "TOOLBARIMAGECOMMANDS"));
}

QByteArray Pixels(const QImage& image) {
    // Images may come in different formats, so they are brought to one before their bytes are
    // compared. At four bytes a pixel the rows have no padding, which could differ between equal
    // pictures. The QByteArray copies the bytes and so outlives this image.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(plain.constBits()), plain.sizeInBytes());
}

int OpaquePixels(const QImage& image) {
    // Counts every pixel that is not fully transparent, faint ones included.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(ToolbarButtonImages, EveryListedCommandHasAPictureOfItsOwn) {
    EnsureApplication();
    const auto commands = ImageCommands();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(commands.empty());
    std::set<QByteArray> seen;
    for (const std::int32_t id : commands) {
        for (const int scale : {1, 2}) {
            const QImage picture = ToolbarButtonImage(id, "Xylophone", scale, false);
            // The tile gets the same caption and scale, so a difference can only come from the
            // command id.
            const QImage tile = ToolbarButtonImage(kUnknownCommand, "Xylophone", scale, false);
            EXPECT_NE(Pixels(picture), Pixels(tile)) << id << " at " << scale << "x is the letter tile";
            // A picture of its own does not depend on the caption as the tile does.
            EXPECT_EQ(Pixels(picture), Pixels(ToolbarButtonImage(id, "Quartz", scale, false))) << id;
            // A nearly blank picture fails: more than 10 of 256 pixels are needed at scale 1, and
            // more than 40 of 1024 at scale 2.
            EXPECT_GT(OpaquePixels(picture), 10 * scale * scale) << id;
        }
        // insert() reports false when an earlier command gave the same bytes.
        EXPECT_TRUE(seen.insert(Pixels(ToolbarButtonImage(id, "", 1, false))).second)
            << id << " looks like another command";
    }
}

TEST(ToolbarButtonImages, ScalesGiveDevicePixelsOfTheirSize) {
    EnsureApplication();
    for (const std::int32_t id : {100, 3440, 9246, 1000000000, kUnknownCommand})
        for (const int scale : {1, 2})
            for (const bool grayed : {false, true}) {
                const QImage image = ToolbarButtonImage(id, "Cut", scale, grayed);
                // At scale 2 the image is 32 by 32 pixels with a device pixel ratio of 2, so its
                // size in layout units stays 16 by 16, as at scale 1.
                EXPECT_EQ(image.size(), QSize(16 * scale, 16 * scale)) << id;
                EXPECT_EQ(image.devicePixelRatio(), scale) << id;
                EXPECT_EQ(image.deviceIndependentSize(), QSizeF(kToolbarImageSize, kToolbarImageSize)) << id;
            }
}

TEST(ToolbarButtonImages, GrayedLookIsAFadedGreyOfTheNormalOne) {
    EnsureApplication();
    for (const std::int32_t id : ImageCommands()) {
        const QImage normal = ToolbarButtonImage(id, "", 2, false);
        const QImage grey = ToolbarButtonImage(id, "", 2, true);
        // The loop reads both images at the same coordinates, so their sizes must agree before it
        // starts.
        ASSERT_EQ(grey.size(), normal.size());
        bool coloured = false;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const QColor g = grey.pixelColor(x, y), n = normal.pixelColor(x, y);
                // Gathered over the whole image, so a coloured picture is reported once and not
                // for each pixel.
                coloured |= g.red() != g.green() || g.green() != g.blue();
                // The grey look has at most half the opacity: 255 allows 255 / 2 + 1 = 128. The
                // extra 1 leaves room for rounding.
                EXPECT_LE(g.alpha(), n.alpha() / 2 + 1) << id << " at " << x << "," << y;
            }
        EXPECT_FALSE(coloured) << id;
    }
}

TEST(ToolbarButtonImages, UnknownCommandsShowTheirCaptionsLetter) {
    EnsureApplication();
    EXPECT_NE(Pixels(ToolbarButtonImage(kUnknownCommand, "&Bold", 1, false)),
              Pixels(ToolbarButtonImage(kUnknownCommand, "&Italic", 1, false)));
    // The ampersand of the access key is skipped and case is ignored, so both captions give the
    // same letter.
    EXPECT_EQ(Pixels(ToolbarButtonImage(kUnknownCommand, "&Bold", 1, false)),
              Pixels(ToolbarButtonImage(kUnknownCommand, "b", 1, false)));
}

TEST(ToolbarButtonImages, IconCarriesBothLooksAtBothScales) {
    EnsureApplication();
    const QIcon icon = ToolbarButtonIcon(3420, "Cut");
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // The sizes are in pixels: 16 for scale 1 and 32 for scale 2. Both looks must hold both
        // sizes.
        const QList<QSize> sizes = icon.availableSizes(mode);
        EXPECT_TRUE(sizes.contains(QSize(16, 16))) << mode;
        EXPECT_TRUE(sizes.contains(QSize(32, 32))) << mode;
    }
}

}  // namespace
