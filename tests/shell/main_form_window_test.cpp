// The main window with real document windows: menus, hot keys, chords, typing and saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "editing/document_editing.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "shell/document_window_link.h"
#include "shell/guarded_application.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/qt_menus.h"
#include "shell/simple_window_open_entry.h"
#include "shell/status_bar_widget.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"
#include "support/when_dialog_shows.h"

namespace {

// Reads in binary mode so that line ends arrive as they were written. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainFormWindowTest : public ::testing::Test {
protected:
    // Application stands first among the members so that Qt is ready before Form is built, and
    // Codings stands before Form because the open entry refers to it. The window is shown and
    // active before a test starts, as the key tests need a window that can take the focus.
    MainFormWindowTest()
        : Application(), Runtime("XDG_RUNTIME_DIR"),
          Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        // Fills the New menu, whose items the tests look up as 1000 plus the number of a format.
        Form.SetFileNewItems(Codings.FileNewItems());
        Form.show();
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // A document of two paragraphs, open in its window, the caret at its start.
    TDocumentWindowLink& OpenLetter() {
        Letter = Files.Path() + "/letter.rtf";
        std::ofstream(Letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World\\par}";
        EXPECT_TRUE(Form.OpenDocumentFile(Letter));
        TDocumentWindowLink* link = Form.ActiveLink();
        EXPECT_NE(link, nullptr);
        return *link;
    }

    // Casts across from the link interface to the widget that implements it, as QTest sends its
    // events to widgets. Without an active link the result is null.
    QWidget* DocumentWidget() { return dynamic_cast<QWidget*>(Form.ActiveLink()); }

    // Updates the menu first, so the text and state of the returned action follow from what the
    // test has just done.
    QAction& Action(std::int32_t id) {
        Form.MainMenu().Update();
        QAction* action = Form.MainMenu().ActionFor(id);
        EXPECT_NE(action, nullptr) << id;
        return *action;
    }

    struct TApplication {
        TApplication() { EnsureApplication(); }
    } Application;
    TTempEnvironmentFolder Runtime;
    TTempFolder Files;
    std::string Letter;
    TCodingManager Codings;
    TMainForm Form;
};

TEST_F(MainFormWindowTest, MenusShowTheirKeysAfterATabAndHideWhatIsNotOffered) {
    // The key is part of the item's text: what follows the tab is shown in the shortcut column by
    // Qt but triggers nothing. The keys themselves go through the form's hot key table.
    EXPECT_EQ(Action(180).text(), "&Save\tCtrl+S");
    EXPECT_EQ(Action(200).text(), "Save &As...\tF12");
    EXPECT_EQ(Action(600).text(), "&Statistics...\tCtrl+K, W");
    // No shortcut of the toolkit's: the hot keys are ours alone.
    EXPECT_TRUE(Action(180).shortcut().isEmpty());
    for (std::int32_t id : {205, 290, 641, 800, 3580, 3680, 6043, 100090}) EXPECT_FALSE(Action(id).isVisible()) << id;
    QAction& about = Action(100100);
    EXPECT_EQ(qobject_cast<QMenu*>(about.parent())->defaultAction(), &about);
    // The action carries its command id as data, which is how the window menu test below picks out
    // its items.
    EXPECT_EQ(Action(180).data().toInt(), 180);
}

