// The drop-downs of toolbar buttons that list entries above a tail menu: the
// recent documents and file histories, the find and replace histories, the
// clipboard formats and the date and time formats.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "editing/sound_events.h"
#include "foundation/user_interface.h"
#include "layout/layout_fixture.h"
#include "model/document.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/date_time_text.h"
#include "shell/dispatcher_open_entry.h"
#include "shell/doc_dispatcher.h"
#include "shell/document_session.h"
#include "shell/document_window_link.h"
#include "shell/find_replace_form.h"
#include "shell/main_form.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"
#include "shell/simple_window_open_entry.h"
#include "shell/toolbar_drop_down.h"
#include "shell/toolbar_manager.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

// A member of this type, declared first in a fixture, makes sure the application exists before the
// widgets declared after it are constructed.
struct TApplication {
    TApplication() { EnsureApplication(); }
};

// The menu of the button for `command`, as it is about to drop down. Commands
// the built-in bars have no button for (Replace, Paste Special) drop what a
// button of theirs would.
QMenu& DroppedMenu(TMainForm& form, std::int32_t command) {
    TToolbarManager& bars = form.ToolbarManager();
    QToolButton* button = nullptr;
    // Looks through both command sets and leaves the bars in the one where the button was found,
    // or in set 1 when neither has it.
    for (int set : {0, 1}) {
        bars.SetCommandSet(set);
        if ((button = bars.Button(command)) != nullptr) break;
    }
    form.UpdateUI();
    // The TToolbarDropDowns made here is not deleted in this function, because the menu it
    // supplies is returned to the caller.
    QMenu* menu = button != nullptr ? button->menu() : (new TToolbarDropDowns(form))->MenuFor(command);
    EXPECT_NE(menu, nullptr) << command;
    // The menus list their entries when they are about to show, so sending the signal fills the
    // menu without opening a popup that would wait for input.
    emit menu->aboutToShow();
    return *menu;
}

using TItems = std::vector<std::string>;

// What a person sees: the visible items, "-" for a separator; separators at either end are not drawn.
TItems Shown(const QMenu& menu) {
    TItems items;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible()) continue;
        // A separator is noted only after an item and never twice in a row, so hidden items
        // between two separators leave a single "-". A trailing one is removed after the loop.
        if (!action->isSeparator()) items.push_back(action->text().toStdString());
        else if (!items.empty() && items.back() != "-") items.push_back("-");
    }
    if (!items.empty() && items.back() == "-") items.pop_back();
    return items;
}

std::string FirstParagraph(const TDocument& doc) {
    const TFlexibleString& plain = doc.GetParagraphs(0).PlainText();
    // The bytes are taken as stored, without conversion to UTF-8.
    return std::string(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length()));
}

// Compares the raw action text, so access keys and doubled ampersands must be spelled out. Hidden
// items are found too.
QAction* Item(const QMenu& menu, const std::string& text) {
    for (QAction* action : menu.actions())
        if (action->text().toStdString() == text) return action;
    ADD_FAILURE() << text;
    return nullptr;
}

// The program's own wiring: the dispatcher keeps the recent list and the histories.
class DispatcherDropDownTest : public ::testing::Test {
protected:
    DispatcherDropDownTest() : Runtime("XDG_RUNTIME_DIR"), Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        InstallTestFonts();
        // Questions go to a headless interface, so no message box can hold up a test.
        InstallUserInterface(std::make_unique<THeadlessUserInterface>());
        Settings.SettingsFile = Config.Path() + "/Solvanta.1_x.ini";
        // The lists start empty and nothing is carried from one test to the next through the
        // settings file.
        Settings.LoadSettings = Settings.SaveSettings = false;
        // The session is given Form and Settings, so both must exist first; the form then gets the
        // session's dispatcher.
        Session = std::make_unique<TDocumentSession>(Form, Settings, TDocumentWindowsMaker{});
        Form.SetOpenEntry(std::make_unique<TDispatcherOpenEntry>(Session->Dispatcher()));
        Form.SetDispatcher(Session->Dispatcher());
        Form.show();
        InstallSoundEventPlayer([this](std::int32_t id) { Sounds.push_back(id); });
    }
    ~DispatcherDropDownTest() override {
        // The player captures this fixture, so it is removed before anything it uses goes. The
        // session ends next, while the form and the user interface are still there.
        InstallSoundEventPlayer(nullptr);
        Session.reset();
        InstallUserInterface(nullptr);
    }

    // Every file holds a small RTF text whatever its extension; for the picture history only the
    // name matters.
    std::string Write(const std::string& name) {
        const std::string path = Work.Path() + "/" + name;
        std::ofstream(path) << "{\\rtf1 " << name << "\\par}";
        return path;
    }
    TDocDispatcher& Dispatcher() { return Session->Dispatcher(); }
    TRecentFiles& Lists() { return Dispatcher().Lists(); }

    // Members are constructed in this order: the application before the form, and Runtime before
    // InstanceFolder() is called to make the form.
    TApplication Application;
    TTempEnvironmentFolder Runtime;
    TTempEnvironmentFolder State{"XDG_STATE_HOME"};
    TTempEnvironmentFolder Data{"XDG_DATA_HOME"};
    TTempFolder Config;
    TTempFolder Work;
    TSessionSettings Settings;
    TMainForm Form;
    std::unique_ptr<TDocumentSession> Session;
    std::vector<std::int32_t> Sounds;
};

