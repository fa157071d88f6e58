/*
 * Follows a font from its name to its measured form. A name is matched with the families of the
 * font service and registered with a character set; the resulting index goes into a character
 * format, and SelectFont turns format and height into a cached font with its widths. Registrations
 * of one name in different sets have their own indices but share a FontId. The last tests cover
 * the question put to the user about an absent name and the default font of a new document.
 */
#include "model/font_manager.h"

#include <gtest/gtest.h>

#include "foundation/ansi_case.h"
#include "foundation/errors.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "platform/code_pages.h"
#include "platform/private_fonts.h"

namespace {

// 12 points are 16 pixels at 96 dpi, times 8 is 128. The minus sign asks for an em of that height,
// not a whole line.
constexpr int kMeasuringHeight = -128;  // 12 points at eight times 96 dpi

class FontManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAnsiCodePage(1252);
        // A new manager for each test, so registrations, cache and substitutions start from the
        // same point.
        fonts = std::make_unique<TFontManager>(PrivateFontService());
    }
    TCharFormatingState Format(int font, bool bold = false) const {
        // Only font and bold are set; the height is given to SelectFont separately.
        TCharFormatingState format = DefaultCharFormat();
        format[caFont] = font;
        format[caBold] = bold;
        return format;
    }
    // The true allows a second search with the last word of the name dropped.
    int Register(const std::string& name, int charSet) { return fonts->RegisterFont(name, charSet, true, 0); }
    const TRegisteredFont& Font(int index) const { return fonts->GetRegisteredFonts(index); }
    std::unique_ptr<TFontManager> fonts;
};

TEST_F(FontManagerTest, FamiliesAreSortedAndEveryOneHasARegisteredFont) {
    const auto& families = fonts->Families();
    ASSERT_FALSE(families.empty());
    // Strictly ascending in upper case, so no two families differ only in case.
    for (std::size_t i = 1; i < families.size(); ++i)
        EXPECT_LT(AnsiUpperCase(families[i - 1].Name), AnsiUpperCase(families[i].Name));
    for (const auto& family : families) EXPECT_TRUE(family.HasRegisteredFont) << family.Name;
    const int symbol = fonts->FindFamily("standard symbols ps");
    ASSERT_GE(symbol, 0);
    EXPECT_EQ(fonts->GetFontsFamilies(symbol).CharSet, kSymbolCharSet);
    EXPECT_EQ(fonts->FindFamily("Liberation Sans"), fonts->IndexOfFamily("LIBERATION SANS"));
    EXPECT_EQ(fonts->FindFamily("No Such Family"), -1);
    EXPECT_EQ(fonts->FillFamilyNames().size(), families.size());
}

TEST_F(FontManagerTest, BuiltInFonts) {
    EXPECT_EQ(fonts->GetFontName(fonts->ArialFont()), "Arial");
    EXPECT_EQ(fonts->GetFontName(fonts->TimesFont()), "Times New Roman");
    EXPECT_EQ(fonts->GetFontName(fonts->SymbolFont()), "Symbol");
    EXPECT_TRUE(Font(fonts->ArialFont()).IsFamilyFont);
    EXPECT_EQ(Font(fonts->SymbolFont()).CharSet, kSymbolCharSet);
    // DefaultCharFormat takes no manager, yet its font index has to be the one this manager gave
    // to Times New Roman.
    EXPECT_EQ(DefaultCharFormat()[caFont], fonts->TimesFont());
    EXPECT_EQ(MarkCharFormat()[caFont], fonts->ArialFont());
}