TEST_F(MainFormWindowTest, EveryMenuResourceBecomesAMenuWithItsKeys) {
    const char* names[] = {"CLIPBOARDMENU", "DOCUMENTBARMENU", "DOCUMENTMENU", "FIND",         "HORSCROLLBARMENU",
                           "INSERTFILE",    "INSERTPICTURE",   "MAINMENU",     "OBJECTMENU",   "OPENDOCUMENT",
                           "REPLACE",       "RULERMENU",       "SAVEDOCAS",    "SAVESELAS",    "STATUSBARMENU",
                           "SYSTRAYMENU",   "TEXTFORMATMENU",  "TOOLBARMENU",  "VERSCROLLBARMENU"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TQtMenus& menus = Form.GetPopupMenu(name);
        ASSERT_FALSE(menus.Model().empty());
        menus.Update();
        EXPECT_FALSE(menus.Popup().actions().isEmpty());
        for (const TMenuNode& node : menus.Model()) {
            // Separators and submenus are skipped, since only an item that runs a command can show
            // a key. The check goes both ways: a tab without a key fails just like a key without a
            // tab.
            if (node.CommandId == 0 || !node.Children.empty()) continue;
            QAction* action = menus.ActionFor(node.CommandId);
            ASSERT_NE(action, nullptr) << node.CommandId;
            const bool hasKey = Form.HotKeys().CommandToKey(node.CommandId) != 0;
            EXPECT_EQ(action->text().contains('\t'), hasKey) << node.CommandId;
        }
    }
}

TEST_F(MainFormWindowTest, AMergedPopupShowsTheFirstMenuThenTheSecond) {
    TQtMenus& merged = Form.GetPopupMenu("CLIPBOARDMENU", "TEXTFORMATMENU");
    // The two menus are loaded on their own to learn their lengths. The merged one must hold the
    // first, one separator and the second, so the separator sits at the index equal to the first
    // length.
    const std::size_t first = LoadMenuModel("CLIPBOARDMENU").size();
    const std::vector<TMenuNode> second = LoadMenuModel("TEXTFORMATMENU");
    ASSERT_EQ(merged.Model().size(), first + 1 + second.size());
    EXPECT_TRUE(merged.Model()[first].IsSeparator());
    EXPECT_EQ(merged.Model().back().CommandId, second.back().CommandId);
    // Asking again for the same pair gives back the same object, while the first name alone has a
    // menu of its own.
    EXPECT_EQ(&Form.GetPopupMenu("CLIPBOARDMENU", "TEXTFORMATMENU"), &merged);
    EXPECT_NE(&Form.GetPopupMenu("CLIPBOARDMENU"), &merged);
}

TEST_F(MainFormWindowTest, CommandsNeedingADocumentAreGreyedWithoutOne) {
    EXPECT_FALSE(Action(180).isEnabled());
    EXPECT_FALSE(Action(140).isEnabled());
    EXPECT_FALSE(Action(280).isEnabled());
    // Commands 120 and 360 work without a document and are the contrast here: the greying follows
    // the need for a document and does not cover the whole menu.
    EXPECT_TRUE(Action(120).isEnabled());
    EXPECT_TRUE(Action(360).isEnabled());
    OpenLetter();
    EXPECT_TRUE(Action(180).isEnabled());
    EXPECT_TRUE(Action(140).isEnabled());
    EXPECT_TRUE(Action(280).isEnabled());
}

TEST_F(MainFormWindowTest, UndoItemNamesTheOperationUntilNothingIsLeftToUndo) {
    OpenLetter();
    // Two keystrokes make one step of undo: a single Ctrl+Z takes back both letters, after which
    // the item has no operation left to name and redo offers the same one.
    QTest::keyClicks(DocumentWidget(), "ab");
    EXPECT_EQ(Action(3840).text(), "&Undo text input\tCtrl+Z");
    EXPECT_TRUE(Action(3840).isEnabled());
    QTest::keyClick(DocumentWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Action(3840).text(), "No operation to undo\tCtrl+Z");
    EXPECT_FALSE(Action(3840).isEnabled());
    EXPECT_EQ(Action(3860).text(), "&Redo text input\tCtrl+Y");
}

