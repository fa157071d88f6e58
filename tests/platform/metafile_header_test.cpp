/*
 * Runs ReadMetafileFrame over a table of headers, checking the size in twips and the inputs that
 * must yield no frame.
 */
#include "platform/metafile_header.h"

#include <gtest/gtest.h>

#include "support/metafile_fixture.h"

TEST(MetafileHeader, FrameInTwips) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        bool hasFrame;
        std::int32_t width, height;
    };
    // A placeable size becomes size * 1440 / units per inch: 48 at 96 gives 720, and 1 at 1000
    // gives 1.44, expected as 1. The enhanced 2540 is one inch in hundredths of a millimetre,
    // hence 1440.
    const Case cases[] = {
        {"placeable, twips", PlaceableWinMetafile(1440, 720, 1440), true, 1440, 720},
        {"placeable, 96 an inch", PlaceableWinMetafile(96, 48, 96), true, 1440, 720},
        {"placeable, rounding", PlaceableWinMetafile(1, 1, 1000), true, 1, 1},
        {"placeable, no units", PlaceableWinMetafile(100, 100, 0), false, 0, 0},
        {"placeable, empty box", PlaceableWinMetafile(0, 100, 1440), false, 0, 0},
        {"bare Windows metafile", BareWinMetafile(), false, 0, 0},
        {"enhanced", EnhancedMetafile(2540, 1270), true, 1440, 720},
        {"enhanced, empty frame", EnhancedMetafile(0, 0), false, 0, 0},
        {"not a metafile", {0x89, 'P', 'N', 'G'}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto frame = ReadMetafileFrame(c.data);
        ASSERT_EQ(frame.has_value(), c.hasFrame) << c.name;
        // Both sides agree by now, so an absent frame was expected and has no size to compare.
        if (!frame) continue;
        EXPECT_EQ(frame->WidthTwips, c.width) << c.name;
        EXPECT_EQ(frame->HeightTwips, c.height) << c.name;
    }
}