TEST_F(FontManagerTest, ANameWithOneMoreWordFindsItsFamily) {
    // No family has this name, so "Cyr" is dropped and Arial is found. The Russian set asked for
    // is kept, which makes a new registration with Arial's FontId.
    const int cyr = Register("Arial Cyr", kRussianCharSet);
    EXPECT_TRUE(Font(cyr).IsFamilyFont);
    EXPECT_EQ(fonts->GetFontName(cyr), "Arial");
    EXPECT_EQ(Font(cyr).CharSet, kRussianCharSet);
    EXPECT_EQ(Font(cyr).FontId, Font(fonts->ArialFont()).FontId);
    // Only with the retry asked for.
    const int exact = fonts->RegisterFont("Arial Narrowish", 0, false, 0);
    EXPECT_FALSE(Font(exact).IsFamilyFont);
    // One word dropped, not two.
    EXPECT_FALSE(Font(Register("Liberation Sans Extra Wide", 0)).IsFamilyFont);
}

TEST_F(FontManagerTest, RegisteringAgain) {
    const int first = Register("Liberation Serif", kAnsiCharSet);
    // The same name and set give the same index, in whatever case the name is written; another set
    // gives a new one.
    EXPECT_EQ(Register("Liberation Serif", kAnsiCharSet), first);
    EXPECT_EQ(Register("liberation serif", kAnsiCharSet), first);
    const int greek = Register("Liberation Serif", kGreekCharSet);
    EXPECT_EQ(Register("Liberation Serif", kGreekCharSet), greek);
    EXPECT_NE(greek, first);
    EXPECT_EQ(Font(greek).FontId, Font(first).FontId);
    // An undefined set takes a font already registered under the exact name.
    EXPECT_EQ(Register("Liberation Serif", kUndefinedAttribute), first);
    // Finding a registered font must not add an entry, so the count is taken before asking again.
    const std::size_t count = fonts->RegisteredFonts().size();
    EXPECT_EQ(Register("Liberation Serif", kUndefinedAttribute), first);
    EXPECT_EQ(fonts->RegisteredFonts().size(), count);
}

TEST_F(FontManagerTest, UnknownNamesAreRegisteredWithoutFamily) {
    const int unknown = Register("Frobnitz Grotesque", kAnsiCharSet);
    EXPECT_FALSE(Font(unknown).IsFamilyFont);
    EXPECT_EQ(Font(unknown).FamilyIndex, -1);
    EXPECT_EQ(fonts->GetFontName(unknown), "Frobnitz Grotesque");
    EXPECT_EQ(Register("FROBNITZ GROTESQUE", kAnsiCharSet), unknown);
    const int other = Register("Frobnitz Grotesque", kRussianCharSet);
    EXPECT_NE(other, unknown);
    EXPECT_EQ(Font(other).FontId, Font(unknown).FontId);
    // Two sets are registered under this name by now; the undefined set takes the first.
    EXPECT_EQ(Register("Frobnitz Grotesque", kUndefinedAttribute), unknown);
    // Nothing is registered under this name to borrow a set from, so the undefined set becomes
    // ANSI.
    EXPECT_EQ(Font(Register("Zzz", kUndefinedAttribute)).CharSet, kAnsiCharSet);
}

TEST_F(FontManagerTest, SymbolFamiliesAndSymbolRequests) {
    // A symbol family overrides the ANSI set asked for.
    const int symbol = Register("Standard Symbols PS", kAnsiCharSet);
    EXPECT_EQ(Font(symbol).CharSet, kSymbolCharSet);
    EXPECT_EQ(Font(symbol).ActualCharSet, kSymbolCharSet);
    // The other way round the request stands in CharSet, while ActualCharSet tells that the family
    // is not a symbol one.
    const int sans = Register("Liberation Sans", kSymbolCharSet);
    EXPECT_EQ(Font(sans).CharSet, kSymbolCharSet);
    EXPECT_EQ(Font(sans).ActualCharSet, kAnsiCharSet);
}

