#include "model/kerning_pairs.h"

#include <gtest/gtest.h>

#include "model/font_manager.h"
#include "platform/code_pages.h"
#include "platform/private_fonts.h"

namespace {

class KerningTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAnsiCodePage(1252);
        fonts = std::make_unique<TFontManager>(PrivateFontService());
        kerning = std::make_unique<TKerningPairsManager>(*fonts);
    }
    TCharFormatingState Format(int font) const {
        TCharFormatingState format = DefaultCharFormat();
        format[caFont] = font;
        return format;
    }
    std::unique_ptr<TFontManager> fonts;
    std::unique_ptr<TKerningPairsManager> kerning;
};

// Amounts from the fonts' 'kern' tables (fontTools), scaled to 128 pixels per
// em: Liberation Sans AV -152 and To -227, Liberation Serif AV -264 units of 2048.
TEST_F(KerningTest, KernAmountOfTheCurrentFont) {
    EXPECT_EQ(kerning->KernAmount('A', 'V'), 0);  // nothing selected yet
    kerning->SelectKerningPairs(Format(fonts->ArialFont()), -128);
    EXPECT_EQ(kerning->KernAmount('A', 'V'), -10);
    EXPECT_EQ(kerning->KernAmount('T', 'o'), -14);
    EXPECT_EQ(kerning->KernAmount('A', 'b'), 0);
    EXPECT_EQ(kerning->KernAmount('V', 'A'), -10);
    kerning->SelectKerningPairs(Format(fonts->TimesFont()), -128);
    EXPECT_EQ(kerning->KernAmount('A', 'V'), -17);
    EXPECT_EQ(kerning->Entries().size(), 2u);
    kerning->SelectKerningPairs(Format(fonts->ArialFont()), -128);
    EXPECT_EQ(kerning->Entries().size(), 2u);
    EXPECT_EQ(kerning->Current()->UseCount, 2);
}

// The lookup stops at the first second character below the one sought, so
// pairs that arrive out of order must be sorted before it runs.
TEST_F(KerningTest, PairsAreSortedBeforeTheLookup) {
    const std::vector<TKerningPair> unsorted = {
        {'A', 'W', -3}, {'T', 'o', -7}, {'A', 'T', -2}, {'A', 'V', -4}, {'L', 'T', -5}, {'A', 'Y', -6}};
    const auto entry = TKerningPairsManager::MakeEntry(unsorted, Format(fonts->ArialFont()), -10);
    EXPECT_EQ(entry->Count(), 6);
    EXPECT_EQ(entry->Index['A'].Count, 4);
    EXPECT_EQ(entry->Index['T'].Count, 1);
    EXPECT_EQ(entry->Index['B'].Count, 0);
    for (int i = 1; i < entry->Count(); ++i) {
        const auto& a = entry->Pairs[static_cast<std::size_t>(i - 1)];
        const auto& b = entry->Pairs[static_cast<std::size_t>(i)];
        EXPECT_TRUE(a.First < b.First || (a.First == b.First && a.Second < b.Second));
    }
}

TEST_F(KerningTest, TheLeastUsedEntryMakesRoom) {
    const TCharFormatingState format = Format(fonts->ArialFont());
    kerning->SelectKerningPairs(format, -10);
    kerning->SelectKerningPairs(format, -11);
    kerning->SelectKerningPairs(format, -10);  // the first entry is now used twice
    for (int size = 12; size < 12 + kKerningCacheSize - 2; ++size) kerning->SelectKerningPairs(format, -size);
    ASSERT_EQ(kerning->Entries().size(), 40u);
    kerning->SelectKerningPairs(format, -100);
    ASSERT_EQ(kerning->Entries().size(), 40u);
    EXPECT_EQ(kerning->Entries().front()->Format[caSize], -10);
    // The last entry used less than the first was the one before the new one.
    EXPECT_EQ(kerning->Entries()[38]->Format[caSize], -(12 + kKerningCacheSize - 4));
    EXPECT_EQ(kerning->Entries().back()->Format[caSize], -100);
    EXPECT_EQ(kerning->KernAmount('A', 'V'), -7);  // -152 * 100 / 2048 = -7.4
}

}  // namespace
