// The main window's view commands and the recent documents of its File menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/layout_fixture.h"
#include "model/document.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/dispatcher_open_entry.h"
#include "shell/document_session.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options_holder.h"
#include "shell/qt_menus.h"
#include "shell/simple_window_open_entry.h"
#include "shell/status_bar_widget.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

// A member of this type placed first in a fixture makes the Qt application exist before the
// widgets declared after it are constructed.
struct TApplication {
    TApplication() { EnsureApplication(); }
};

// Updates the menu before looking the action up, so the enabled, checked and visible states are
// those of this moment and not of an earlier command.
QAction& MenuAction(TMainForm& form, std::int32_t id) {
    form.MainMenu().Update();
    QAction* action = form.MainMenu().ActionFor(id);
    EXPECT_NE(action, nullptr) << id;
    return *action;
}

class MainFormViewTest : public ::testing::Test {
protected:
    // Catalog is built from Codings, and Form is handed Catalog and the address of Options, so all
    // three are declared before Form and outlive it.
    MainFormViewTest()
        : Runtime("XDG_RUNTIME_DIR"),
          Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Catalog(Codings),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.SetTools(Catalog, &Options);
        Form.show();
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // Writes the letter afresh and returns the link of the window that became active, so a test
    // can reach the document behind it.
    TDocumentWindowLink& OpenLetter() {
        const std::string letter = Files.Path() + "/letter.rtf";
        std::ofstream(letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World\\par}";
        EXPECT_TRUE(Form.OpenDocumentFile(letter));
        EXPECT_NE(Form.ActiveLink(), nullptr);
        return *Form.ActiveLink();
    }

    QAction& Action(std::int32_t id) { return MenuAction(Form, id); }

    TApplication Application;
    TTempEnvironmentFolder Runtime;
    TTempFolder Files;
    TCodingManager Codings;
    TCodingFormatCatalog Catalog;
    TOptionsHolder Options;
    TMainForm Form;
};

TEST_F(MainFormViewTest, ViewTogglesFollowTheOptionsAndStoreIntoTheNormalViewSet) {
    // Without a document the window settings are greyed; "Hide All" is not.
    EXPECT_FALSE(Action(6060).isEnabled());
    EXPECT_TRUE(Action(7000).isEnabled());
    OpenLetter();
    // Pairs a command with the view setting it flips. The pointer to member lets one loop body
    // check four different fields.
    struct TCase {
        std::int32_t Id;
        bool TViewSet::*Setting;
    };
    for (const TCase& c : {TCase{6020, &TViewSet::MarginBorders}, TCase{6060, &TViewSet::Ruler},
                           TCase{6100, &TViewSet::DocBtnBar}, TCase{6140, &TViewSet::StatusBar}}) {
        SCOPED_TRACE(c.Id);
        ASSERT_TRUE(Action(c.Id).isEnabled());
        EXPECT_TRUE(Action(c.Id).isChecked());
        // A copy, taken before the command, so that the comparison below notices a change to any
        // field the preview set compares.
        const TViewSet preview = Options.PreviewViewSet;
        Form.Commands().Execute(c.Id);
        EXPECT_FALSE(Action(c.Id).isChecked());
        EXPECT_FALSE(Options.NormalViewSet.*c.Setting);
        EXPECT_EQ(Options.PreviewViewSet, preview) << "the preview set keeps its own";
        // The second run must bring back the starting state, which also leaves the options as the
        // next case expects them.
        Form.Commands().Execute(c.Id);
        EXPECT_TRUE(Action(c.Id).isChecked());
        EXPECT_TRUE(Options.NormalViewSet.*c.Setting);
    }
}

TEST_F(MainFormViewTest, ScrollBarsDocumentBarAndStatusBarCommands) {
    OpenLetter();
    // Both bars start switched on. Command 6081 takes one away and leaves kScrollBarHorizontal,
    // and 6080 then takes that one away too, which gives 0.
    Form.Commands().Execute(6081);
    EXPECT_EQ(Options.Options.View.ScrollBars, kScrollBarHorizontal);
    EXPECT_EQ(Options.NormalViewSet.ScrollBars, kScrollBarHorizontal);
    EXPECT_TRUE(Action(6080).isChecked());
    EXPECT_FALSE(Action(6081).isChecked());
    Form.Commands().Execute(6080);
    EXPECT_EQ(Options.NormalViewSet.ScrollBars, 0);

    // The four commands exclude one another, and the stored value is the id less 6120: 6123 stores
    // 3, and only its item is checked.
    Form.Commands().Execute(6123);
    EXPECT_EQ(Options.Options.View.DocBtnBarAlign, 3);
    for (std::int32_t id = 6121; id <= 6124; ++id) EXPECT_EQ(Action(id).isChecked(), id == 6123) << id;
    Form.Commands().Execute(6130);
    EXPECT_FALSE(Options.Options.View.FlatDocBtnBar);

    Form.Commands().Execute(6140);
    // The command changes the setting; the test lets UpdateUI carry it to the widget before asking
    // whether the bar is visible.
    Form.UpdateUI();
    EXPECT_FALSE(Form.statusBar()->isVisible());
    Form.Commands().Execute(6140);
    Form.UpdateUI();
    EXPECT_TRUE(Form.statusBar()->isVisible());
}

