/*
 * Checks the rules behind the toolbars and the document bar as plain values, with no window
 * opened. The settings tests go through real files in a temporary folder, so loading, saving and
 * the defaults for a missing key are tested together. The detector of the double Ctrl press keeps
 * state between calls and has to receive its key events in the order they happen. The text parsers
 * and the layout functions work from their arguments alone, and one layout result is passed on to
 * work out the next scroll position.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/toolbar_combo_values.h"
#include "shell/toolbar_settings.h"
#include "shell/toolbar_switch.h"
#include "support/temp_folder.h"

namespace {

TEST(ToolbarSettings, WithoutAFileNoBarShowsInPreviewButAFileLackingTheKeyShowsThem) {
    TTempFolder folder;
    TToolbarSettings settings;
    EXPECT_FALSE(settings.Load(folder.Path() + "/missing.ats"));
    for (const auto& bar : settings.Toolbars) {
        EXPECT_TRUE(bar.Visible);
        EXPECT_FALSE(bar.VisiblePreview);
    }
    const std::string file = folder.Path() + "/Solvanta.ats";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it.
    std::ofstream(file) << "[General Settings]\nLargeButtons=1\n[FORMATTING]\nVisible=0\n";
    EXPECT_TRUE(settings.Load(file));
    EXPECT_TRUE(settings.LargeButtons);
    EXPECT_FALSE(settings.Toolbars[1].Visible);
    // The failed load above left this flag false in the same object. Reading true now shows that
    // Load sets its own value for a key the file lacks.
    EXPECT_TRUE(settings.Toolbars[0].VisiblePreview);
    EXPECT_EQ(settings.Toolbars[1].MainCommands.front(), 209050);
    EXPECT_EQ(settings.Toolbars[2].AlternativeCommands.back(), kToolbarSeparator);
}

TEST(ToolbarSettings, SavedSettingsReadBackAndAHugePluginCountIsCapped) {
    TTempFolder folder;
    // The test does not make the config folder itself, so Save has to manage with a parent folder
    // that may not exist.
    const std::string file = folder.Path() + "/config/Solvanta.ats";
    TToolbarSettings settings;
    settings.FlatButtons = false;
    settings.ImagePlugins = {"one", "two"};
    settings.Toolbars[2].Visible = false;
    settings.Toolbars[0].VisiblePreview = true;
    std::string error;
    ASSERT_TRUE(settings.Save(file, error)) << error;
    TToolbarSettings read;
    ASSERT_TRUE(read.Load(file));
    EXPECT_FALSE(read.FlatButtons);
    EXPECT_EQ(read.ImagePlugins, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(read.Toolbars[2].Visible);
    EXPECT_TRUE(read.Toolbars[0].VisiblePreview);
    // A file without this key reads as true, so false can come back only if Save writes the
    // cleared flag out too.
    EXPECT_FALSE(read.Toolbars[1].VisiblePreview);

    // The count is the largest 32-bit integer, while only the entries A and C exist. The gap at B
    // is skipped, and the result replaces the "one" and "two" read before instead of adding to
    // them.
    std::ofstream(file) << "[General Settings]\n[Image Plugins]\nCount=2147483647\nA=x\nC=z\n";
    ASSERT_TRUE(read.Load(file));
    EXPECT_EQ(read.ImagePlugins, (std::vector<std::string>{"x", "z"}));
}

TEST(ToolbarSettings, AFailedWriteIsReported) {
    TTempFolder folder;
    // A regular file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    const std::string blocker = folder.Path() + "/file";
    std::ofstream(blocker) << "x";
    std::string error;
    EXPECT_FALSE(TToolbarSettings().Save(blocker + "/Solvanta.ats", error));
    EXPECT_FALSE(error.empty());
}

TEST(ToolbarSettings, ShownNeedsTheModesFlagNoHideAllAndCommands) {
    TToolbarSettings settings;
    EXPECT_TRUE(IsToolbarShown(settings, 0, 0, false, false));
    EXPECT_FALSE(IsToolbarShown(settings, 0, 0, true, false));
    EXPECT_FALSE(IsToolbarShown(settings, 0, 0, false, true));
    // This empties command set 0 of the bar and leaves its alternative commands alone, which is
    // why the same bar still shows for set 1.
    settings.Toolbars[0].MainCommands.clear();
    EXPECT_FALSE(IsToolbarShown(settings, 0, 0, false, false));
    EXPECT_TRUE(IsToolbarShown(settings, 0, 1, false, false));
}

constexpr int kCtrl = 0x11, kShiftState = 4, kA = 0x41;

TEST(ToolbarSwitch, TwoQuickPressesOfCtrlSwitch) {
    // Key-down steps use neither shiftHeld nor tick: the detector is given the time and the Shift
    // state on release.
    struct Step { bool down; int key; bool shiftHeld; std::int64_t tick; };
    struct Case { const char* name; std::vector<Step> steps; bool switches; };
    // The limit is 500 ticks. In "quick" the releases at 10 and 200 lie 190 apart and switch; in
    // "slow" those at 10 and 1000 lie 990 apart and do not.
    const Case cases[] = {
        {"quick", {{true, kCtrl, false, 0}, {false, kCtrl, false, 10}, {true, kCtrl, false, 100}, {false, kCtrl, false, 200}}, true},
        {"slow", {{true, kCtrl, false, 0}, {false, kCtrl, false, 10}, {true, kCtrl, false, 900}, {false, kCtrl, false, 1000}}, false},
        {"a key between", {{true, kCtrl, false, 0}, {false, kCtrl, false, 10}, {true, kA, false, 50}, {true, kCtrl, false, 100}, {false, kCtrl, false, 200}}, false},
        {"shift held", {{true, kCtrl, false, 0}, {false, kCtrl, false, 10}, {true, kCtrl, false, 100}, {false, kCtrl, true, 200}}, false},
    };
    for (const Case& c : cases) {
        TToolbarSwitch detector;
        bool switched = false;
        for (const Step& s : c.steps) {
            // KeyUp stands to the left of ||, so it still runs after an earlier step has switched
            // and the detector misses no release.
            if (s.down) detector.KeyDown(s.key, s.key == kCtrl ? kShiftState : kShiftState, false);
            else switched = detector.KeyUp(s.key, s.shiftHeld, s.tick, 500) || switched;
        }
        EXPECT_EQ(switched, c.switches) << c.name;
    }
    // The releases come at ticks 0 and 10, well within the limit, so it is the true passed to
    // KeyDown that prevents the switch.
    TToolbarSwitch hidden;
    for (int i = 0; i < 2; ++i) {
        hidden.KeyDown(kCtrl, kShiftState, true);
        EXPECT_FALSE(hidden.KeyUp(kCtrl, false, 10 * i, 500));
    }
}

TEST(ToolbarComboValues, ZoomText) {
    struct Case { const char* text; std::optional<std::int32_t> zoom; const char* warning; };
    const Case cases[] = {
        {"75 %", 75, ""}, {"75%", 75, ""}, {"  120 ", 120, ""}, {"5", std::nullopt, "Zoom value must be in range [10%, 500%]"},
        {"abc", std::nullopt, "Zoom has invalid value"}, {"", std::nullopt, "Zoom has invalid value"},
    };
    // The warning starts empty for each case, so a text that parses must also leave it untouched.
    for (const Case& c : cases) {
        std::string warning;
        EXPECT_EQ(ParseZoomText(c.text, warning), c.zoom) << c.text;
        EXPECT_EQ(warning, c.warning) << c.text;
    }
}

TEST(ToolbarComboValues, SizeText) {
    struct Case { const char* text; std::optional<std::int32_t> halfPoints; };
    // Sizes are kept in half points: 10.5 gives 21. A quarter point falls between two steps and
    // goes to the lower one here, 10.25 from 20.5 to 20 and 1.25 from 2.5 to 2. 1000 is still
    // accepted, while 1001 and 0.5 are refused.
    const Case cases[] = {{"10.25", 20}, {"10.5", 21}, {"12", 24}, {"0.5", std::nullopt}, {"1001", std::nullopt},
                          {"x", std::nullopt}, {"1000", 2000}, {"1.25", 2}};
    for (const Case& c : cases) {
        std::string warning;
        EXPECT_EQ(ParseFontSizeText(c.text, warning), c.halfPoints) << c.text;
        // A warning and a value exclude each other: a refused text has to explain itself, an
        // accepted one stays silent.
        EXPECT_EQ(warning.empty(), c.halfPoints.has_value()) << c.text;
    }
    EXPECT_EQ(FontSizeText(21), "10.5");
    EXPECT_EQ(FontSizeText(24), "12");
}

}  // namespace

#include "shell/button_bar_layout.h"

namespace {

TEST(ButtonBarLayout, AllFitOrTheScrollButtonsAppear) {
    const TButtonBarLayout wide = LayoutHorizontalBar(800, 3, 0, 0, true);
    EXPECT_FALSE(wide.ScrollButtons);
    EXPECT_EQ(wide.VisibleCount, 3);
    // An equal share of 800 pixels would be over 260 for each button, so 160 acts as the upper
    // limit.
    EXPECT_EQ(wide.ButtonWidth, 160);
    // Twelve documents on a narrow bar: the last one active scrolls into view, and forward is off at the end.
    const TButtonBarLayout narrow = LayoutHorizontalBar(400, 12, 11, 0, true);
    EXPECT_TRUE(narrow.ScrollButtons);
    EXPECT_EQ(narrow.VisibleCount, (400 - 28) / 80);  // (80 x 12 + 4) / 400 is below 3: cells of 80
    EXPECT_EQ(narrow.FirstVisible, 12 - narrow.VisibleCount);
    EXPECT_TRUE(narrow.BackEnabled);
    EXPECT_FALSE(narrow.ForwardEnabled);
    // A scroll moves by one button less than fits, so one stays in view as a landmark. Four fit
    // here: the first visible goes from 8 to 8 - 3 = 5, and button 8 is still shown.
    EXPECT_EQ(ScrolledFirstVisible(narrow, 12, -1), 12 - narrow.VisibleCount - (narrow.VisibleCount - 1));
}

TEST(ButtonBarLayout, DownASideTheButtonsStackAndTheScrollButtonsShareTheRest) {
    const TButtonBarLayout tall = LayoutVerticalBar(400, 3, 0, 0, true);
    EXPECT_FALSE(tall.ScrollButtons);
    EXPECT_EQ(tall.VisibleCount, 3);
    EXPECT_EQ(tall.ButtonWidth, 110);
    // 200 high: (200 - 28) / 22 = 7 rows, 18 pixels over, half of them added to the back button's 12.
    const TButtonBarLayout shortBar = LayoutVerticalBar(200, 12, 11, 0, true);
    EXPECT_TRUE(shortBar.ScrollButtons);
    EXPECT_EQ(shortBar.VisibleCount, 7);
    EXPECT_EQ(shortBar.FirstVisible, 5);
    EXPECT_EQ(shortBar.BackHeight, 21);
    // The parts fill the height exactly: 4 + 21 + 154 + 21 = 200.
    EXPECT_EQ(shortBar.ForwardHeight, 200 - 4 - 21 - 7 * 22);
    EXPECT_TRUE(shortBar.BackEnabled);
    EXPECT_FALSE(shortBar.ForwardEnabled);
    // Too short for a single row: one button still shows.
    EXPECT_EQ(LayoutVerticalBar(30, 4, 0, 0, true).VisibleCount, 1);
}

TEST(ButtonBarLayout, ALongTitleEndsInDotsWithoutSplittingAnAmpersandPair) {
    // A fixed 6 pixels per character makes the results independent of the installed fonts.
    const auto measure = [](const std::string& text) { return static_cast<int>(text.size()) * 6; };
    EXPECT_EQ(ButtonCaption("short", 80, measure), "short");
    // 80 - 38 = 42 pixels: seven characters; "R&&D" must not lose only one of its ampersands.
    EXPECT_EQ(ButtonCaption("ABCDR&&Dreport.rtf", 80, measure), "ABCDR&&...");
    // The first seven characters end in a single ampersand, which Qt would take as a shortcut
    // mark, so it is dropped and six remain. The dots are not counted in the 42 pixels.
    EXPECT_EQ(ButtonCaption("ABCDER&&Dreport.rtf", 80, measure), "ABCDER...");
}

}  // namespace
