// The program's document windows over the dispatcher's documents, as the program makes them.
#include "app/document_form_windows.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <fstream>

#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/layout_fixture.h"
#include "model/document.h"
#include "shell/document_session.h"
#include "shell/options_holder.h"
#include "view/document_form.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

class DocumentFormWindows : public testing::Test {
protected:
    // The members are already built when this body runs, so it only fills them in. The string
    // table and the user interface are installed for the whole process, not for this fixture
    // alone.
    DocumentFormWindows() {
        InstallTestFonts();
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
        InstallUserInterface(std::make_unique<THeadlessUserInterface>());
        // The central widget has to be a QMdiArea before a session is made, because the function
        // from Maker casts it and dereferences the result.
        Window.setCentralWidget(new QMdiArea(&Window));
        Settings.SettingsFile = Config.Path() + "/Solvanta.1_x.ini";
        Settings.SaveSettings = false;
        // A child widget counts as visible only when its parents are shown too, so the visibility
        // check on a subwindow depends on this call.
        Window.show();
    }
    // The sessions are locals of the test bodies, so they are gone before the user interface is
    // taken away here.
    ~DocumentFormWindows() override { InstallUserInterface(nullptr); }

    TDocumentWindowsMaker Maker() {
        return [](QMainWindow& window, TDocDispatcher& dispatcher) {
            return std::make_unique<TDocumentFormWindows>(*qobject_cast<QMdiArea*>(window.centralWidget()), dispatcher);
        };
    }

    // Declared first so that the application object exists before Window, since Qt allows no
    // widget without one. Members are destroyed in reverse order, so the window also goes before
    // the temporary folders.
    struct TApplication {
        TApplication() { EnsureApplication(); }
    } Application;
    TTempEnvironmentFolder State{"XDG_STATE_HOME"};
    TTempEnvironmentFolder Data{"XDG_DATA_HOME"};
    TTempFolder Config;
    TTempFolder Work;
    QMainWindow Window;
    TSessionSettings Settings;
};

// A window shown while its document is read would lay out paragraphs the reader has
// not finished: the first paragraph of a file came out empty on the screen.
TEST_F(DocumentFormWindows, AnOpenedDocumentIsLaidOutWhole) {
    const std::string file = Work.Path() + "/two.rtf";
    std::ofstream(file) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 First page text.\\par Second page text.\\par}";
    TDocumentSession session(Window, Settings, Maker());
    ASSERT_EQ(session.Dispatcher().OpenDocument(file, session.Dispatcher().DefaultFormat(), 0), kOpenDone);
    // The document just opened is the last in the dispatcher's list.
    TDocument& doc = session.Dispatcher().GetDocs(session.Dispatcher().DocCount() - 1);
    auto* area = qobject_cast<QMdiArea*>(Window.centralWidget());
    ASSERT_FALSE(area->subWindowList().isEmpty());
    EXPECT_TRUE(area->subWindowList().back()->isVisible());
    ASSERT_GT(doc.GetParagraphs(0).LineCount(), 0);
    // "First page text." has 16 characters and fits on one line, so the first line must hold the
    // whole paragraph. A layout made before the reader had finished would count fewer.
    EXPECT_EQ(doc.GetParagraphs(0).GetLines(0).Count, doc.GetParagraphs(0).PlainLength());
    EXPECT_EQ(session.Windows().ActiveDocument(), &doc);
}

TEST_F(DocumentFormWindows, AnOpenWindowFollowsOptionsChangedLater) {
    TDocumentSession session(Window, Settings, Maker());
    ASSERT_TRUE(session.Dispatcher().NewDocument("", 0, 0));
    auto* area = qobject_cast<QMdiArea*>(Window.centralWidget());
    ASSERT_FALSE(area->subWindowList().isEmpty());
    auto* form = dynamic_cast<TDocumentForm*>(area->subWindowList().back()->widget());
    ASSERT_NE(form, nullptr);
    TOptions& options = session.Options().Options;
    // Taking the opposite of the form's present value makes sure there is a change to see,
    // whatever the default is.
    options.Edit.DragDrop = !form->Options().DragAndDrop;
    options.General.Measurements = 1;
    options.View.Ruler = false;
    // The form was made before these edits, so this call has to carry them to a window that is
    // already open.
    session.Options().Apply();
    EXPECT_EQ(form->Options().DragAndDrop, options.Edit.DragDrop);
    EXPECT_EQ(form->Options().Measurements, 1) << "the ruler changes to inches";
    EXPECT_FALSE(form->Options().Controls.Ruler);
}

}  // namespace