TEST_F(MainFormViewTest, HideAllGreysTheWindowSettingsAndHidesTheStatusBar) {
    OpenLetter();
    // Command 7000 is a mode laid over the settings. While it is on, their items are greyed and
    // the bar is hidden, yet NormalViewSet stays as it was, so a second run can bring the bar
    // back.
    Form.Commands().Execute(7000);
    Form.UpdateUI();
    EXPECT_TRUE(Action(7000).isChecked());
    EXPECT_FALSE(Form.statusBar()->isVisible());
    for (std::int32_t id : {6060, 6080, 6081, 6100, 6140}) EXPECT_FALSE(Action(id).isEnabled()) << id;
    EXPECT_TRUE(Options.NormalViewSet.StatusBar) << "the mode hides, it changes no setting";
    Form.Commands().Execute(7000);
    Form.UpdateUI();
    EXPECT_TRUE(Form.statusBar()->isVisible());
}

TEST_F(MainFormViewTest, SpecialSymbolsAreTheDocumentsOwnFlag) {
    TDocument& doc = OpenLetter().LinkedDocument();
    // The starting value is read and not assumed, so the test holds whichever way a new document
    // sets the flag.
    const bool before = doc.HasDocState(dsShowSpecialSymbols);
    EXPECT_EQ(Action(6000).isChecked(), before);
    Form.Commands().Execute(6000);
    EXPECT_EQ(doc.HasDocState(dsShowSpecialSymbols), !before);
    EXPECT_EQ(Action(6000).isChecked(), !before);
}

TEST_F(MainFormViewTest, TheSafeCopyIconsFollowTheDocumentsFlags) {
    TDocument& doc = OpenLetter().LinkedDocument();
    // The flags of a document and the two characters expected for them. The second case is the
    // subtle one: a safe copy that is held but outdated shows '0', just like none at all.
    struct TCase {
        bool Holds, Outdated, Restored;
        char SafeCopyIcon, RestoredIcon;
    };
    for (const TCase& c : {TCase{true, false, false, '1', '0'}, TCase{true, true, false, '0', '0'},
                           TCase{false, false, true, '0', '1'}, TCase{true, false, true, '1', '1'}}) {
        // Every flag is set or cleared explicitly, because the same document goes through all the
        // cases and would otherwise carry flags over from the one before.
        c.Holds ? doc.DocState.Include(dsHoldsSafeCopy) : doc.DocState.Exclude(dsHoldsSafeCopy);
        c.Outdated ? doc.DocState.Include(dsSafeCopyOutdated) : doc.DocState.Exclude(dsSafeCopyOutdated);
        c.Restored ? doc.DocState.Include(dsRestored) : doc.DocState.Exclude(dsRestored);
        Form.UpdateUI();
        // Panel 4 gives its icons as a string of six characters, one per icon. Index 2 is the safe
        // copy and index 3 the restored mark.
        const std::string icons = Form.StatusPanels().PanelText(4);
        ASSERT_EQ(icons.size(), 6u);
        EXPECT_EQ(icons[2], c.SafeCopyIcon) << icons;
        EXPECT_EQ(icons[3], c.RestoredIcon) << icons;
    }
}