TEST_F(MainFormWindowTest, CtrlSAfterTypingSavesTheRtf) {
    TDocumentWindowLink& link = OpenLetter();
    // The caret starts before "Hello", so the typed text must end up in front of it in the file.
    // Saving also clears the modified state.
    QTest::keyClicks(DocumentWidget(), "Dear ");
    EXPECT_TRUE(link.LinkedDocument().Modified());
    QTest::keyClick(DocumentWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(ReadFile(Letter).find("Dear Hello\\par"), std::string::npos) << ReadFile(Letter);
    EXPECT_FALSE(link.LinkedDocument().Modified());
}

TEST_F(MainFormWindowTest, EnterSplitsTheParagraphAndTabTypesATab) {
    TDocumentWindowLink& link = OpenLetter();
    TDocument& doc = link.LinkedDocument();
    // One step right puts the caret after the H, so Return splits "Hello" into "H" and "ello" and
    // the two paragraphs become three. The caret moves on to the second, where the tab lands
    // before "ello".
    QTest::keyClick(DocumentWidget(), Qt::Key_Right);
    QTest::keyClick(DocumentWidget(), Qt::Key_Return);
    ASSERT_EQ(doc.ParagraphCount(), 3);
    EXPECT_EQ(doc.Caret.ParIndex, 1);
    QTest::keyClick(DocumentWidget(), Qt::Key_Tab);
    EXPECT_EQ(doc.GetParagraphs(1).PlainText()[0], scTab);
}

TEST_F(MainFormWindowTest, BackspaceAndDeleteRemoveACharacterOrJoinParagraphs) {
    TDocumentWindowLink& link = OpenLetter();
    TDocument& doc = link.LinkedDocument();
    // Delete turns "Hello" into "ello". Backspace at the start of "World" joins the paragraphs to
    // "elloWorld" with the caret at the seam, and the next one removes the o before it, leaving
    // the eight characters of "ellWorld".
    QTest::keyClick(DocumentWidget(), Qt::Key_Delete);
    EXPECT_EQ(doc.GetParagraphs(0).PlainText()[0], 'e');
    QTest::keyClick(DocumentWidget(), Qt::Key_Down);
    QTest::keyClick(DocumentWidget(), Qt::Key_Home);
    QTest::keyClick(DocumentWidget(), Qt::Key_Backspace);
    ASSERT_EQ(doc.ParagraphCount(), 1);
    QTest::keyClick(DocumentWidget(), Qt::Key_Backspace);
    const TFlexibleString& text = doc.GetParagraphs(0).PlainText();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.Data()), 8), "ellWorld");
}

