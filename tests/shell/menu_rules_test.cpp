/*
 * Checks what a menu update does to loaded menu models: captions, shortcut texts, visibility,
 * greying, check and radio marks, and default items. The fixture loads and registers the main menu
 * before each test. A test then sets fields of the fake context, calls UpdateMenu, which changes
 * the nodes in place, and looks them up by command id. Nodes do not follow the context by
 * themselves, so a changed field shows only after another UpdateMenu.
 */
#include <gtest/gtest.h>

#include "shell/command_manager.h"
#include "shell/fake_command_context.h"
#include "shell/hot_key_manager.h"
#include "shell/menu_model.h"

namespace {

class MenuRulesTest : public ::testing::Test {
protected:
    MenuRulesTest() : Doc(TDocumentMode::Hidden), Manager(Context, Keys) {
        // One routine that does nothing covers the whole id range used by these tests, so the
        // expected states come from the update rules and not from real commands.
        Manager.SetRoutine(0, 300000, [](std::int32_t, const TCommandArgument&) {});
        Main = LoadMenuModel("MAINMENU");
        Manager.RegisterMenu(Main);
    }

    TMenuNode& Item(std::int32_t id) {
        TMenuNode* node = FindMenuNode(Main, id);
        EXPECT_NE(node, nullptr) << id;
        return *node;
    }

    TDocument Doc;
    // Context and Keys must stay declared above Manager: members are built in declaration order,
    // and Manager's constructor is given both.
    TFakeCommandContext Context;
    THotKeyManager Keys;
    TCommandManager Manager;
    std::vector<TMenuNode> Main;
};

TEST_F(MenuRulesTest, UndoReadsTheOperationAndTurnsIntoNothingToUndo) {
    Context.Active = &Doc;
    Context.Undo = true;
    Manager.UpdateMenu(Main, TMenuPlace::Main);
    EXPECT_EQ(Item(3840).Text, "&Undo text input\tCtrl+Z");
    EXPECT_TRUE(Item(3840).Enabled);
    EXPECT_EQ(Item(3860).Text, "No operation to redo\tCtrl+Y");
    EXPECT_FALSE(Item(3860).Enabled);
    Context.Undo = false;
    Manager.UpdateMenu(Main, TMenuPlace::Main);
    EXPECT_EQ(Item(3840).Text, "No operation to undo\tCtrl+Z");
    EXPECT_FALSE(Item(3840).Enabled);
}

TEST_F(MenuRulesTest, KeyTextsFollowTheCaptions) {
    // There is no UpdateMenu in this test, so the key texts must already be in place once the
    // constructor has loaded and registered the menu. A tab parts caption and key; an item without
    // a key gets no tab.
    EXPECT_EQ(Item(200).Text, "Save &As...\tF12");
    EXPECT_EQ(Item(180).Text, "&Save\tCtrl+S");
    EXPECT_EQ(Item(600).Text, "&Statistics...\tCtrl+K, W");
    EXPECT_EQ(Item(3930).Text, "So&rt Paragraphs (Ascending)\tShift+Ctrl+K, A");
    EXPECT_EQ(Item(6195).Text, "&Decrease by 10%\tShift+Ctrl+Alt+Down");
    EXPECT_EQ(Item(3008).Text, "&Optional Hyphen\tShift+Alt+-");
    EXPECT_EQ(Item(4120).Text, "&Calculate\tAlt+=");
    EXPECT_EQ(Item(9246).Text, "Add / Remove Space Before && After Paragrap&h\tShift+Alt+0");
    EXPECT_EQ(Item(160).Text, "Clos&e All");
}

TEST_F(MenuRulesTest, FeaturesNotOfferedAreHiddenAndDisabledOnesGreyed) {
    Manager.UpdateMenu(Main, TMenuPlace::Main);
    for (std::int32_t id : {205, 290, 643, 650, 660, 641, 800, 3580, 3680, 3700, 6043, 6220, 6240, 15500, 100090,
                            150070, 150270, 150450, 150600})
        EXPECT_FALSE(Item(id).Visible) << id;
    EXPECT_TRUE(Item(180).Visible);
    EXPECT_FALSE(Item(180).Enabled);  // no document
    EXPECT_TRUE(Item(120).Enabled);
    EXPECT_TRUE(Item(150050).Enabled);  // the New submenu
    EXPECT_FALSE(Item(4080).Visible);
    EXPECT_FALSE(Item(90095).Visible);
    EXPECT_TRUE(Item(100100).Default);
}

TEST_F(MenuRulesTest, OtherWindowsItemShowsFromTenDocuments) {
    Context.Active = &Doc;
    Context.Documents = 9;
    Manager.UpdateMenu(Main, TMenuPlace::Main);
    EXPECT_FALSE(Item(90100).Visible);
    EXPECT_TRUE(Item(90095).Visible);
    Context.Documents = 10;
    // The count alone shows the item; its check mark is expected once NumberedItem is false as
    // well.
    Context.NumberedItem = false;
    Manager.UpdateMenu(Main, TMenuPlace::Main);
    EXPECT_TRUE(Item(90100).Visible);
    EXPECT_TRUE(Item(90100).Checked);
}

TEST_F(MenuRulesTest, ViewTogglesAreCheckedInTheMainMenuOnly) {
    Context.Active = &Doc;
    Manager.UpdateMenu(Main, TMenuPlace::Main);
    EXPECT_TRUE(Item(6060).Checked);
    EXPECT_TRUE(Item(6261).Radio);
    EXPECT_TRUE(Item(6260).Checked);
    std::vector<TMenuNode> ruler = LoadMenuModel("RULERMENU");
    Manager.RegisterMenu(ruler);
    Manager.UpdateMenu(ruler, TMenuPlace::Popup);
    EXPECT_FALSE(FindMenuNode(ruler, 6060)->Checked);
}

TEST_F(MenuRulesTest, DefaultItemsDependOnThePlace) {
    std::vector<TMenuNode> tray = LoadMenuModel("SYSTRAYMENU");
    Manager.UpdateMenu(tray, TMenuPlace::Tray);
    EXPECT_TRUE(FindMenuNode(tray, 90140)->Default);
    EXPECT_FALSE(FindMenuNode(tray, 360)->Default);
    std::vector<TMenuNode> popup = MergeMenus(LoadMenuModel("CLIPBOARDMENU"), LoadMenuModel("OBJECTMENU"));
    Context.Active = &Doc;
    Manager.UpdateMenu(popup, TMenuPlace::Popup);
    EXPECT_TRUE(FindMenuNode(popup, 15000)->Default);
    // The merge puts one separator between the menus: items 0 to 7, the separator at 8, then two
    // more items.
    EXPECT_EQ(popup.size(), 8u + 1u + 2u);
    EXPECT_TRUE(popup[8].IsSeparator());
}

}  // namespace
