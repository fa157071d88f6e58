/*
 * Checks how a style's own attributes combine with those of its base styles and the built-in
 * default, how the result is put into words, and what a new or assigned style holds. A fixture
 * builds a chain of three styles that refer to each other by list index, and a table of cases
 * names the style, the stop index and the attribute to read. The description test brings its own
 * context and key text, so the expected strings are fixed here.
 */
#include "model/style.h"

#include <gtest/gtest.h>

#include "model/format_description.h"
#include "style_builder.h"

namespace {

class TCentimetres : public TFormatDescriptionContext {
public:
    std::string FontName(std::int32_t font) const override { return font == 3 ? "Arial" : "Font" + std::to_string(font); }
    // An inch is 1440 twips or 254 hundredths of a centimetre, and adding 720, half the divisor,
    // rounds positive values to the nearest. 1440 twips give 366480 / 1440 = 254. The widening
    // comes before the product, so it cannot overflow.
    std::int64_t TwipsToUnitHundredths(std::int32_t twips) const override { return (std::int64_t{twips} * 254 + 720) / 1440; }
    std::string UnitSuffix() const override { return " cm"; }
};

// [Normal (Arial 10 pt bold, widow control), Child (base 0: not bold, italic),
//  Grand (base 1: superscript, language, bullet)]
class StyleChain : public ::testing::Test {
protected:
    void SetUp() override {
        TStyle& normal = AddStyle(list, "Normal", -1, 0);
        normal.CharFormat[caFont] = 3;
        // Sizes count half points: 20 is described as 10 pt.
        normal.CharFormat[caSize] = 20;
        normal.CharFormat[caBold] = 1;
        normal.ParFormat[paWidowControl] = 1;
        TStyle& child = AddStyle(list, "Child", 0, 1);
        // An explicit 0 is a value of its own, unlike an undefined attribute, so it hides the 1 in
        // Normal.
        child.CharFormat[caBold] = 0;
        child.CharFormat[caItalic] = 1;
        TStyle& grand = AddStyle(list, "Grand", 1, 2);
        grand.CharFormat[caScript] = 1;
        grand.CharFormat[caLanguage] = 1049;
        grand.ParFormat[paBullet] = 1;
        grand.ParFormat[paAlignment] = 2;
    }
    TStyleList list{nullptr, nullptr};
};

struct EffectiveCase {
    // Bases further up than stopAt add nothing; -1 matches no index, so the walk reaches the root.
    std::int32_t style, stopAt;
    int attribute;
    bool isChar;
    std::int32_t value;
};

// Grand sets a language and a bullet, yet both are expected as undefined: the effective formats
// leave them out.
const EffectiveCase kEffective[] = {
    {2, -1, caBold, true, 0},            // the nearer style wins
    {2, -1, caItalic, true, 1},
    {2, -1, caFont, true, 3},            // inherited through two bases
    {2, -1, caSize, true, 20},
    {2, -1, caScript, true, 1},
    {1, -1, caScript, true, kUndefinedAttribute},  // the default leaves script open
    {2, -1, caLanguage, true, kUndefinedAttribute},
    {2, -1, paBullet, false, kUndefinedAttribute},
    {2, -1, paAlignment, false, 2},
    {2, -1, paWidowControl, false, 1},
    {1, -1, paLineSpacing, false, 240},  // from the built-in default
    {1, 1, paWidowControl, false, 0},    // the default itself has none
    {2, 1, caSize, true, 24},            // stopped before Normal
    {2, 1, caBold, true, 0},
    {2, 2, caItalic, true, 0},           // only the default under the style
    {0, -1, caBold, true, 1},
};

std::int32_t EffectiveValue(const TStyle& style, std::int32_t stopAt, int attribute, bool isChar) {
    TCharFormatingState c;
    TParFormatingState p;
    style.GetEffectiveFormats(c, p, stopAt);
    return isChar ? c[attribute] : p[attribute];
}

std::string KeyText(std::uint16_t key) { return key == (kShortCutCtrl | 'G') ? "Ctrl+G" : "?"; }

}  // namespace

TEST_F(StyleChain, EffectiveFormatsInherit) {
    for (const auto& c : kEffective)
        EXPECT_EQ(EffectiveValue(list.GetStyles(c.style), c.stopAt, c.attribute, c.isChar), c.value)
            << "style " << c.style << " stop " << c.stopAt << (c.isChar ? " char " : " par ") << c.attribute;
}

TEST_F(StyleChain, EffectiveFormatsEndAtACircle) {
    // Closes the circle Grand, Child, Normal, Grand. Each walk must end by itself and still let
    // the nearest value win: Child's 0 seen from Grand, Normal's own 1 seen from Normal.
    list.GetStyles(0).BaseStyle = 2;
    EXPECT_EQ(EffectiveValue(list.GetStyles(2), -1, caBold, true), 0);
    EXPECT_EQ(EffectiveValue(list.GetStyles(0), -1, caBold, true), 1);
}

TEST_F(StyleChain, Describe) {
    const TCentimetres context;
    list.GetStyles(2).HotKey = kShortCutCtrl | 'G';
    // With a base, only the differences are listed, so nothing from Child or Normal shows up.
    EXPECT_EQ(list.GetStyles(2).Describe(context, KeyText), "Child + superscript; right alignment\r\nHotkey: Ctrl+G");
    TStyle& plain = AddStyle(list, "Plain", 0);
    EXPECT_EQ(plain.Describe(context, KeyText), "Normal\r\nHotkey: absent");
    // Without a base the effective formats are described, defaults included.
    const std::string normal = list.GetStyles(0).Describe(context, KeyText);
    // A search backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(normal.rfind("font: Arial; font size: 10 pt; bold; not italic", 0), 0u) << normal;
    EXPECT_NE(normal.find("widow/orphan control"), std::string::npos) << normal;
    EXPECT_EQ(normal.substr(normal.size() - 16), "\r\nHotkey: absent");
}

TEST(Style, NewAndAssign) {
    TStyleList list(nullptr, nullptr);
    TStyle fresh;
    EXPECT_EQ(fresh.BaseStyle, -1);
    EXPECT_EQ(fresh.NextStyle, -1);
    EXPECT_EQ(fresh.EditTag, -1);
    EXPECT_FALSE(fresh.IsPredefined);
    EXPECT_EQ(fresh.PredefinedNumber, -1);
    EXPECT_EQ(fresh.CharFormat, TCharFormatingState::Undefined());
    TStyle& source = AddStyle(list, "Source", 3, 4);
    source.EditTag = 9;
    source.PredefinedNumber = 2;
    source.IsPredefined = true;
    TStyle target(nullptr);
    target.Assign(source);
    // Owner and EditTag belong to the target and are not taken over: the source's 9 leaves -1 in
    // place.
    EXPECT_EQ(target.Owner, nullptr);
    EXPECT_EQ(target.EditTag, -1);
    EXPECT_EQ(target.Name, "Source");
    EXPECT_EQ(target.BaseStyle, 3);
    EXPECT_TRUE(target.IsHeading());
    EXPECT_EQ(target.ParFormat, source.ParFormat);
}