TEST_F(MainFormWindowTest, AClickPlacesTheCaretOnTheLineUnderIt) {
    TDocumentWindowLink& link = OpenLetter();
    TDocument& doc = link.LinkedDocument();
    const TParLine& world = doc.GetParagraphs(1).GetLines(0);
    // Aims just inside the line: one pixel right of the left margin and two below the top of the
    // line, with 10 added both ways. The line's Top is in layout units and must be converted
    // before it can be added to pixels.
    const QPoint at(10 + doc.PageParams().ScreenLeftMargin + 1, 10 + doc.LayoutToScreen(world.Top) + 2);
    QTest::mouseClick(DocumentWidget(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doc.Caret.ParIndex, 1);
    EXPECT_EQ(doc.Caret.CharIndex, 0);
    QTest::keyClicks(DocumentWidget(), "A");
    EXPECT_EQ(doc.GetParagraphs(1).PlainText()[0], 'A');
}

TEST_F(MainFormWindowTest, AChordRunsItsCommandAndTheMainWindowKnowsNone) {
    TDocumentWindowLink& link = OpenLetter();
    // The first key only opens the chord, and W completes it and switches the view. As the caret
    // is at the start of "Hello", a W that was typed by mistake would show up as the first
    // character.
    QTest::keyClick(DocumentWidget(), Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(DocumentWidget(), Qt::Key_W);
    EXPECT_EQ(link.LinkedDocument().ViewKind, 3);
    // The second key of the chord was taken, not typed.
    EXPECT_EQ(link.LinkedDocument().GetParagraphs(0).PlainText()[0], 'H');
}

TEST_F(MainFormWindowTest, NewOffersEveryFormatAndCtrlNMakesAnUntitledDocument) {
    // Item 1000 stands for format 0, the one Ctrl+N uses below. A format that is not offered has
    // no action at all, so the lookup gives null and not a hidden item.
    EXPECT_TRUE(Action(1000).isEnabled());
    EXPECT_TRUE(Action(1000 + kFormatAnsiText).isVisible());
    EXPECT_EQ(Form.MainMenu().ActionFor(1000 + kFormatWord), nullptr);
    // Sent to the form itself, as there is no document window yet to take the key.
    QTest::keyClick(&Form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Form.DocumentCount(), 1);
    TDocument* doc = Form.ActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->HasDocState(dsUntitled));
    EXPECT_EQ(doc->Format, 0);
    Form.UpdateUI();
    // Only the first of the six icons is lit: the document is untitled and has none of the other
    // marks.
    EXPECT_EQ(Form.StatusPanels().PanelText(4), "100000");
    Form.Commands().Execute(1000 + kFormatAnsiText);
    EXPECT_EQ(Form.ActiveDocument()->Format, kFormatAnsiText);
}

TEST_F(MainFormWindowTest, AStylesHotKeyAppliesItInTheDocumentWindow) {
    Letter = Files.Path() + "/styled.rtf";
    // Style 1 brings its own hot key, Ctrl+Alt+Q, and centred text through \qc. Applying it must
    // set both the style number and the alignment, and only in the caret's paragraph.
    std::ofstream(Letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
                             "{\\s1{\\*\\keycode \\ctrl\\alt Q}\\qc Quote;}}\\f0 Hello\\par World\\par}";
    ASSERT_TRUE(Form.OpenDocumentFile(Letter));
    TDocument& doc = *Form.ActiveDocument();
    QTest::keyClick(DocumentWidget(), Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(doc.GetParagraphs(0).ParFormat[paStyle], 1);
    EXPECT_EQ(doc.GetParagraphs(0).ParFormat[paAlignment], 1);
    EXPECT_EQ(doc.GetParagraphs(1).ParFormat[paStyle], 0);
}

TEST_F(MainFormWindowTest, StatusBarShowsThePageTheCaretAndTheModes) {
    OpenLetter();
    Form.UpdateUI();
    EXPECT_EQ(Form.StatusPanels().PanelText(0), "Page 1 (1)");
    EXPECT_EQ(Form.StatusPanels().PanelText(3), "Insert");
    EXPECT_EQ(Form.StatusPanels().PanelText(2), "");
    // Typing x marks the document as modified and moves the caret to column 2. The Insert key then
    // switches to overwriting, and UpdateUI brings the panels up to date before they are read.
    QTest::keyClicks(DocumentWidget(), "x");
    QTest::keyClick(DocumentWidget(), Qt::Key_Insert);
    Form.UpdateUI();
    EXPECT_EQ(Form.StatusPanels().PanelText(2), "Modified");
    EXPECT_EQ(Form.StatusPanels().PanelText(3), "Overwrite");
    EXPECT_NE(Form.StatusPanels().PanelText(1).find("Col 2"), std::string::npos) << Form.StatusPanels().PanelText(1);

    Form.StartProgress(1000, "Reading");
    // Half of the 1000 steps reads as 12, so the bar counts in coarser units of its own and not in
    // steps or percent.
    Form.StepProgress(500);
    EXPECT_TRUE(Form.StatusPanels().ProgressVisible());
    EXPECT_EQ(Form.StatusPanels().ProgressValue(), 12);
    Form.EndProgress(true);
    EXPECT_FALSE(Form.StatusPanels().ProgressVisible());
}

TEST_F(MainFormWindowTest, AStatusTextTakesThePanelsPlaceUntilItEnds) {
    OpenLetter();
    // With 0 as the second argument the text stays until EndStatusText is called.
    Form.ShowStatusText("Reading", 0);
    EXPECT_EQ(Form.StatusModel().Mode(), kStatusText);
    EXPECT_EQ(Form.StatusPanels().SimpleText(), "Reading");
    EXPECT_FALSE(Form.StatusPanels().ProgressVisible());
    // Nothing of the toolkit's own message lies over the panels.
    EXPECT_TRUE(Form.statusBar()->currentMessage().isEmpty());
    Form.EndStatusText();
    EXPECT_EQ(Form.StatusModel().Mode(), kStatusPanels);
    // With 1 the text ends by itself after a second, so a wait of 1200 ms is enough to find the
    // panels back.
    Form.ShowStatusText("Opened", 1);
    EXPECT_TRUE(Form.Flags() & kMainFormStatusMessageShown);
    QTest::qWait(1200);
    EXPECT_EQ(Form.StatusModel().Mode(), kStatusPanels);
}

TEST_F(MainFormWindowTest, TilingSharesTheAreaAndWindowItemsActivate) {
    OpenLetter();
    OpenLetter();
    // Command 90020 stacks the windows, each as wide as the area. QRect::bottom() is the last row
    // inside a rectangle, so one is added to reach the top of the window below. Command 90040 sets
    // them side by side at full height.
    Form.Commands().Execute(90020);
    const QList<QMdiSubWindow*> windows = Form.Area().subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->width(), Form.Area().viewport()->width());
    EXPECT_EQ(windows[0]->geometry().bottom() + 1, windows[1]->geometry().top());
    Form.Commands().Execute(90040);
    EXPECT_EQ(windows[0]->height(), Form.Area().viewport()->height());
    // Item 90105 is the first numbered window, and the later ones follow it in the order of
    // opening.
    Form.Commands().Execute(90105);
    EXPECT_EQ(Form.Area().currentSubWindow(), windows[0]);
}

TEST_F(MainFormWindowTest, WindowMenuListsTheDocumentsAndMarksTheActiveOne) {
    OpenLetter();
    OpenLetter();
    QMenu* windowMenu = Form.MainMenu().ActionFor(150500)->menu();
    ASSERT_NE(windowMenu, nullptr);
    // The list of windows is filled when the menu is about to open, so the signal is sent by hand
    // before the actions are read.
    Q_EMIT windowMenu->aboutToShow();
    std::vector<QAction*> listed;
    // Nine ids are set aside for numbered windows, 90105 to 90113. The & before the digit makes it
    // the access key, and the window opened last carries the check mark.
    for (QAction* action : windowMenu->actions())
        if (action->data().toInt() >= 90105 && action->data().toInt() <= 90113) listed.push_back(action);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0]->text().startsWith("&1 ")) << listed[0]->text().toStdString();
    EXPECT_TRUE(listed[0]->text().endsWith("letter.rtf"));
    EXPECT_FALSE(listed[0]->isChecked());
    EXPECT_TRUE(listed[1]->isChecked());
    listed[0]->trigger();
    EXPECT_EQ(Form.Area().currentSubWindow(), Form.Area().subWindowList().front());
}

