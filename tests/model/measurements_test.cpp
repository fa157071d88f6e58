/*
 * Checks conversion between twips and hundredths of a display unit, the text made from those
 * hundredths, and the lookup of named paper sizes. Integer hundredths sit between the two steps,
 * so 1440 twips become 254 and then "2.54 cm". The page tests go from a width and height to a
 * table index, and from there to a name.
 */
#include "model/measurements.h"

#include <gtest/gtest.h>

#include "model/page_sizes.h"

namespace {

using U = TMeasureUnit;

struct ToCase { std::int64_t twips; U unit; std::int64_t hundredths; };
// An inch is 1440 twips, a pica 240 and a point 20. Exact halves go to the even neighbour, with
// the same result on both sides of zero.
constexpr ToCase kToHundredths[] = {
    {1440, U::Centimetres, 254}, {567, U::Centimetres, 100}, {0, U::Centimetres, 0},
    {-1440, U::Centimetres, -254},
    // 720 * 254 / 1440 = 127 exactly; 17 twips are 2.998... hundredths.
    {720, U::Centimetres, 127}, {17, U::Centimetres, 3},
    {1440, U::Inches, 100}, {36, U::Inches, 2},    // 2.5 rounds to even
    {108, U::Inches, 8},    {-36, U::Inches, -2},  // 7.5 rounds to 8, -2.5 to -2
    {20, U::Points, 100},   {1, U::Points, 5},     {240, U::Picas, 100},
    {6, U::Picas, 2},       {18, U::Picas, 8},     // 2.5 and 7.5
};

TEST(Measurements, TwipsToHundredths) {
    for (auto [twips, unit, hundredths] : kToHundredths)
        EXPECT_EQ(TMeasurementsManager::TwipsToHundredths(twips, unit), hundredths) << twips << " " << int(unit);
}

struct FromCase { std::int64_t hundredths; U unit; std::int64_t twips; };
// Results are rounded to whole twips, so a trip there and back can lose a little: 252 hundredths
// of a point become 50 twips, which is 250 hundredths.
constexpr FromCase kToTwips[] = {
    {254, U::Centimetres, 1440}, {100, U::Centimetres, 567}, {-100, U::Centimetres, -567},
    {100, U::Inches, 1440},      {1, U::Inches, 14},          // 14.4
    {100, U::Points, 20},        {252, U::Points, 50},        {262, U::Points, 52},  // 50.4, 52.4
    {25, U::Points, 5},          {-25, U::Points, -5},         {100, U::Picas, 240},
    {5, U::Inches, 72},          {5, U::Picas, 12},
};

TEST(Measurements, HundredthsToTwips) {
    for (auto [hundredths, unit, twips] : kToTwips)
        EXPECT_EQ(TMeasurementsManager::HundredthsToTwips(hundredths, unit), twips) << hundredths << " " << int(unit);
}

TEST(Measurements, FormatMeasure) {
    // A new manager starts in centimetres. SetUnit affects only the overload without a unit
    // argument; the static one uses the unit it is given.
    TMeasurementsManager manager;
    EXPECT_EQ(manager.FormatMeasure(1440), "2.54 cm");
    EXPECT_EQ(TMeasurementsManager::FormatMeasure(1440, U::Inches), "1''");
    EXPECT_EQ(TMeasurementsManager::FormatMeasure(30, U::Points), "1.5 pt");
    EXPECT_EQ(TMeasurementsManager::FormatMeasure(360, U::Picas), "1.5 pi");
    EXPECT_EQ(TMeasurementsManager::FormatMeasure(-1440, U::Centimetres), "-2.54 cm");
    // 9 * 254 / 1440 = 1.59, which rounds to 2 hundredths before the text is made.
    EXPECT_EQ(TMeasurementsManager::FormatMeasure(9, U::Centimetres), "0.02 cm");
    EXPECT_EQ(TMeasurementsManager::FormatHundredths(-5), "-0.05");
    EXPECT_EQ(TMeasurementsManager::FormatHundredths(1210), "12.1");
    EXPECT_EQ(TMeasurementsManager::PercentSuffix(), "%");
    manager.SetUnit(U::Points);
    EXPECT_EQ(manager.FormatMeasure(1440), "72 pt");
}

TEST(PageSizes, TheThirtyFourPredefinedSizes) {
    ASSERT_EQ(PredefinedPageInfos().size(), 34u);
    EXPECT_EQ(GetPredefinedPageInfos(0).Name, "Letter, 8 1/2- by 11-inches");
    // The last entry stands for any size not in the table, and its width of -1 marks it as having
    // no dimensions of its own.
    EXPECT_EQ(GetPredefinedPageInfos(33).Name, "custom");
    EXPECT_EQ(GetPredefinedPageInfos(33).Width, -1);
}

struct PageCase { int width, height; const char* name; int paper; };
// Sizes match within a tolerance: 11925 by 16858 is 20 twips above 11905 by 16838 and is still A4,
// while a width of 11926 is one too many.
const PageCase kPages[] = {
    {11906, 16840, "A4 Sheet, 210- by 297-mm", 9}, {11905, 16838, "A4 Sheet, 210- by 297-mm", 9},
    {11925, 16858, "A4 Sheet, 210- by 297-mm", 9}, {11926, 16838, "custom", 0},
    {12240, 15840, "Letter, 8 1/2- by 11-inches", 1}, {1000, 1000, "custom", 0},
    {16838, 11905, "custom", 0},  // landscape A4 is no predefined size
};

TEST(PageSizes, FindPageSize) {
    for (const auto& c : kPages) {
        EXPECT_EQ(GetPredefinedPageInfos(FindPageSize(c.width, c.height)).Name, c.name) << c.width << "x" << c.height;
        // The paper number is separate from the table index: Letter is entry 0 but paper 1, and a
        // custom size gives paper 0.
        EXPECT_EQ(PaperSizeFor(c.width, c.height), c.paper) << c.width << "x" << c.height;
    }
}

}  // namespace
