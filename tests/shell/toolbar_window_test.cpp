// The toolbars of the main window with a real document window: the boxes, the
// buttons and the double press that switches the command sets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QAbstractItemView>
#include <QToolBar>
#include <fstream>

#include "codings/coding_manager.h"
#include "editing/sound_events.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/selection_formats.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/button_bar.h"
#include "shell/adv_combo_box.h"
#include "shell/color_box_delegate.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/simple_window_open_entry.h"
#include "shell/toolbar_button_images.h"
#include "shell/toolbar_manager.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

// Runs the tests against a shown and active main window, since the boxes and the Ctrl switch
// depend on real keyboard focus. The declaration order of the members matters: application and
// environment folders first, then Codings, then the form that uses them.
class ToolbarWindowTest : public ::testing::Test {
protected:
    ToolbarWindowTest()
        : Application(), Runtime("XDG_RUNTIME_DIR"), Config("XDG_CONFIG_HOME"),
          Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.show();
        Form.activateWindow();
        // Qt gives a widget the keyboard focus only in an active window, so the tests wait for it
        // here. EXPECT is used because the ASSERT macros cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
        auto ui = std::make_unique<THeadlessUserInterface>();
        // The plain pointer is taken before ownership moves to the installer. It stays usable
        // until the destructor installs nullptr.
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
    }
    ~ToolbarWindowTest() override { InstallUserInterface(nullptr); }

    // Writes a letter of two paragraphs, opens it and returns the document of the window that is
    // now active. The update brings the boxes and the document bar in line with it. Tests that
    // need two documents pass different names, or the second file would overwrite the first.
    TDocument& OpenLetter(const std::string& name = "letter.rtf") {
        const std::string letter = Files.Path() + "/" + name;
        std::ofstream(letter) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World\\par}";
        EXPECT_TRUE(Form.OpenDocumentFile(letter));
        Form.UpdateUI();
        return Form.ActiveLink()->LinkedDocument();
    }
    // The link and the widget are two bases of the same window object, so this casts across from
    // one to the other and gives null if the active link is no widget.
    QWidget* DocumentWidget() { return dynamic_cast<QWidget*>(Form.ActiveLink()); }
    TToolbarManager& Bars() { return Form.ToolbarManager(); }

    // Enters a text the way a user would: click, replace, confirm with Return. A failed ASSERT
    // leaves this helper but not the calling test, which goes on to its own checks.
    void TypeInto(std::int32_t id, const QString& text) {
        QComboBox* box = Bars().Combo(id);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        // A click gives the box the focus; it hands the keys on to its line.
        ASSERT_EQ(QApplication::focusWidget(), box);
        // With everything selected the first key replaces the old text; otherwise "75 %" would be
        // added to the zoom already shown.
        box->lineEdit()->selectAll();
        // The keys go where the keyboard sends them: to the focus widget. The main window
        // updates itself after every key, as it does at idle when the event loop runs.
        for (const QChar c : text) {
            // The focus widget is asked for again at each key, so an update that moved the focus
            // away would send the rest of the text elsewhere and fail the test.
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            Form.UpdateUI();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    struct TApplication {
        TApplication() { EnsureApplication(); }
    } Application;
    TTempEnvironmentFolder Runtime, Config;
    TTempFolder Files;
    TCodingManager Codings;
    TMainForm Form;
    // Not owned: it lets the tests read the messages that would have been shown.
    THeadlessUserInterface* Ui = nullptr;
};

TEST_F(ToolbarWindowTest, TheZoomBoxTakesSeventyFivePercentAndWarnsForFive) {
    TDocument& doc = OpenLetter();
    TypeInto(kZoomBox, "75 %");
    EXPECT_EQ(doc.Zoom, 75);
    // Accepting a value hands the focus back to the document, so the next TypeInto has to click
    // the box again.
    EXPECT_TRUE(DocumentWidget()->hasFocus());
    TypeInto(kZoomBox, "5");
    // A refused value leaves the zoom as it was and is reported with the same text ParseZoomText
    // gives.
    EXPECT_EQ(doc.Zoom, 75);
    ASSERT_FALSE(Ui->Asked().empty());
    EXPECT_EQ(Ui->Asked().back().Text, "Zoom value must be in range [10%, 500%]");
}

TEST_F(ToolbarWindowTest, TheFontBoxListsTheFontsAndChangesTheSelection) {
    TDocument& doc = OpenLetter();
    QComboBox* fonts = Bars().Combo(kFontBox);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->currentText(), "Arial");
    EXPECT_GE(fonts->findText("Courier New"), 0);
    // The box holds as many entries as the font manager has families, so nothing is added or left
    // out.
    EXPECT_EQ(fonts->count(), static_cast<int>(FontManager().FillFamilyNames().size()));
    doc.Selection.Start = {.ParIndex = 0, .CharIndex = 0};
    doc.Selection.End = {.ParIndex = 0, .CharIndex = 5};
    TypeInto(kFontBox, "Courier New");
    // The format is read from the document, not from the box, to prove that the text itself has
    // changed. The box is checked separately after the next update.
    const TCharFormatingState format = SelectionCharFormat(doc, doc.Selection);
    EXPECT_EQ(FontManager().GetFontName(format[caFont]), "Courier New");
    Form.UpdateUI();
    EXPECT_EQ(fonts->currentText(), "Courier New");
}