// The program's own wiring: the dispatcher's documents in the main window.
class MainFormRecentTest : public ::testing::Test {
protected:
    // The headless interface is installed before the session is made, so that no real message box
    // can stop a test. The open entry and the form both use the dispatcher that Session owns, so
    // they are connected only after Session exists.
    MainFormRecentTest()
        : Runtime("XDG_RUNTIME_DIR"), Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        InstallTestFonts();
        auto ui = std::make_unique<THeadlessUserInterface>();
        InstallUserInterface(std::move(ui));
        Settings.SettingsFile = Config.Path() + "/Solvanta.1_x.ini";
        Settings.LoadSettings = Settings.SaveSettings = false;
        Session = std::make_unique<TDocumentSession>(Form, Settings, TDocumentWindowsMaker{});
        Form.SetOpenEntry(std::make_unique<TDispatcherOpenEntry>(Session->Dispatcher()));
        Form.SetDispatcher(Session->Dispatcher());
    }
    ~MainFormRecentTest() override {
        // Ends the session by hand while the user interface is still installed and Form still
        // lives. Left to the members' own destruction, it would end only after the interface had
        // been taken away.
        Session.reset();
        InstallUserInterface(nullptr);
    }

    std::string Write(const std::string& name) {
        const std::string path = Work.Path() + "/" + name;
        std::ofstream(path) << "{\\rtf1 " << name << "\\par}";
        return path;
    }

    // Emits aboutToShow as Qt does when a user opens the menu, because the entries are filled in
    // at that signal.
    QMenu& RecentMenu() {
        QMenu* menu = MenuAction(Form, 150120).menu();
        EXPECT_NE(menu, nullptr);
        emit menu->aboutToShow();
        return *menu;
    }

    // The entries above the menu's separator.
    std::vector<QAction*> Entries() {
        // Stops at the first separator, so the commands below it are not counted as documents.
        // Each call fills the menu again, so pointers from an earlier call should not be used
        // after it.
        std::vector<QAction*> entries;
        for (QAction* action : RecentMenu().actions()) {
            if (action->isSeparator()) break;
            entries.push_back(action);
        }
        return entries;
    }

    TApplication Application;
    TTempEnvironmentFolder Runtime;
    // Together with Data this points the state and data folders at temporary ones, so the lists
    // start empty and the user's own are left alone.
    TTempEnvironmentFolder State{"XDG_STATE_HOME"};
    TTempEnvironmentFolder Data{"XDG_DATA_HOME"};
    TTempFolder Config;
    TTempFolder Work;
    TSessionSettings Settings;
    TMainForm Form;
    std::unique_ptr<TDocumentSession> Session;
};

TEST_F(MainFormRecentTest, TheFileMenuListsRecentDocumentsAndOpensThem) {
    TDocDispatcher& dispatcher = Session->Dispatcher();
    EXPECT_FALSE(MenuAction(Form, 150120).isVisible()) << "nothing to list yet";
    // The first name holds an accented letter and an ampersand on purpose. Qt reads a single & in
    // a menu text as an access key, so the entry must hold && to show one.
    const std::string first = Write("caf\u00e9&co.rtf"), second = Write("second.rtf");
    ASSERT_EQ(dispatcher.OpenDocument(first, dispatcher.DefaultFormat(), 0), kOpenDone);
    ASSERT_EQ(dispatcher.OpenDocument(second, dispatcher.DefaultFormat(), 0), kOpenDone);
    while (dispatcher.DocCount() > 0) dispatcher.CloseDocument(dispatcher.GetDocs(0), false);

    EXPECT_TRUE(MenuAction(Form, 150120).isVisible());
    // The latest comes first: second.rtf was opened last and leads the list. Triggering the other
    // entry opens it and moves it to the top, and the list still has two entries.
    std::vector<QAction*> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->text().endsWith("second.rtf")) << entries[0]->text().toStdString();
    EXPECT_TRUE(entries[1]->text().endsWith(QString::fromUtf8("caf\u00e9&&co.rtf")))
        << "an ampersand is shown, not an access key, and a name is read as UTF-8: " << entries[1]->text().toStdString();

    entries[1]->trigger();
    ASSERT_EQ(dispatcher.DocCount(), 1);
    EXPECT_EQ(dispatcher.GetDocs(0).FileName, first);
    entries = Entries();
    ASSERT_EQ(entries.size(), 2u) << "filled afresh each time, never twice";
    EXPECT_TRUE(entries[0]->text().endsWith(QString::fromUtf8("caf\u00e9&&co.rtf"))) << "the opened one is on top";
}

TEST_F(MainFormRecentTest, RemoveObsoleteAndRemoveAll) {
    TDocDispatcher& dispatcher = Session->Dispatcher();
    const std::string kept = Write("kept.rtf"), gone = Write("gone.rtf");
    dispatcher.AddToRecent(kept);
    dispatcher.AddToRecent(gone);
    // The file vanishes from the disk but stays in the list, so command 340 has one entry to drop
    // and one to keep.
    std::filesystem::remove(gone);
    ASSERT_TRUE(MenuAction(Form, 340).isEnabled());
    Form.Commands().Execute(340);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_TRUE(Entries()[0]->text().endsWith("kept.rtf"));

    // Command 352 empties the list of folders and 343 that of documents. With no documents left
    // the submenu hides again, as it did before the first one was opened.
    dispatcher.Lists().OpenDocFolders.Add(Work.Path(), 10);
    Form.Commands().Execute(352);
    EXPECT_TRUE(dispatcher.Lists().OpenDocFolders.Names.empty());
    Form.Commands().Execute(343);
    EXPECT_TRUE(dispatcher.Lists().MemorizedDocs.empty());
    EXPECT_FALSE(MenuAction(Form, 150120).isVisible());
}

}  // namespace