TEST_F(MainFormWindowTest, TheTenthDocumentIsReachedThroughOther) {
    for (int i = 0; i < 10; ++i) OpenLetter();
    EXPECT_TRUE(Action(90100).isVisible()) << "past nine documents";
    EXPECT_TRUE(Action(90100).isChecked()) << "the active tenth has no numbered item";
    QMdiSubWindow* second = Form.Area().subWindowList()[1];
    // Makes window 1 active, counted from 0, so the dialog must start with row 1 selected. A
    // dialog that simply began at the top would be caught.
    Form.Area().setActiveSubWindow(second);
    int listed = 0, selected = -1;
    // Installed before the command, which does not return until the dialog closes. The handler
    // notes what the list shows, picks row 9, the tenth window, and accepts.
    WhenDialogShows([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        listed = list->count();
        selected = list->currentRow();
        list->setCurrentRow(9);
        dialog.accept();
    });
    Form.Commands().Execute(90100);
    EXPECT_EQ(listed, 10);
    EXPECT_EQ(selected, 1) << "the active window is the one selected";
    EXPECT_EQ(Form.Area().currentSubWindow(), Form.Area().subWindowList()[9]);
}

TEST_F(MainFormWindowTest, OnceTheIdleWorkIsDoneNoTimerRuns) {
    OpenLetter();
    QTest::keyClicks(DocumentWidget(), "abc");
    // Long enough for every task that waits for a pause after typing, short of the cache sort.
    QTest::qWait(700);
    EXPECT_TRUE(Form.ActiveDocument()->HasDocState(dsPagesComplete));
    bool waitingOnlyForTheLongPauses = true;
    // A timer that is due in 10 seconds or more may still run. One due sooner would mean that some
    // idle task keeps waking the program though nothing is left to do.
    for (QTimer* timer : Form.findChildren<QTimer*>())
        if (timer->isActive() && timer->remainingTime() < 10000) waitingOnlyForTheLongPauses = false;
    EXPECT_TRUE(waitingOnlyForTheLongPauses);
}