TEST_F(ToolbarWindowTest, PressingCtrlTwiceQuicklySwitchesTheCommandSet) {
    OpenLetter();
    QWidget* widget = DocumentWidget();
    widget->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), widget);
    ASSERT_EQ(Bars().CommandSet(), 0);
    ASSERT_NE(Bars().Combo(kStyleBox), nullptr);
    // The events a real keyboard sends, without the modifier presses QTest adds of its own.
    const auto press = [widget](Qt::KeyboardModifiers heldAtRelease) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, heldAtRelease | Qt::ControlModifier);
        QApplication::sendEvent(widget, &up);
    };
    press(Qt::NoModifier);
    press(Qt::ShiftModifier);
    // The second release came with Shift held, so the two presses do not count as a pair.
    EXPECT_EQ(Bars().CommandSet(), 0);
    press(Qt::NoModifier);
    press(Qt::NoModifier);
    EXPECT_EQ(Bars().CommandSet(), 1);
    // The alternative formatting bar has no boxes.
    EXPECT_EQ(Bars().Combo(kStyleBox), nullptr);
    Form.Commands().Execute(6263);
    EXPECT_EQ(Bars().CommandSet(), 0);
}

TEST_F(ToolbarWindowTest, HideAllHidesTheBarsAndTheirCommandsToggleThem) {
    OpenLetter();
    EXPECT_EQ(Bars().ShownCount(), 3);
    Form.Commands().Execute(6041);
    EXPECT_EQ(Bars().ShownCount(), 2);
    // Toolbar gives null for a hidden bar, so callers have to check the result before using it.
    EXPECT_EQ(Bars().Toolbar(1), nullptr);
    EXPECT_TRUE(Bars().Settings().Changed);
    // Hiding all works on top of the flag of each bar: the two still shown go as well. The count
    // is read after the update.
    Form.Commands().Execute(7000);
    Form.UpdateUI();
    EXPECT_EQ(Bars().ShownCount(), 0);
}

TEST_F(ToolbarWindowTest, TheDocumentBarSwitchesDocuments) {
    TDocument& first = OpenLetter("first.rtf");
    TDocument& second = OpenLetter("second & co.rtf");
    TButtonBar& bar = Form.DocumentButtons();
    ASSERT_EQ(bar.Count(), 2);
    // Qt reads a single ampersand in a button text as a shortcut mark; doubled, it is drawn as
    // one.
    EXPECT_EQ(bar.GetButtons(1).Title, "second && co.rtf");
    EXPECT_EQ(bar.ActiveButtonIndex(), 1);
    bar.GetButtons(0).Button->click();
    EXPECT_EQ(Form.ActiveDocument(), &first);
    // The click changes the active document at once. The update comes before the checks that the
    // bar agrees with it.
    Form.UpdateUI();
    EXPECT_EQ(bar.ActiveButtonIndex(), 0);
    EXPECT_TRUE(bar.GetButtons(0).Button->isChecked());
    EXPECT_FALSE(bar.GetButtons(1).Button->isChecked());
    EXPECT_NE(&second, &first);
    // Two buttons have the indexes 0 and 1, so 2 is the first one out of range and has to throw.
    EXPECT_THROW(bar.GetButtons(2), std::exception);
}