TEST_F(DispatcherDropDownTest, OpenListsTheRecentDocumentsMostRecentFirstThenItsTailAndAClickOpens) {
    const std::string first = Write("first&co.rtf"), second = Write("second.rtf");
    ASSERT_EQ(Dispatcher().OpenDocument(first, Dispatcher().DefaultFormat(), 0), kOpenDone);
    ASSERT_EQ(Dispatcher().OpenDocument(second, Dispatcher().DefaultFormat(), 0), kOpenDone);
    while (Dispatcher().DocCount() > 0) Dispatcher().CloseDocument(Dispatcher().GetDocs(0), false);
    Lists().OpenDocFolders.Add(Work.Path(), 10);

    QMenu& menu = DroppedMenu(Form, 120);
    // Dropping the menu plays one sound event, and opening and closing the documents before it
    // played none.
    EXPECT_EQ(Sounds, std::vector<std::int32_t>{400});
    TItems shown = Shown(menu);
    // Two documents, a separator and one tail entry make four.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].ends_with("/second.rtf")) << shown[0];
    // Qt reads a single & in an action's text as an access key, so the name first&co.rtf is listed
    // with && to show one.
    EXPECT_TRUE(shown[1].ends_with("/first&&co.rtf")) << "an ampersand is shown, not an access key";
    EXPECT_EQ(shown[2], "-");
    EXPECT_EQ(shown[3], "Open From &Folder");
    // The Open dialog's folders, above the submenu's own commands.
    QMenu* folders = Item(menu, "Open From &Folder")->menu();
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(Shown(*folders), (TItems{Work.Path(), "-", "Remove &Obsolete", "Remove &All"}));

    Item(menu, shown[1])->trigger();
    ASSERT_EQ(Dispatcher().DocCount(), 1);
    // The doubled ampersand belongs to the menu text alone; the document opens under its real
    // path.
    EXPECT_EQ(Dispatcher().GetDocs(0).FileName, first);
    shown = Shown(DroppedMenu(Form, 120));
    // Opening a listed document moves it to the top instead of adding a line, so the count stays
    // at four.
    ASSERT_EQ(shown.size(), 4u) << "listed afresh each time, never twice";
    EXPECT_TRUE(shown[0].ends_with("/first&&co.rtf")) << "the opened one is on top";
}

TEST_F(DispatcherDropDownTest, WithEmptyHistoriesOnlyTheTailsShow) {
    struct TCase {
        std::int32_t Command;
        TItems Tail;
    };
    // The expected tails have no leading separator, since Shown() drops one that has no entries
    // above it.
    const TCase cases[] = {
        {120, {"Open From &Folder"}},
        {200, {"Remove &Obsolete", "Remove &All"}},  // Save As Template is not offered
        {3620, {"Remove &Obsolete", "Remove &All"}},
        {3600, {"Remove &Obsolete", "Remove &All", "-", "Clipart Gallery..."}},
    };
    for (const TCase& c : cases) EXPECT_EQ(Shown(DroppedMenu(Form, c.Command)), c.Tail) << c.Command;
}

TEST_F(DispatcherDropDownTest, TheFileDialogsHistoriesListAboveTheirTailsAndTheirCommandsClearThem) {
    const std::string picture = Write("a&b.png"), file = Write("part.rtf");
    Lists().SaveDocAsFolders.Add(Work.Path(), 10);
    Lists().InsertDocFiles.Add(file, 10);
    Lists().InsertPictureFiles.Add(picture, 10);
    const std::string folder = Work.Path();
    // The save history lists folders, while the two insert histories below list files.
    EXPECT_EQ(Shown(DroppedMenu(Form, 200)), (TItems{folder, "-", "Remove &Obsolete", "Remove &All"}));
    EXPECT_EQ(Shown(DroppedMenu(Form, 3620)).front(), folder + "/part.rtf");
    EXPECT_EQ(Shown(DroppedMenu(Form, 3600)).front(), folder + "/a&&b.png");

    Item(DroppedMenu(Form, 3620), "Remove &All")->trigger();
    // The stored history is checked as well as the menu, so the command must clear the list itself
    // and not just the entries shown.
    EXPECT_TRUE(Lists().InsertDocFiles.Names.empty());
    EXPECT_EQ(Shown(DroppedMenu(Form, 3620)), (TItems{"Remove &Obsolete", "Remove &All"}));
}

