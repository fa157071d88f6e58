/*
 * Checks the window's calculations that need no window: placing its controls, cascading new
 * windows, lazy pagination, wheel and auto-scroll steps, and the rules for typed characters and
 * for opening an address. The functions get plain numbers or strings, so most tests are tables.
 * The wheel accumulator and the cascade carry a state from one step to the next, and there the
 * order of the rows matters.
 */
#include "view/document_form_layout.h"

#include <gtest/gtest.h>

#include "view/internet_address.h"
#include "view/typed_text.h"

namespace {

TEST(DocumentFormLayout, ChildrenFollowTheOptions) {
    struct LayoutCase {
        TFormControlsOptions Options;
        TFormControlsLayout Expected;
    };
    // With everything shown the bars take 16 and the ruler 24 pixels. The page buttons take 32
    // above the grip: 300 - 16 - 32 = 252. An empty rectangle stands for a control that is not
    // shown, and the text area gets what the others leave.
    const TPoint client{400, 300};
    const LayoutCase cases[] = {
        {{},
         {{0, 0, 384, 24}, {384, 0, 400, 252}, {0, 284, 384, 300}, {384, 252, 400, 284}, {384, 284, 400, 300},
          {0, 24, 384, 284}}},
        // Only the horizontal bar: no page buttons, no grip, the bar spans the full width.
        {{.Ruler = false, .ScrollBars = sbHorizontal}, {{}, {}, {0, 284, 400, 300}, {}, {}, {0, 0, 400, 284}}},
        {{.ScrollBars = sbVertical},
         {{0, 0, 384, 24}, {384, 0, 400, 268}, {}, {384, 268, 400, 300}, {}, {0, 24, 384, 300}}},
        {{.HideAll = true}, {{}, {}, {}, {}, {}, {0, 0, 400, 300}}},
        {{.Preview = true}, {{}, {}, {}, {}, {}, {0, 0, 400, 300}}},
    };
    for (const LayoutCase& c : cases) {
        const TFormControlsLayout got = ArrangeControls(client, c.Options);
        EXPECT_EQ(got.Ruler, c.Expected.Ruler);
        EXPECT_EQ(got.VerScrollBar, c.Expected.VerScrollBar);
        EXPECT_EQ(got.HorScrollBar, c.Expected.HorScrollBar);
        EXPECT_EQ(got.PagePanel, c.Expected.PagePanel);
        EXPECT_EQ(got.SizeGrip, c.Expected.SizeGrip);
        EXPECT_EQ(got.TextArea, c.Expected.TextArea);
    }
}

TEST(DocumentFormLayout, WindowsCascadeUntilTheOffsetNearsTheAvailableSize) {
    const TPoint available{800, 600};
    // The first window starts at the origin whatever the offset; the later ones build on the
    // offset returned before.
    TPoint offset = NextCascadeOffset({}, true, available, 30);
    EXPECT_EQ(offset, (TPoint{0, 0}));
    std::vector<int> offsets;
    for (int i = 0; i < 16; ++i) {
        offset = NextCascadeOffset(offset, false, available, 30);
        offsets.push_back(offset.Y);
    }
    // 600 - 200 = 400: 390 stays below it, 420 would not, so that window starts again.
    EXPECT_EQ(offsets[12], 390);
    EXPECT_EQ(offsets[13], 0);
    EXPECT_EQ(offsets[14], 30);
    // The corner lies 5 pixels beyond the offset, and the far sides stay 10 short of the available
    // size.
    EXPECT_EQ(CascadeRect({30, 30}, available), (TRect{35, 35, 790, 590}));
}

TEST(DocumentFormLayout, LazyPaginationGrowsByAQuarterAndAtLeastOnePage) {
    // More pages are wanted only beyond nine tenths: 900 of 1000 is not yet enough.
    EXPECT_FALSE(WantsMorePages(900, 1000));
    EXPECT_TRUE(WantsMorePages(901, 1000));
    // A quarter is rounded down, but at least one page is added: 3 gives 4, 8 gives 10.
    const std::pair<std::int32_t, std::int32_t> targets[] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {8, 10}, {100, 125}};
    for (auto [count, target] : targets) EXPECT_EQ(PaginationTarget(count), target) << count;
}

TEST(DocumentFormLayout, WheelStepsGatherToWholeNotches) {
    TWheelAccumulator wheel;
    // 120 make a notch and the rest is kept, so three steps of 40 give one. A change of direction
    // drops the rest: after 60, a step of -120 gives a full notch back, where the sum of -60 would
    // give none.
    const std::pair<int, int> steps[] = {{40, 0}, {40, 0}, {40, 1}, {240, 2}, {-30, 0}, {-90, -1}, {60, 0}, {-120, -1}};
    for (auto [delta, notches] : steps) EXPECT_EQ(wheel.Add(delta), notches) << delta;
}

TEST(DocumentFormLayout, AutoScrollRunsAtTheDistanceOutside) {
    EXPECT_EQ(OutsideDistance(50, 10, 100), 0);
    EXPECT_EQ(OutsideDistance(5, 10, 100), -5);
    // The upper bound is exclusive, so 100 is already one pixel outside.
    EXPECT_EQ(OutsideDistance(100, 10, 100), 1);
    // The step is twice the distance less one, with the sign kept: 5 gives 9 and 3 gives 5.
    EXPECT_EQ(AutoScrollStep(-5), -9);
    EXPECT_EQ(AutoScrollStep(3), 5);
    EXPECT_EQ(AutoScrollStep(0), 0);
}

TEST(TypedText, SpacesDigitsAndPunctuationKeepTheFont) {
    // '@', '[' and '`' are direct neighbours of the letter ranges, so a bound that is off by one
    // shows up here.
    const std::pair<std::uint8_t, bool> cases[] = {{' ', true}, {'0', true}, {'@', true}, {'A', false}, {'[', true},
                                                   {'`', true}, {'a', false}, {'~', true}, {0x84, true}, {0x93, true},
                                                   {0xAB, true}, {0xBB, true}, {0xE9, false}, {0x95, false}};
    for (auto [c, keeps] : cases) EXPECT_EQ(KeepsInsertFont(c), keeps) << int(c);
}

TEST(InternetAddress, OnlyWebFtpAndMailAddressesAreOpened) {
    const std::pair<const char*, const char*> cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"someone@example.org", "mailto:someone@example.org"},
        {"ftp.example.org", "ftp://ftp.example.org"},
        {"https://example.org/a?b", "https://example.org/a?b"},
        {"MAILTO:x@y.z", "MAILTO:x@y.z"},
        {"file:///etc/passwd", nullptr},
        {"javascript://alert(1)", nullptr},
        {"smb://host/share", nullptr},
        {"", nullptr},
    };
    // An address without a scheme gets one from its look: "www", "ftp" or an @ sign. One of the
    // accepted schemes leaves the address unchanged, even in capitals, and another scheme or an
    // empty text gives no address.
    for (auto [address, expected] : cases) {
        const std::optional<std::string> got = OpenableAddress(address);
        if (expected == nullptr) EXPECT_FALSE(got) << address;
        else EXPECT_EQ(got.value_or("<none>"), expected) << address;
    }
}

}  // namespace