TEST_F(MainFormWindowTest, AModifiedDocumentAsksBeforeItsWindowCloses) {
    auto headless = std::make_unique<THeadlessUserInterface>();
    // The reference is kept because ownership goes to InstallUserInterface. It is good only until
    // another interface is installed, as the last line of the test does.
    THeadlessUserInterface& ui = *headless;
    InstallUserInterface(std::move(headless));
    OpenLetter();
    QTest::keyClicks(DocumentWidget(), "x");
    // Cancel must stop the whole closing, so the document stays open. No lets the window close but
    // writes nothing, which is why the file still lacks the typed x.
    ui.Script(TMsgButton::Cancel);
    EXPECT_FALSE(Form.CloseAllDocuments());
    EXPECT_EQ(Form.DocumentCount(), 1);
    ASSERT_EQ(ui.Asked().size(), 1u);
    EXPECT_NE(ui.Asked()[0].Text.find("has been modified. Save changes?"), std::string::npos);
    ui.Script(TMsgButton::No);
    EXPECT_TRUE(Form.close());
    EXPECT_EQ(Form.DocumentCount(), 0);
    EXPECT_EQ(ReadFile(Letter).find("xHello"), std::string::npos);
    InstallUserInterface(nullptr);
}

TEST_F(MainFormWindowTest, SaveAllWritesEveryModifiedDocumentAndCloseAllClosesThem) {
    TDocumentWindowLink& first = OpenLetter();
    // Copied because Letter is about to name the second file, and both files are read at the end.
    const std::string firstFile = Letter;
    QTest::keyClicks(DocumentWidget(), "1");
    Letter = Files.Path() + "/second.rtf";
    std::ofstream(Letter) << "{\\rtf1\\ansi Second\\par}";
    ASSERT_TRUE(Form.OpenDocumentFile(Letter));
    QTest::keyClicks(DocumentWidget(), "2");
    // The second document is the active one here, so finding the typed 1 in the first file shows
    // that the command reaches beyond the active window.
    Form.Commands().Execute(220);
    EXPECT_NE(ReadFile(firstFile).find("1Hello"), std::string::npos);
    EXPECT_NE(ReadFile(Letter).find("2Second"), std::string::npos);
    EXPECT_FALSE(first.LinkedDocument().Modified());
    Form.Commands().Execute(160);
    EXPECT_EQ(Form.DocumentCount(), 0);
    // With the last document gone the command has nothing to close and is no longer enabled.
    EXPECT_FALSE(Form.Commands().IsEnabled(160));
}

TEST_F(MainFormWindowTest, WithoutANotificationAreaTheTrayCommandMinimises) {
    // A condition of the test, not a result: on a desktop with a notification area the command
    // would have another way to go.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    Form.Commands().Execute(90120);
    EXPECT_TRUE(Form.isMinimized());
    EXPECT_EQ(Form.WindowState(), kStateMinimized);
}