// A document window of the shell's own, with the tools and the options.
class ToolsDropDownTest : public ::testing::Test {
protected:
    ToolsDropDownTest()
        : Runtime("XDG_RUNTIME_DIR"), Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Catalog(Codings), Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        InstallUserInterface(std::make_unique<THeadlessUserInterface>());
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        // The address is taken before the move, after which entry is null. The object itself stays
        // where it is, so the pointer remains good while the form keeps the entry.
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.SetOptions(Options.Options, Catalog, Codings);
        Form.SetTools(Catalog, &Options);
        Form.show();
    }
    ~ToolsDropDownTest() override { InstallUserInterface(nullptr); }

    // Opens a document whose single paragraph is "Hello" and returns the one linked to the active
    // window, so the tests can read what a click inserted.
    TDocument& OpenLetter() {
        const std::string letter = Files.Path() + "/letter.rtf";
        std::ofstream(letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par}";
        EXPECT_TRUE(Form.OpenDocumentFile(letter));
        EXPECT_NE(Form.ActiveLink(), nullptr);
        return Form.ActiveLink()->LinkedDocument();
    }
    TFindReplace& Finder() { return Form.FindReplace()->Finder(); }

    TApplication Application;
    TTempEnvironmentFolder Runtime;
    TTempFolder Files;
    TCodingManager Codings;
    TCodingFormatCatalog Catalog;
    TOptionsHolder Options;
    TMainForm Form;
};

TEST_F(ToolsDropDownTest, FindAndReplaceListTheirHistoriesAndAClickShowsTheWindowWithThatText) {
    OpenLetter();
    Finder().FindHistory.Add("alpha", false);
    Finder().FindHistory.Add("fish & chips", false);
    Finder().ReplaceHistory.Add("omega", false);
    // The latest addition comes first, and its ampersand is doubled for the menu.
    EXPECT_EQ(Shown(DroppedMenu(Form, 3640)), (TItems{"fish && chips", "alpha", "-", "Remove &All"}));

    Item(DroppedMenu(Form, 3640), "alpha")->trigger();
    EXPECT_TRUE(Form.FindReplace()->isVisible());
    // A click on a history entry chooses the page as well as the text: Find here, Replace for the
    // other button.
    EXPECT_EQ(Finder().Page(), TFindPage::Find);
    EXPECT_EQ(Finder().TextToFind, "alpha");

    QMenu& replace = DroppedMenu(Form, 3641);
    EXPECT_EQ(Shown(replace), (TItems{"omega", "-", "Remove &All"}));
    Item(replace, "omega")->trigger();
    EXPECT_EQ(Finder().Page(), TFindPage::Replace);
    EXPECT_EQ(Finder().TextToReplaceBy, "omega");
    EXPECT_EQ(Finder().TextToFind, "alpha") << "the other box keeps its text";

    // The clearing command is triggered on one drop, and a fresh drop shows its effect.
    Item(DroppedMenu(Form, 3641), "Remove &All")->trigger();
    EXPECT_EQ(Shown(DroppedMenu(Form, 3641)), (TItems{"Remove &All"}));
}

TEST_F(ToolsDropDownTest, TheDateButtonListsTheFormatsAndAClickInsertsNowInThatFormat) {
    TDocument& doc = OpenLetter();
    // The number is a zero-based position in the list, so the entry at index 2 is the bold one.
    Options.Options.Internal.DefDateFmt = 2;
    QMenu& date = DroppedMenu(Form, 3540);
    const QList<QAction*> items = date.actions();
    // Counts every action in the menu, visible or not, and guards the indexing below.
    ASSERT_EQ(items.size(), 28);
    EXPECT_TRUE(items[2]->font().bold()) << "the format the button itself inserts";
    EXPECT_FALSE(items[1]->font().bold());

    // Entry 1 shows the text of format 1. It is kept in a variable so that the menu and the
    // document are compared with the same moment.
    const std::string expected = DateTimeText(1);
    ASSERT_EQ(items[1]->text().toStdString(), expected);
    items[1]->trigger();
    EXPECT_NE(FirstParagraph(doc).find(expected), std::string::npos) << FirstParagraph(doc);
}

TEST_F(ToolsDropDownTest, ThePasteButtonListsTheClipboardsFormatsAndAClickPastesInThatOne) {
    TDocument& doc = OpenLetter();
    QGuiApplication::clipboard()->setText("Bravo");
    QMenu& paste = DroppedMenu(Form, 3360);
    const TItems shown = Shown(paste);
    // Searched for and not compared as a whole list, since the clipboard may offer further
    // formats.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Plain Text"), shown.end());

    Item(paste, "Plain Text")->trigger();
    EXPECT_NE(FirstParagraph(doc).find("Bravo"), std::string::npos) << FirstParagraph(doc);

    QGuiApplication::clipboard()->clear();
    // The button is dropped again after the clearing, so the formats listed before must have been
    // removed from its menu.
    EXPECT_TRUE(Shown(DroppedMenu(Form, 3360)).empty()) << "nothing to paste, nothing listed";
}

}  // namespace
