/*
 * Checks the nearest palette lookup, the resolving of document colours to palette indices, and the
 * text form of colour schemes with its parser and formatter. Scheme text is a name, an underscore,
 * then groups of eight hexadecimal digits in role order; a role without a group holds kUnsetColor
 * and falls back to a default when it is read. The manager tests look up the predefined schemes by
 * index, then switch between a user palette and the standard one and read colours back by role.
 */
#include "model/color_manager.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace {

struct NearestCase { int r, g, b; int index; };
// Distance is the sum of the three channel differences. 160 lies 96 from a gray of 128 and 96 from
// a light gray of 192, so the tie goes to the lower index 15; 161 is 99 and 93 away, which tips it
// to 16.
constexpr NearestCase kNearest[] = {
    {130, 130, 130, 15}, {0, 0, 0, 1},       {255, 255, 255, 8}, {192, 192, 192, 16}, {200, 10, 10, 6},
    {0, 0, 200, 2},      {100, 0, 100, 12},  {64, 64, 64, 1},    // 192 from black and from gray: the lower index
    {160, 160, 160, 15}, {161, 161, 161, 16},
};

TEST(ColorManager, NearestPaletteIndex) {
    for (auto [r, g, b, index] : kNearest) EXPECT_EQ(NearestPaletteIndex(RGBColor(r, g, b)), index) << r << "," << g << "," << b;
}

TEST(ColorManager, MapDocColors) {
    // The first entry is flagged automatic, so its red is ignored and the old index 9 is replaced
    // by kAutoColor. The second differs from pure red by 5 + 5 and lands on index 6.
    std::vector<TDocColorInfo> colors = {{true, RGBColor(255, 0, 0), 9}, {false, RGBColor(250, 5, 0), 0}};
    MapDocColors(colors);
    EXPECT_EQ(colors[0].Index, kAutoColor);
    EXPECT_EQ(colors[1].Index, 6);
}

TEST(ColorManager, PaletteNamesAndColours) {
    EXPECT_EQ(PaletteColorName(0), "Auto");
    EXPECT_EQ(PaletteColorName(15), "Gray");
    EXPECT_EQ(PaletteColorName(16), "Lightgray");
    EXPECT_EQ(PaletteRGB(9), RGBColor(0, 0, 128));
    EXPECT_THROW(PaletteRGB(17), EGeneralError);
}

TEST(ColorScheme, AGroupIsReadMostSignificantDigitFirst) {
    const TColorScheme scheme = ParseColorScheme("Mine_00FF0000");
    EXPECT_EQ(scheme.Name, "Mine");
    // The group reads as 0x00FF0000, and a colour value keeps red in its lowest byte, so this is
    // pure blue and not red.
    EXPECT_EQ(scheme.Colors[0], RGBColor(0, 0, 255));
    for (int role = 1; role < kColorRoleCount; ++role) EXPECT_EQ(scheme.Colors[role], kUnsetColor) << role;
    EXPECT_EQ(RoleColor(scheme.Colors, crPageMarginBorder), RGBColor(0, 0, 255));
    // An unset role takes its own default, here the system window colour.
    EXPECT_EQ(RoleColor(scheme.Colors, crPageBackground), SystemColor(TSystemColor::Window));
}

// Every one of the 28 groups is kept: the last two roles (the custom dialog's
// text and border) must survive a round trip through the options.
TEST(ColorScheme, AllTwentyEightGroupsAreReadAndWritten) {
    TColorScheme scheme;
    scheme.Name = "Full";
    // The three channels vary with the role, so a dropped or swapped group changes the result;
    // role 27 gives 27, 54 and 255 - 27 = 228.
    for (int role = 0; role < kColorRoleCount; ++role) scheme.Colors[role] = RGBColor(role, 2 * role, 255 - role);
    const std::string text = FormatColorScheme(scheme);
    // "Full" and its underscore take 5 characters and the groups 28 * 8 = 224, so 229 in all.
    EXPECT_EQ(text.size(), 5u + 28 * 8);
    const TColorScheme back = ParseColorScheme(text);
    EXPECT_EQ(back.Name, "Full");
    EXPECT_TRUE(SameColors(back, scheme));
    EXPECT_EQ(back.Colors[27], RGBColor(27, 54, 228));
    // A 29th group is ignored; a group that is not hexadecimal ends the reading.
    EXPECT_TRUE(SameColors(ParseColorScheme(text + "00000001"), scheme));
    // The first group is kept as 1. The second holds G, so reading stops there and role 1 stays
    // unset.
    const TColorScheme cut = ParseColorScheme("Cut_0000000100GG0000");
    EXPECT_EQ(cut.Colors[0], 1);
    EXPECT_EQ(cut.Colors[1], kUnsetColor);
}