// Draws the icon at a fixed size and scale and converts it to one pixel format, so that comparing
// two images compares what is seen and not how it is stored.
QImage GlyphImage(const QToolButton& button) {
    return button.icon().pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(ToolbarWindowTest, TheDocumentBarShowsFileTypesAndFollowsASaveUnderAnotherName) {
    TDocument& first = OpenLetter("first.rtf");
    OpenLetter("second.rtf");
    TButtonBar& bar = Form.DocumentButtons();
    ASSERT_EQ(bar.Count(), 2);
    // Kept from before the renaming, to show later that the picture follows the file type.
    const QImage rich = GlyphImage(*bar.GetButtons(0).Button);
    EXPECT_FALSE(rich.isNull());
    EXPECT_EQ(bar.GetButtons(0).Button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // As Save As leaves it: another name, the same document.
    first.FileName = Files.Path() + "/first.txt";
    std::ofstream(first.FileName) << "Hello";
    Form.UpdateUI();
    ASSERT_EQ(bar.Count(), 2);
    // Same document at the same index: the button is brought up to date rather than removed and
    // added at the end.
    EXPECT_EQ(bar.GetButtons(0).Document, &first) << "the button keeps its place";
    EXPECT_EQ(bar.GetButtons(0).Title, "first.txt");
    EXPECT_EQ(bar.GetButtons(0).Button->toolTip().toStdString(), first.FileName);
    EXPECT_NE(GlyphImage(*bar.GetButtons(0).Button), rich);
    // The Vavuve Vede's button shows the picture of appending to it.
    TDocument bank(TDocumentMode::Hidden);
    bank.DocState.Include(dsClippyBank);
    bar.AddButton("Bank", "Bank", &bank, "Bank.rtf");
    const QIcon append = ToolbarButtonIcon(3440, Form.Commands().GetHint(3440, false));
    EXPECT_EQ(GlyphImage(*bar.GetButtons(2).Button),
              append.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The button refers to a document local to this test, so it has to go before that document
    // does.
    bar.DeleteButton(2);
}

TEST_F(ToolbarWindowTest, TheColourListIsDrawnByItsDelegateAndWidenedToItsNames) {
    OpenLetter();
    auto* colors = dynamic_cast<TAdvComboBox*>(Bars().Combo(kColorBox));
    ASSERT_NE(colors, nullptr);
    // "Auto" comes first, which leaves 16 colours at the indexes 1 to 16.
    ASSERT_EQ(colors->count(), 17);
    EXPECT_EQ(colors->itemText(0), "Auto");
    EXPECT_NE(dynamic_cast<TColorBoxDelegate*>(colors->itemDelegate()), nullptr);
    EXPECT_TRUE(colors->itemIcon(1).isNull()) << "the swatch is painted, not an icon";
    // The colour travels as item data under a role of its own, where the delegate can pick it up.
    EXPECT_EQ(colors->itemData(2, kSwatchColorRole).value<QColor>(), QColor(0, 0, 255));
    const QFontMetrics metrics(Form.font());
    int widest = 0;
    for (int i = 0; i < colors->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(colors->itemText(i)));
    // The list gets 35 pixels beyond its longest name but is not narrower than the box: names of
    // 60 pixels in a box of 80 give 95, names of 30 give 80.
    EXPECT_EQ(colors->ListWidth(), std::max(widest + 35, colors->width()));
    std::vector<std::int32_t> played;
    // The player holds a reference to a local vector, so it is replaced by an empty one below,
    // before the vector goes out of scope.
    InstallSoundEventPlayer([&played](std::int32_t id) { played.push_back(id); });
    colors->showPopup();
    // Opening the list plays exactly one sound event.
    EXPECT_EQ(played, std::vector<std::int32_t>{410});
    EXPECT_GE(colors->view()->width(), colors->ListWidth());
    colors->hidePopup();
    InstallSoundEventPlayer({});
    // More fonts than rows: the list makes room for its scroll bar.
    auto* fonts = dynamic_cast<TAdvComboBox*>(Bars().Combo(kFontBox));
    ASSERT_NE(fonts, nullptr);
    // The number of fonts depends on the machine, so this part runs only where the list has to
    // scroll.
    if (fonts->count() > fonts->maxVisibleItems()) {
        widest = 0;
        for (int i = 0; i < fonts->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(fonts->itemText(i)));
        const int bar = fonts->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The margin is 12 here, plus the scroll bar: 150 pixels of text and a bar of 16 give 178,
        // unless the box is wider.
        EXPECT_EQ(fonts->ListWidth(), std::max(widest + 12 + bar, fonts->width()));
    }
}

TEST_F(ToolbarWindowTest, TheDocumentBarTakesTheAlignmentOfItsOption) {
    TButtonBar& bar = Form.DocumentButtons();
    // The tool bar around the buttons is what gets docked and hidden, so place and visibility are
    // read from it, and direction and size from the button bar.
    auto* holder = qobject_cast<QToolBar*>(bar.parentWidget());
    ASSERT_NE(holder, nullptr);
    Form.UpdateUI();
    EXPECT_FALSE(holder->isVisible()) << "no document, no bar";
    OpenLetter("first.rtf");
    OpenLetter("second.rtf");
    EXPECT_EQ(Form.toolBarArea(holder), Qt::BottomToolBarArea);
    struct TCase {
        std::int32_t Command;
        Qt::ToolBarArea Area;
        bool Vertical;
    };
    // Bottom is the starting place, so it comes last in the table, where reaching it takes a real
    // move from the top.
    for (const TCase c : {TCase{6123, Qt::LeftToolBarArea, true}, TCase{6124, Qt::RightToolBarArea, true},
                          TCase{6121, Qt::TopToolBarArea, false}, TCase{6122, Qt::BottomToolBarArea, false}}) {
        Form.Commands().Execute(c.Command);
        Form.UpdateUI();
        // Qt lays out moved bars through posted events; without this the geometry read below could
        // be that of the previous place.
        QApplication::processEvents();
        EXPECT_EQ(Form.toolBarArea(holder), c.Area) << c.Command;
        EXPECT_TRUE(holder->isVisible()) << c.Command;
        EXPECT_EQ(bar.IsVertical(), c.Vertical) << c.Command;
        const QRect first = bar.GetButtons(0).Button->geometry();
        const QRect second = bar.GetButtons(1).Button->geometry();
        ASSERT_TRUE(bar.GetButtons(1).Button->isVisible()) << c.Command;
        if (c.Vertical) {
            // The 110 pixels of a button in a column, plus 4.
            EXPECT_EQ(bar.width(), 114);
            // QRect::bottom is the last row inside the rectangle, so one more means that the
            // buttons touch: top 2 and height 22 give bottom 23, and the next starts at 24.
            EXPECT_EQ(second.top(), first.bottom() + 1) << c.Command;
            EXPECT_EQ(second.left(), first.left());
        } else {
            EXPECT_EQ(bar.height(), 26);
            EXPECT_EQ(second.left(), first.right() + 1) << c.Command;
        }
    }
    // Top: on a row of its own below the toolbars.
    Form.Commands().Execute(6121);
    Form.UpdateUI();
    QApplication::processEvents();
    EXPECT_GE(holder->geometry().top(), Bars().Toolbar(0)->geometry().bottom());
    // Toolbars shown again come back above it.
    Form.Commands().Execute(6265);
    Form.UpdateUI();
    Form.Commands().Execute(6266);
    Form.UpdateUI();
    QApplication::processEvents();
    ASSERT_TRUE(holder->isVisible());
    for (int i = 0; i < 3; ++i) {
        // A bar that is not shown gives null, so this also proves that all three are back before
        // their places are compared.
        ASSERT_NE(Bars().Toolbar(i), nullptr);
        EXPECT_GE(holder->geometry().top(), Bars().Toolbar(i)->geometry().bottom()) << i;
    }
}

}  // namespace