TEST_F(MainFormWindowTest, WithTheTrayOptionClosingTheWindowClosesTheDocumentsAndKeepsTheProgram) {
    TOptions options;
    options.General.MoveToSysTray = true;
    TCodingFormatCatalog catalog(Codings);
    Form.SetOptions(options, catalog, Codings);
    OpenLetter();
    // close() returns false because the window does not go away, though its documents do. It ends
    // up minimised, as no notification area is there to take it.
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(Form.DocumentCount(), 0);
    EXPECT_TRUE(Form.isMinimized());
    // Clearing the option is enough for the next close to end the window; the form is not given
    // the options again.
    options.General.MoveToSysTray = false;
    EXPECT_TRUE(Form.close());
}

TEST_F(MainFormWindowTest, AStartWithNothingOpenShowsATipAtTheFirstIdleMoment) {
    TOptions options;
    TCodingFormatCatalog catalog(Codings);
    Form.SetOptions(options, catalog, Codings);
    QString shownTitle;
    QEventLoop loop;
    QTimer answer;
    // Looks every 5 ms for a modal dialog. The tip blocks inside its own event loop, where this
    // timer still fires, so the handler can note the title, close the dialog and then let the
    // outer loop end.
    QObject::connect(&answer, &QTimer::timeout, [&shownTitle, &loop] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shownTitle = dialog->windowTitle();
            dialog->close();
            loop.quit();
        }
    });
    answer.start(5);
    // Only marks the tip as pending. It appears later, from within loop.exec(), and the mark is
    // gone afterwards.
    Form.StartupDone();
    EXPECT_TRUE(Form.Flags() & kMainFormTipsPending);
    // The idle moment comes when the event loop is about to wait.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(shownTitle, "Solvanta Tips");
    EXPECT_FALSE(Form.Flags() & kMainFormTipsPending);
}

TEST_F(MainFormWindowTest, NoTipGreetsAStartWithADocumentOrWithTheOptionOff) {
    TOptions options;
    TCodingFormatCatalog catalog(Codings);
    Form.SetOptions(options, catalog, Codings);
    // Each half tests one reason alone: here the option keeps its default and a document is open,
    // while the second form has no document and the option is off.
    OpenLetter();
    Form.StartupDone();
    EXPECT_FALSE(Form.Flags() & kMainFormTipsPending);

    TMainForm other("Solvanta", InstanceFolder("1.x Vessa"), lmNone);
    options.Internal.AdviseAtStartUp = false;
    other.SetOptions(options, catalog, Codings);
    other.StartupDone();
    EXPECT_FALSE(other.Flags() & kMainFormTipsPending);
}

TEST_F(MainFormWindowTest, DroppedFilesOpenAsDocumentsWhileWindowsCannotTakeThem) {
    OpenLetter();
    // The same file dropped twice opens two more windows beside the first, three in all, as a file
    // already open is not folded into its window.
    Form.DropFiles({Letter, Letter});
    EXPECT_EQ(Form.DocumentCount(), 3);
}

}  // namespace

namespace {

TEST(DeliverGuarded, AnExceptionBecomesAMessageAndNeverLeavesTheEvent) {
    auto headless = std::make_unique<THeadlessUserInterface>();
    THeadlessUserInterface& ui = *headless;
    InstallUserInterface(std::move(headless));
    // The result of the function is passed through and nothing is reported. An exception gives
    // true instead, so the event counts as handled, and leaves the one message counted below.
    EXPECT_FALSE(DeliverGuarded([] { return false; }));
    EXPECT_TRUE(DeliverGuarded([]() -> bool { throw EGeneralError("Disk full"); }));
    ASSERT_EQ(ui.Asked().size(), 1u);
    // The expected text is built from the string table with the same formatting and line breaks as
    // the message, so a change of wording there does not break the test.
    EXPECT_EQ(ui.Asked()[0].Text, ExpandLineBreaks(FmtStr(kStrExceptionReport, "Disk full")));
    EXPECT_EQ(ui.Asked()[0].Kind, TMessageKind::Error);
    InstallUserInterface(nullptr);
}

}  // namespace
