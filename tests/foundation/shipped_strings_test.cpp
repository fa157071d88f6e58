#include "foundation/string_table.h"

#include <gtest/gtest.h>

// A sample from every area of the shipped table, chosen where a transcription
// slip would hurt: placeholders, "||" line breaks, leading and trailing spaces
// the callers concatenate with, and texts that other entries are built from.
struct ShippedCase { int id; const char* text; };
constexpr ShippedCase kShipped[] = {
    {100, "Solvanta 1.0"},
    {200, "Out Of Memory"},
    {210, "Cannot open file \"%s\""},
    {430, "Exception:||%s"},
    {1220, "At %f%s  Line %d  Col %d"},
    {1300, "Scaling: %d%% on width, %d%% on height"},
    {1341, "Overwrite"},
    {1425, "Encrypted"},
    {2620, "No (other) instance of||\"%s\"||could be found"},
    {2860, "All Files (*.*)|*.*"},
    {3076, "Lightgray"},
    {3100, "17"},
    {3120, "Standard_"},
    {3227, "Custom Dialog Text Border"},
    {3400, " cm"},
    {3420, "''"},
    {3600, "34"},
    {3622, "11905;16838;9;A4 Sheet, 210- by 297-mm"},
    {3653, "-1;-1;0;custom"},
    {3740, "&Undo "},
    {3840, "operation"},
    {4287, "convert between code pages"},
    {4390, "change default language coding"},
    {5020, "Heading %d"},
    {6100, "%s value must be in range [%s, %s]"},
    {6514, "Any L&etter"},
    {7140, "\"%s\" is not a valid constant in %s notation"},
    {50000, "Version: %s"},
};

TEST(ShippedStrings, ChosenEntriesHaveTheirTexts) {
    for (auto [id, text] : kShipped) EXPECT_EQ(GetStr(id), text) << id;
}

TEST(ShippedStrings, LongestEntryIsKeptWhole) {
    const std::string text = GetStr(48000);
    EXPECT_EQ(text.size(), 299u);
    EXPECT_EQ(text.substr(0, 39), "Unable to initialize HTML Help Control.");
    EXPECT_EQ(text.substr(text.size() - 18), "Control right now?");
}

TEST(ShippedStrings, ArgumentMessagesQuoteTheValue) {
    EXPECT_EQ(FmtStr(7040, "[0, 1000]", 1001.0), "argument must be in range [0, 1000] (argument value: 1001)");
    EXPECT_EQ(FmtStr(7060, 2.5), "argument must be an integer (argument value: 2.5)");
}