TEST_F(FontManagerTest, CharSetVariant) {
    const int arial = fonts->ArialFont();
    const int cyrillic = fonts->CharSetVariant(arial, kRussianCharSet);
    EXPECT_EQ(Font(cyrillic).CharSet, kRussianCharSet);
    EXPECT_EQ(Font(cyrillic).FontId, Font(arial).FontId);
    // Asking again reuses the registration made above and adds no second one.
    EXPECT_EQ(fonts->CharSetVariant(arial, kRussianCharSet), cyrillic);
    // The result depends on the family and the new set, not on the variant the search starts from.
    EXPECT_EQ(fonts->CharSetVariant(cyrillic, kAnsiCharSet), fonts->CharSetVariant(arial, kAnsiCharSet));
    // A symbol family keeps its set.
    EXPECT_EQ(fonts->CharSetVariant(fonts->SymbolFont(), kRussianCharSet), fonts->SymbolFont());
}

TEST_F(FontManagerTest, RegisterDocFonts) {
    // The -1 is the index still to be filled in by RegisterDocFonts; the first name also needs its
    // last word dropped to find a family.
    std::vector<TDocFontInfo> table = {{"Times New Roman Cyr", kRussianCharSet, 0x12, -1}, {"Courier New", 0, 0x31, -1}};
    fonts->RegisterDocFonts(table);
    EXPECT_EQ(fonts->GetFontName(table[0].Index), "Times New Roman");
    EXPECT_EQ(Font(table[0].Index).CharSet, kRussianCharSet);
    EXPECT_EQ(fonts->GetFontName(table[1].Index), "Courier New");
}

