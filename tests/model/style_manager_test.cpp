/*
 * Checks the predefined styles and the three ways a list meets them: matching, ensuring a Normal
 * style, and finding or creating a style by name. The predefined list holds Normal at 0 and
 * Heading n at index n, so a style's PredefinedNumber is also its index there. MatchPredefined
 * rewrites names and flags in place, EnsureNormal adds what is missing, and FindOrCreateByName
 * puts a new style into a separate list. The last of these may ask the user, so its fixture
 * installs the headless interface.
 */
#include "model/style_manager.h"

#include <gtest/gtest.h>

#include "foundation/string_table.h"
#include "scripted_ui.h"
#include "style_builder.h"

TEST(StyleManager, PredefinedStyles) {
    const TStyleList& predefined = StyleManager().Predefined();
    ASSERT_EQ(predefined.Count(), 10);
    const TStyle& normal = predefined.GetStyles(0);
    EXPECT_EQ(normal.InternalName, "Normal");
    EXPECT_EQ(normal.Name, GetStr(5000));
    EXPECT_EQ(normal.HotKey, kShortCutCtrl | kShortCutShift | 'N');
    EXPECT_EQ(normal.BaseStyle, -1);
    EXPECT_EQ(normal.NextStyle, 0);
    EXPECT_EQ(normal.CharFormat[caFont], MarkCharFormat()[caFont]);
    EXPECT_EQ(normal.CharFormat[caSize], 20);
    // Bold is left open on purpose of the test: defined attributes are fixed above, and everything
    // checked here must stay undefined.
    EXPECT_FALSE(normal.CharFormat.IsDefined(caBold));
    for (const int a : {paLineSpacing, paSpacingMultiple, paAlignment, paWidowControl, paStyle})
        EXPECT_TRUE(normal.ParFormat.IsDefined(a)) << a;
    EXPECT_FALSE(normal.ParFormat.IsDefined(paTabTable));
    for (int n = 1; n <= 9; ++n) {
        const TStyle& heading = predefined.GetStyles(n);
        EXPECT_EQ(heading.InternalName, "Heading " + std::to_string(n));
        // The shown name comes from the string table, while the internal name is fixed English
        // text.
        EXPECT_EQ(heading.Name, FmtStr(5020, n));
        EXPECT_TRUE(heading.IsPredefined && heading.IsHeading());
        EXPECT_EQ(heading.PredefinedNumber, n);
        EXPECT_EQ(heading.NextStyle, -1);
        // A predefined heading carries no character attribute of its own.
        EXPECT_EQ(heading.CharFormat, TCharFormatingState::Undefined());
    }
    EXPECT_EQ(predefined.GetStyles(3).Name, "Heading 3");
}

TEST(StyleManager, MatchPredefined) {
    struct Case { const char* internalName; const char* name; std::int32_t number; const char* matchedName; };
    // The internal name is tried first, then the shown name. A match overwrites both with the
    // predefined ones, so Titre shown as Heading 2 ends up as Heading 2 in both. Without a match
    // the number is -1 and the shown name becomes the internal one. Heading 10 finds nothing, as
    // the predefined headings end at 9.
    const Case cases[] = {
        {"heading 3", "whatever", 3, "Heading 3"},     // by internal name, case aside
        {"NORMAL", "", 0, "Normal"},
        {"Titre", "Heading 2", 2, "Heading 2"},         // by the shown name
        {"Custom", "Shown", -1, "Custom"},              // the internal name is shown
        {"Heading 10", "Heading 10", -1, "Heading 10"},
    };
    TStyleList list(nullptr, nullptr);
    for (const auto& c : cases) {
        TStyle& s = AddStyle(list, c.internalName);
        s.Name = c.name;
        s.IsPredefined = c.number < 0;  // the opposite, to see it set
    }
    StyleManager().MatchPredefined(list);
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        // Valid because matching keeps the order and count of the list.
        const auto& c = cases[i];
        const TStyle& s = list.GetStyles(i);
        EXPECT_EQ(s.PredefinedNumber, c.number) << c.internalName;
        EXPECT_EQ(s.IsPredefined, c.number >= 0) << c.internalName;
        EXPECT_EQ(s.Name, c.matchedName) << c.internalName;
        if (c.number >= 0) {
            // The spelling is put right too: NORMAL becomes Normal.
            EXPECT_EQ(s.InternalName, StyleManager().Predefined().GetStyles(c.number).InternalName);
        }
    }
}

TEST(StyleManager, EnsureNormal) {
    TStyleList empty(nullptr, nullptr);
    StyleManager().EnsureNormal(empty);
    ASSERT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.GetStyles(0).Name, "Normal");
    EXPECT_EQ(empty.GetStyles(0).NextStyle, 0);
    EXPECT_TRUE(empty.GetStyles(0).IsPredefined);

    TStyleList withNormal(nullptr, nullptr);
    AddStyle(withNormal, "Body");
    // Lower case and at index 1: it still counts as the Normal style, so nothing is added and the
    // style is neither moved nor reformatted.
    AddStyle(withNormal, "normal").CharFormat[caBold] = 1;
    StyleManager().EnsureNormal(withNormal);
    ASSERT_EQ(withNormal.Count(), 2);
    EXPECT_EQ(withNormal.GetStyles(1).CharFormat[caBold], 1);  // never replaced
}

