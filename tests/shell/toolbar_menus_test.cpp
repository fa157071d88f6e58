// The toolbar area's own popup menu and the menus that drop down from buttons.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "codings/coding_manager.h"
#include "codings/layout_manager.h"
#include "model/document.h"
#include "shell/document_window_link.h"
#include "foundation/user_interface.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/main_form.h"
#include "shell/qt_menus.h"
#include "shell/simple_window_open_entry.h"
#include "shell/toolbar_drop_down.h"
#include "shell/toolbar_manager.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

TEST(ToolbarDropDown, AButtonDropsTheSubmenuItsCommandBelongsTo) {
    // An anchor of 0 means the command has no submenu. Commands of one submenu share its anchor,
    // as 3640 and 3645 do.
    struct TCase {
        std::int32_t Command, Anchor;
    };
    // Delete, Find / Replace, Special Symbol and Change Case; New and the layouts have none.
    for (const TCase c : {TCase{3200, 150200}, TCase{3640, 150250}, TCase{3645, 150250}, TCase{3002, 150300},
                          TCase{3980, 150400}, TCase{4020, 150400}, TCase{100, 0}, TCase{3960, 0}})
        EXPECT_EQ(DropDownSubmenu(c.Command), c.Anchor) << c.Command;
}

// Sets up a real main window whose environment folders are temporary. Members are built in the
// order they are declared, not in the order of use: the application has to exist before the form,
// since Qt allows no widget without one, and Codings comes before the form so that it outlives the
// open entry that refers to it.
class ToolbarMenusTest : public ::testing::Test {
protected:
    ToolbarMenusTest()
        : Runtime("XDG_RUNTIME_DIR"), Config("XDG_CONFIG_HOME"),
          Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        // The dialogs are taken from the entry before the move, because the local pointer is null
        // afterwards. The entry itself stays at the same address, now owned by the form.
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.show();
        InstallUserInterface(std::make_unique<THeadlessUserInterface>());
    }
    // The installed interface is global and would outlast the fixture. This body runs before the
    // members are destroyed, so it is gone before the form is.
    ~ToolbarMenusTest() override { InstallUserInterface(nullptr); }
    TToolbarManager& Bars() { return Form.ToolbarManager(); }

    // Wraps the call in a constructor so that it can run as the first member, ahead of the form.
    struct TApplication {
        TApplication() { EnsureApplication(); }
    } Application;
    // Declared ahead of Form so that both variables are in place when its initializer calls
    // InstanceFolder.
    TTempEnvironmentFolder Runtime, Config;
    TTempFolder Files;
    TCodingManager Codings;
    TMainForm Form;
};

TEST_F(ToolbarMenusTest, ARightClickOnAToolbarOpensTheToolbarMenu) {
    QToolBar* bar = Bars().Toolbar(0);
    ASSERT_NE(bar, nullptr);
    QMenu& menu = Form.GetPopupMenu("TOOLBARMENU").Popup();
    Form.UpdateUI();
    // On a button too: the button leaves the click to its bar.
    QWidget* button = Bars().Button(100);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // sendEvent delivers at once, so the menu can be checked on the next line. That also requires
    // the menu to open without blocking, or the call would not return until it closed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {4, 4}, button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &event);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_NE(Form.GetPopupMenu("TOOLBARMENU").ActionFor(6040), nullptr);
    menu.hide();
}

TEST_F(ToolbarMenusTest, ButtonsOfSubmenuCommandsDropTheirSubmenuUnlessTheSettingIsOff) {
    QToolButton* findNext = Bars().Button(3645);
    ASSERT_NE(findNext, nullptr);
    ASSERT_NE(findNext->menu(), nullptr);
    // In this mode the arrow is a part of its own: it opens the menu, and a click on the rest of
    // the button still runs the command.
    EXPECT_EQ(findNext->popupMode(), QToolButton::MenuButtonPopup);
    QStringList captions;
    for (QAction* action : findNext->menu()->actions()) captions << action->text();
    EXPECT_TRUE(captions.join('|').contains("Find &Next")) << captions.join('|').toStdString();
    EXPECT_EQ(Bars().Button(100)->menu(), nullptr);

    Form.Commands().Execute(6270);
    // The button is fetched again instead of using findNext, which may not survive the change of
    // the setting.
    ASSERT_NE(Bars().Button(3645), nullptr);
    EXPECT_EQ(Bars().Button(3645)->menu(), nullptr);
    EXPECT_EQ(Bars().Button(120)->menu(), nullptr) << "nor the histories";
    EXPECT_TRUE(Bars().Settings().Changed);
}

TEST_F(ToolbarMenusTest, TheKeyboardLayoutButtonDropsTheLayoutPairsAndAnItemConverts) {
    setenv("XKB_DEFAULT_LAYOUT", "us,ru", 1);
    // Two layouts can be converted in two directions, which gives the two menu items expected
    // below.
    ASSERT_EQ(LayoutManager().Count(), 2);
    const std::string path = Files.Path() + "/text.rtf";
    std::ofstream(path) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ghbdtn\\par}";
    ASSERT_TRUE(Form.OpenDocumentFile(path));
    TDocument& doc = Form.ActiveLink()->LinkedDocument();
    doc.Selection.Start = {.ParIndex = 0, .CharIndex = 0};
    // The end index is exclusive, so 0 to 6 covers the six letters of the word.
    doc.Selection.End = {.ParIndex = 0, .CharIndex = 6};

    // The layouts button is looked up in the alternative set, so the switch has to come before the
    // lookup.
    Bars().SetCommandSet(1);
    QToolButton* layouts = Bars().Button(kChooseLayoutsCommand);
    ASSERT_NE(layouts, nullptr);
    QMenu* menu = layouts->menu();
    ASSERT_NE(menu, nullptr);
    // Sends the signal a menu gives just before it shows, so items filled in at that moment exist
    // without a popup being opened. The list of actions has to be read after this.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->text().contains(">>>"));
    // The pair the hot key converts by stands out: from the active layout to the one before it.
    EXPECT_TRUE(items[0]->font().bold());
    EXPECT_FALSE(items[1]->font().bold());

    items[0]->trigger();
    // Triggering does two things: it makes the other layout active and converts the selected text,
    // checked here by its first letter.
    EXPECT_EQ(LayoutManager().Active(), 1);
    EXPECT_NE(doc.GetParagraphs(0).PlainText()[0], 'g');
}

}  // namespace