TEST_F(FontManagerTest, IndexErrors) {
    EXPECT_THROW(fonts->GetRegisteredFonts(-1), EGeneralError);
    try {
        fonts->GetFontsFamilies(100000);
        FAIL();
    } catch (const EGeneralError& e) {
        EXPECT_NE(std::string(e.what()).find("Font family index is out of bounds"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("TFontManager.GetFontsFamilies"), std::string::npos) << e.what();
    }
}

// Expected values from the font files (fontTools): Liberation Serif has
// usWinAscent 1825, usWinDescent 443, a line gap of 87 and 'a' 909 units wide
// at 2048 units per em.
TEST_F(FontManagerTest, SelectFontGivesTheMetricsLayoutReads) {
    const TSharedFont& serif = fonts->SelectFont(Format(fonts->TimesFont()), kMeasuringHeight, false);
    // Units scale by 128 / 2048: 1825 gives 114.06, so 114. The descent is 27.7 rounded to 28 plus
    // the line gap of 5.4 rounded to 5, and 'a' is 56.8, so 57.
    EXPECT_EQ(serif.Ascent, 114);
    EXPECT_EQ(serif.Descent, 28 + 5);
    EXPECT_EQ(serif.Widths['a'], 57);
    EXPECT_EQ(serif.Widths[' '], 32);
    EXPECT_EQ(serif.Format[caSize], kMeasuringHeight);
    const TSharedFont& bold = fonts->SelectFont(Format(fonts->ArialFont(), true), kMeasuringHeight, false);
    EXPECT_EQ(bold.Widths['A'], 92);
    EXPECT_EQ(fonts->CurrentFont(), &bold);
    // Times New Roman is measured here with Liberation Serif, but that does not count as a
    // substitution.
    EXPECT_TRUE(fonts->SubstitutedNames().empty());
}

TEST_F(FontManagerTest, TheCacheFindsFontsAgainAndMakesRoomTenAtATime) {
    const TSharedFont* first = &fonts->SelectFont(Format(fonts->TimesFont()), kMeasuringHeight, false);
    EXPECT_EQ(&fonts->SelectFont(Format(fonts->TimesFont()), kMeasuringHeight, false), first);
    TCharFormatingState colored = Format(fonts->TimesFont());
    colored[caColor] = 6;  // not part of the key
    EXPECT_EQ(&fonts->SelectFont(colored, kMeasuringHeight, false), first);
    // These 39 heights and the font above fill the cache to 40.
    for (int size = 1; size < kSharedFontCacheSize; ++size)
        fonts->SelectFont(Format(fonts->TimesFont()), -size, false);
    EXPECT_EQ(fonts->SharedFonts().size(), 40u);
    // The 41st font makes the manager drop ten first: 40 - 10 + 1 = 31. A font reference is good
    // only until its entry is dropped, so it should not be kept across further selections.
    fonts->SelectFont(Format(fonts->ArialFont()), -10, false);
    EXPECT_EQ(fonts->SharedFonts().size(), 31u);
    EXPECT_EQ(fonts->SharedFonts().back().get(), first);  // position 39 stays
    EXPECT_EQ(fonts->SharedFonts().front().get(), fonts->CurrentFont());
}

TEST_F(FontManagerTest, SortCacheByUse) {
    fonts->SelectFont(Format(fonts->TimesFont()), -10, false);
    fonts->SelectFont(Format(fonts->ArialFont()), -10, false);
    for (int i = 0; i < 3; ++i) {
        fonts->SelectFont(Format(fonts->TimesFont()), -10, false);
        fonts->SelectFont(Format(fonts->TimesFont()), -20, false);
    }
    // Times at -10 has been selected four times, Times at -20 three times and Arial once, so Arial
    // goes last.
    fonts->SortCacheByUse();
    EXPECT_GE(fonts->SharedFonts()[0]->UseCount, fonts->SharedFonts()[1]->UseCount);
    EXPECT_EQ(fonts->SharedFonts().back()->Format[caFont], fonts->ArialFont());
}

TEST_F(FontManagerTest, SubstitutedFacesAreRecordedOnce) {
    const int unknown = Register("Frobnitz Grotesque", kAnsiCharSet);
    const TSharedFont& font = fonts->SelectFont(Format(unknown), kMeasuringHeight, false);
    EXPECT_EQ(font.Font->FaceName(), "Liberation Sans");
    ASSERT_EQ(fonts->SubstitutedNames().size(), 1u);
    EXPECT_EQ(fonts->SubstitutedNames()[0], "Frobnitz Grotesque");
    EXPECT_EQ(fonts->SubstituteFaces()[0], "Liberation Sans");
    // Bold makes another cached font, but the name is already on the list.
    fonts->SelectFont(Format(unknown, true), kMeasuringHeight, false);
    EXPECT_EQ(fonts->SubstitutedNames().size(), 1u);
    // Fonts made for printing record nothing.
    const int other = Register("Other Unknown", kAnsiCharSet);
    // The last argument marks a font for printing.
    fonts->SelectFont(Format(other), kMeasuringHeight, true);
    EXPECT_EQ(fonts->SubstitutedNames().size(), 1u);
}

TEST_F(FontManagerTest, FontsChangedKeepsEveryIndex) {
    const int cyr = Register("Arial Cyr", kRussianCharSet);
    const int unknown = Register("Frobnitz Grotesque", kAnsiCharSet);
    fonts->SelectFont(Format(unknown), kMeasuringHeight, false);
    const std::size_t count = fonts->RegisteredFonts().size();
    // Documents hold registered indices in their formats, so each index must keep its meaning.
    // What depends on the old font list goes: cached fonts, the substitution record and the
    // current font pointer.
    fonts->FontsChanged();
    EXPECT_EQ(fonts->RegisteredFonts().size(), count);
    EXPECT_EQ(fonts->GetFontName(cyr), "Arial");
    EXPECT_EQ(fonts->GetFontName(unknown), "Frobnitz Grotesque");
    EXPECT_TRUE(fonts->SharedFonts().empty());
    EXPECT_TRUE(fonts->SubstitutedNames().empty());
    EXPECT_EQ(fonts->CurrentFont(), nullptr);
}

TEST(FontManager, ScriptSize) {
    // A script size is 65 percent, rounded to the nearest.
    EXPECT_EQ(TFontManager::ScriptSize(24), 16);  // 15.6
    EXPECT_EQ(TFontManager::ScriptSize(20), 13);
    EXPECT_EQ(TFontManager::ScriptSize(10), 7);   // 6.5 rounds up
}

// Adds a user interface that answers from a script and records what it was asked. The base SetUp
// has to be called here, since the override would otherwise leave fonts null.
class ValidateFontNameTest : public FontManagerTest {
protected:
    void SetUp() override {
        FontManagerTest::SetUp();
        auto headless = std::make_unique<THeadlessUserInterface>();
        // Taken before the move, after which the installed interface owns the object; the pointer
        // is valid until TearDown.
        ui = headless.get();
        InstallUserInterface(std::move(headless));
    }
    void TearDown() override { InstallUserInterface(nullptr); }
    THeadlessUserInterface* ui = nullptr;
};

TEST_F(ValidateFontNameTest, ABlankNameIsRefusedForADefinedFont) {
    std::int32_t font = fonts->ArialFont();
    EXPECT_FALSE(fonts->ValidateFontName(font, ""));
    EXPECT_EQ(font, fonts->ArialFont());
    ASSERT_EQ(ui->Asked().size(), 1u);
    EXPECT_EQ(ui->Asked()[0].Text, "Font name cannot be blank");
    // An undefined font stands for no single value, so a blank name is accepted and changes
    // nothing.
    std::int32_t mixed = kUndefinedAttribute;
    EXPECT_TRUE(fonts->ValidateFontName(mixed, ""));
    EXPECT_EQ(mixed, kUndefinedAttribute);
}

TEST_F(ValidateFontNameTest, AnAbsentNameIsUsedOnlyWhenTheUserAgrees) {
    std::int32_t font = fonts->ArialFont();
    // The answers are used up in order: No refuses the first call and leaves the font alone, Yes
    // lets the second register the name.
    ui->Script({TMsgButton::No, TMsgButton::Yes});
    EXPECT_FALSE(fonts->ValidateFontName(font, "Nowhere Sans"));
    EXPECT_EQ(font, fonts->ArialFont());
    EXPECT_TRUE(fonts->ValidateFontName(font, "Nowhere Sans"));
    EXPECT_EQ(fonts->GetFontName(font), "Nowhere Sans");
    ASSERT_EQ(ui->Asked().size(), 2u);
    EXPECT_EQ(ui->Asked()[0].Text,
              "The \"Nowhere Sans\" Font is absent from the System Font List. Ignore and use this font anyway?");
    EXPECT_EQ(ui->Asked()[0].Buttons, Buttons({TMsgButton::Yes, TMsgButton::No}));
}

TEST_F(ValidateFontNameTest, AKnownNameKeepsTheCurrentSet) {
    // Starting from the Russian variant shows that the new name changes the family while the set
    // is carried over.
    std::int32_t font = fonts->CharSetVariant(fonts->ArialFont(), kRussianCharSet);
    EXPECT_TRUE(fonts->ValidateFontName(font, "Liberation Serif"));
    EXPECT_TRUE(ui->Asked().empty());
    EXPECT_EQ(fonts->GetFontName(font), "Liberation Serif");
    EXPECT_EQ(fonts->GetRegisteredFonts(font).CharSet, kRussianCharSet);
}

}  // namespace

// Whether or not anything has asked for fonts yet, a new document starts in the
// Times New Roman the program's font manager registered.
TEST(DocumentDefaultFont, IsTimesNewRomanOfTheInstalledManager) {
    SetAnsiCodePage(1252);
    PrivateFontService();
    // Removes any installed manager, so the document below is the first to need one.
    InstallFontManager(nullptr);
    TDocument document(TDocumentMode::Hidden);
    EXPECT_EQ(FontManager().GetFontName(document.Defaults.DefaultCharFormat[caFont]), "Times New Roman");
    EXPECT_EQ(document.Defaults.DefaultCharFormat[caFont], FontManager().TimesFont());
    EXPECT_EQ(document.Defaults.DefaultCharFormat, DefaultCharFormat());
}