namespace {

// [Normal, Body (base 0, next itself), Note (base 1, next 0)]
class FindOrCreate : public ScriptedUi {
protected:
    void SetUp() override {
        // Installs the interface first, so that headless is set before a test scripts an answer.
        ScriptedUi::SetUp();
        AddStyle(list, "Normal", -1, 0);
        AddStyle(list, "Body", 0, 1);
        AddStyle(list, "Note", 1, 0);
        StyleManager().MatchPredefined(list);
        // Markers in the selection, to be found again in a style created from it.
        selection[caBold] = 1;
        parSelection[paAlignment] = 3;
    }
    bool Find(const std::string& name, std::int32_t selectedStyle, std::int32_t shown = 1) {
        // A fresh result, so that no list or flag from an earlier call carries over. The index
        // passed in is the style shown before the user typed a name.
        result = TFindStyleResult{};
        result.StyleIndex = shown;
        parSelection[paStyle] = selectedStyle;
        return StyleManager().FindOrCreateByName(list, name, result, parSelection, selection);
    }
    TStyleList list{nullptr, nullptr};
    TFindStyleResult result;
    TCharFormatingState selection = TCharFormatingState::Undefined();
    TParFormatingState parSelection = TParFormatingState::Undefined();
};

}  // namespace

TEST_F(FindOrCreate, FoundByName) {
    // Found without regard to case. The index passed in, 1, is overwritten with 2.
    EXPECT_TRUE(Find("note", 0));
    EXPECT_EQ(result.StyleIndex, 2);
    EXPECT_FALSE(result.Created);
    EXPECT_EQ(result.NewList, nullptr);
    EXPECT_TRUE(headless->Asked().empty());
}

TEST_F(FindOrCreate, BlankName) {
    // With no style shown before, a blank name is refused silently; with style 1 shown it also
    // brings an error message.
    EXPECT_FALSE(Find("", 0, -1));
    EXPECT_TRUE(headless->Asked().empty());
    EXPECT_FALSE(Find("", 0, 1));
    ASSERT_EQ(headless->Asked().size(), 1u);
    EXPECT_EQ(headless->Asked()[0].Text, GetStr(2060));
    EXPECT_EQ(headless->Asked()[0].Kind, TMessageKind::Error);
}

TEST_F(FindOrCreate, DeclinedLeavesNothing) {
    headless->Script(TMsgButton::No);
    EXPECT_FALSE(Find("Quote", 1));
    ASSERT_EQ(headless->Asked().size(), 1u);
    EXPECT_EQ(headless->Asked()[0].Text, ExpandLineBreaks(FmtStr(2100, std::string("Quote"))));
    EXPECT_EQ(headless->Asked()[0].Buttons, Buttons({TMsgButton::Yes, TMsgButton::No}));
    EXPECT_EQ(result.NewList, nullptr);
    // The refusal comes before anything is built, so there is neither a new list nor a change to
    // this one.
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(FindOrCreate, CreatedFromTheSelection) {
    struct Case { const char* what; std::int32_t selected; std::int32_t base, next; };
    // The new style stands beside the selected one: it takes that style's base, not the style
    // itself. Note has base 1 and next 0, and both are copied. Body is its own next style, so the
    // new one becomes its own next at index 3. Without a single selected style the base is Normal
    // and the next style again itself.
    const Case cases[] = {
        {"no single style selected", kUndefinedAttribute, 0, 3},
        {"a style that is its own next", 1, 0, 3},
        {"a style with another next", 2, 1, 0},
    };
    for (const auto& c : cases) {
        headless->Script(TMsgButton::Yes);
        ASSERT_TRUE(Find("Heading 4", c.selected)) << c.what;
        ASSERT_NE(result.NewList, nullptr);
        EXPECT_TRUE(result.Created);
        EXPECT_EQ(result.StyleIndex, 3);
        EXPECT_EQ(list.Count(), 3) << "the document's list is left alone";
        // The separate list has the document's three styles and the new one after them; the caller
        // receives it through the result.
        const TStyle& created = result.NewList->GetStyles(3);
        EXPECT_EQ(created.BaseStyle, c.base) << c.what;
        EXPECT_EQ(created.NextStyle, c.next) << c.what;
        EXPECT_EQ(created.CharFormat, selection);
        EXPECT_EQ(created.ParFormat[paAlignment], 3);
        // The selection held the selected style's index here, so it has to be replaced by the new
        // style's own.
        EXPECT_EQ(created.ParFormat[paStyle], 3);
        EXPECT_EQ(created.PredefinedNumber, 4) << "matched against the predefined styles";
        EXPECT_EQ(result.NewList->GetStyles(0).Name, "Normal");
    }
}
