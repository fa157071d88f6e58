#include "dialogs/style_list_editing.h"

#include <gtest/gtest.h>

#include "foundation/string_table.h"
#include "model/style_list.h"
#include "model/style_manager.h"
#include "support/headless_ui_scope.h"

namespace {

class StyleListEditingTest : public ::testing::Test {
protected:
    // The expected indices rest on this: the list starts with one style at 0, so the first Add in
    // a test returns 1.
    StyleListEditingTest() { StyleManager().EnsureNormal(Document); }
    // A style of the document's list named `name` on base `base`; its index.
    std::int32_t Add(const std::string& name, std::int32_t base, std::uint16_t hotKey = 0) {
        auto style = std::make_unique<TStyle>(&Document);
        style->Name = style->InternalName = name;
        style->BaseStyle = base;
        style->HotKey = hotKey;
        Document.Add(std::move(style));
        return Document.Count() - 1;
    }
    static std::string HotKeyText(std::uint16_t key) { return "key " + std::to_string(key); }

    THeadlessUiScope Ui;
    TStyleList Document{nullptr, nullptr};
};

TEST_F(StyleListEditingTest, ConfirmingWithoutChangeHandsBackNoList) {
    Add("Body", 0);
    TStyleListEditing editing(Document, 1);
    EXPECT_EQ(editing.Selected, 1);
    TFormatStyleListInfo info = editing.TakeInfo(-1);
    EXPECT_EQ(info.NewList, nullptr);
}

// Styles 1 and 2 are taken, so the new one is number 3. Its base is the selected index 2 and its
// next style is itself. Being new, it has EditTag -1 and shows up in neither Deleted nor Changed.
TEST_F(StyleListEditingTest, ANewStyleTakesTheSmallestFreeNumberAndTheSelectedBase) {
    Add("Style 1", 0);
    Add("Style 2", 0);
    TStyleListEditing editing(Document, 2);
    const std::int32_t added = editing.NewStyle();
    const TStyle& style = editing.List().GetStyles(added);
    EXPECT_EQ(style.Name, "Style 3");
    EXPECT_EQ(style.BaseStyle, 2);
    EXPECT_EQ(style.NextStyle, added);
    EXPECT_EQ(style.EditTag, -1);
    TFormatStyleListInfo info = editing.TakeInfo(-1);
    ASSERT_NE(info.NewList, nullptr);
    EXPECT_TRUE(info.Deleted.empty());
    EXPECT_TRUE(info.Changed.empty());
}

// Indices before are parent 1, child 2, grandchild 3. Afterwards the child sits at 1 and has taken
// over the parent's base 0. Deleted {1} and Changed {2, 3} still use the old numbers, but
// ApplyIndex moves with the edited list, from 3 to 2. The grandchild counts as changed because it
// inherits through the child.
TEST_F(StyleListEditingTest, DeletingWithNoKeepsTheChildrenOnTheDeletedStylesBase) {
    const std::int32_t parent = Add("Parent", 0);
    const std::int32_t child = Add("Child", parent);
    const std::int32_t grandchild = Add("Grandchild", child);
    TStyleListEditing editing(Document, grandchild);
    ASSERT_TRUE(editing.Delete(parent, false));
    EXPECT_EQ(editing.List().Count(), 3);
    EXPECT_EQ(editing.List().GetStyles(child - 1).BaseStyle, 0);
    EXPECT_EQ(editing.Deleted(), std::vector<std::int32_t>{parent});
    EXPECT_EQ(editing.Changed(), (std::vector<std::int32_t>{child, grandchild}));
    EXPECT_EQ(editing.ApplyIndex(), grandchild - 1);
    EXPECT_EQ(editing.Selected, 0);
}

// Style 0 can't be deleted. Deleting the parent with its derivatives leaves just that style, and
// since the style to apply was among those removed, ApplyIndex falls back to -1.
TEST_F(StyleListEditingTest, DeletingWithDerivativesAndTheDefaultStyle) {
    const std::int32_t parent = Add("Parent", 0);
    const std::int32_t child = Add("Child", parent);
    TStyleListEditing editing(Document, child);
    EXPECT_FALSE(editing.Delete(0, true));
    ASSERT_TRUE(editing.Delete(parent, true));
    EXPECT_EQ(editing.List().Count(), 1);
    EXPECT_EQ(editing.Deleted(), (std::vector<std::int32_t>{parent, child}));
    EXPECT_EQ(editing.ApplyIndex(), -1);
}

// The document never had this style, so there is no index to report, and the list counts as
// unchanged once it is gone.
TEST_F(StyleListEditingTest, AStyleMadeAndDeletedInTheDialogIsNotReported) {
    TStyleListEditing editing(Document, -1);
    const std::int32_t added = editing.NewStyle();
    ASSERT_TRUE(editing.Delete(added, true));
    EXPECT_TRUE(editing.Deleted().empty());
    EXPECT_EQ(editing.TakeInfo(-1).NewList, nullptr);
}

// The tree is 0 > A > B > C with D beside A. A under C would close a circle, and A under 0 would
// change nothing. After B moves under D, C is reported too, because what it inherits comes through
// B.
TEST_F(StyleListEditingTest, RebasingRefusesTheStyleItselfItsBaseItsDerivativesAndStyle0) {
    const std::int32_t a = Add("A", 0);
    const std::int32_t b = Add("B", a);
    const std::int32_t c = Add("C", b);
    const std::int32_t d = Add("D", 0);
    TStyleListEditing editing(Document, -1);
    EXPECT_FALSE(editing.CanRebase(a, a));
    EXPECT_FALSE(editing.CanRebase(a, 0));
    EXPECT_FALSE(editing.CanRebase(a, c));
    EXPECT_FALSE(editing.CanRebase(0, d));
    ASSERT_TRUE(editing.CanRebase(b, d));
    editing.Rebase(b, d);
    EXPECT_EQ(editing.List().GetStyles(b).BaseStyle, d);
    EXPECT_EQ(editing.Changed(), (std::vector<std::int32_t>{b, c}));
}

TEST_F(StyleListEditingTest, ModifyingCountsTheStyleAndItsDerivatives) {
    const std::int32_t a = Add("A", 0);
    const std::int32_t b = Add("B", a);
    TStyleListEditing editing(Document, -1);
    TStyle edited;
    // Edits are made on a copy and handed over by Modify, which is where the style and those
    // derived from it get marked as changed.
    edited.Assign(editing.List().GetStyles(a));
    edited.Name = edited.InternalName = "Renamed";
    editing.Modify(a, edited);
    EXPECT_EQ(editing.List().GetStyles(a).Name, "Renamed");
    EXPECT_EQ(editing.Changed(), (std::vector<std::int32_t>{a, b}));
}

TEST_F(StyleListEditingTest, TheListCheckFindsNamesThatDifferOnlyInCase) {
    Add("Body", 0);
    Add("body", 0);
    const TListCheck check = CheckStyleList(Document, HotKeyText);
    EXPECT_FALSE(check.Passed);
    // Rename is the index of the later of the two styles, so the first one keeps its name.
    EXPECT_EQ(check.Rename, 2);
}

// Ignoring the clash between styles 1 and 2 must not end the check: it goes on to the names, where
// "two" at index 3 repeats "Two". That makes two prompts, though just the first needs an answer
// from the script.
TEST_F(StyleListEditingTest, IgnoringAHotKeyClashStillFindsDuplicateNames) {
    Add("One", 0, kShortCutCtrl | 'A');
    Add("Two", 0, kShortCutCtrl | 'A');
    Add("two", 0);
    Ui->Script(TMsgButton::Ignore);
    const TListCheck check = CheckStyleList(Document, HotKeyText);
    EXPECT_FALSE(check.Passed);
    EXPECT_EQ(check.Rename, 3);
    ASSERT_EQ(Ui->Asked().size(), 2u);

    Ui->Script(TMsgButton::Cancel);
    // The names differ in this second list, so the answer to the hot key question alone decides
    // the outcome: Cancel fails the check and Ignore lets it pass.
    TStyleList clash{nullptr, nullptr};
    StyleManager().EnsureNormal(clash);
    for (const char* name : {"One", "Two"}) {
        auto style = std::make_unique<TStyle>(&clash);
        style->Name = style->InternalName = name;
        style->HotKey = kShortCutCtrl | 'A';
        clash.Add(std::move(style));
    }
    EXPECT_FALSE(CheckStyleList(clash, HotKeyText).Passed);
    Ui->Script(TMsgButton::Ignore);
    EXPECT_TRUE(CheckStyleList(clash, HotKeyText).Passed);
}

TEST_F(StyleListEditingTest, TheSingleStyleRules) {
    const std::int32_t body = Add("Body", 0, kShortCutCtrl | 'B');
    TStyle edited;
    edited.Assign(Document.GetStyles(body));
    // Captures by reference, so each call judges the current state of edited. The first call shows
    // that a style does not clash with its own name and hot key in the list.
    const auto message = [&] { return CheckStyle(Document, body, edited, HotKeyText).Message; };
    EXPECT_EQ(message(), "");
    edited.Name = edited.InternalName = "";
    EXPECT_EQ(message(), GetStr(2060));
    // 254 characters is the longest name accepted; one more gives the length message.
    edited.Name = edited.InternalName = std::string(254, 'x');
    EXPECT_EQ(message(), "");
    edited.Name = edited.InternalName = std::string(255, 'x');
    EXPECT_EQ(message(), FmtStr(2080, 255));
    edited.Name = edited.InternalName = Document.GetStyles(0).Name;
    EXPECT_EQ(message(), FmtStr(2300, edited.Name));
    edited.Name = edited.InternalName = "Body";
    // A letter without Ctrl is refused as a hot key, and Field tells the caller which entry to go
    // back to.
    edited.HotKey = 'B';
    EXPECT_EQ(CheckStyle(Document, body, edited, HotKeyText).Field, sfHotKey);
    edited.HotKey = kShortCutCtrl | 'B';
    // Checked as style 0, the same name and hot key now belong to another style, so a message is
    // due.
    EXPECT_EQ(CheckStyle(Document, 0, edited, HotKeyText).Message.empty(), false);
}

}  // namespace