TEST(ColorScheme, NamesMayHoldUnderscores) {
    // The groups follow the last underscore; the earlier one belongs to the name.
    EXPECT_EQ(ParseColorScheme("My_Scheme_00000000").Name, "My_Scheme");
    EXPECT_EQ(ParseColorScheme("My_Scheme_00000000").Colors[0], 0);
}

TEST(ColorManager, PredefinedSchemes) {
    TColorManager manager;
    ASSERT_EQ(manager.PredefinedSchemes().size(), 17u);
    EXPECT_EQ(manager.GetPredefinedColorSchemes(0).Name, "Standard");
    const TColorScheme& mustard = manager.GetPredefinedColorSchemes(2);
    EXPECT_EQ(mustard.Name, "Mustard Mood");
    EXPECT_EQ(mustard.Colors[22], 0x00DA5B25);
    EXPECT_EQ(mustard.Colors[23], kUnsetColor);
    // Tomato Rhapsody sets all 28 roles: only reading all 28 groups keeps the
    // custom dialog's text and border colours.
    const TColorScheme& tomato = manager.GetPredefinedColorSchemes(3);
    EXPECT_EQ(tomato.Name, "Tomato Rhapsody");
    EXPECT_EQ(tomato.Colors[26], RGBColor(0, 255, 0));
    EXPECT_EQ(tomato.Colors[27], RGBColor(0, 0, 0));
    EXPECT_EQ(manager.GetPredefinedColorSchemes(16).Name, "Plum Aroma");
    EXPECT_THROW(manager.GetPredefinedColorSchemes(17), EGeneralError);
    try {
        manager.GetPredefinedColorSchemes(-1);
    } catch (const EGeneralError& e) {
        EXPECT_NE(std::string(e.what()).find("Predefined color scheme"), std::string::npos);
    }
}

TEST(ColorManager, PalettesAndTheirRoles) {
    TColorManager manager;
    TColorScheme user;
    user.Colors[crAutoText] = RGBColor(10, 20, 30);
    user.Colors[crSpecialSymbol] = RGBColor(1, 2, 3);
    manager.ApplyUserScheme(user);
    EXPECT_EQ(manager.TextColor(kAutoColor), RGBColor(10, 20, 30));
    // Index 6 is a fixed palette entry, so the user scheme does not change it; kAutoColor above is
    // taken from the scheme.
    EXPECT_EQ(manager.TextColor(6), RGBColor(255, 0, 0));
    EXPECT_EQ(manager.ActiveColor(crRulerNewTabPosition), RGBColor(255, 0, 0));
    // Changing to the standard palette hides the user colours without discarding them:
    // UseUserPalette brings back 1, 2, 3 below without the scheme being applied again.
    manager.UseStandardPalette();
    EXPECT_EQ(manager.TextColor(kAutoColor), RGBColor(0, 0, 0));
    EXPECT_EQ(manager.ActiveColor(crSpecialSymbol), SystemColor(TSystemColor::WindowText));
    manager.UseUserPalette();
    EXPECT_EQ(manager.ActiveColor(crSpecialSymbol), RGBColor(1, 2, 3));
    EXPECT_EQ(ColorRoleName(crCustomDialogTextBorder), "Custom Dialog Text Border");
    // One group sets role 0 to black and leaves the others unset, which is exactly the standard
    // scheme.
    EXPECT_TRUE(SameColors(TColorManager::StandardScheme(), ParseColorScheme("x_00000000")));
}

}  // namespace
