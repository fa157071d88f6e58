// The file histories the toolbar buttons drop down, clicked in the program's own
// document windows: a file or picture goes into the document, a folder starts Save As.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <fstream>

#include "app/document_form_windows.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "formats/open_save_shell.h"
#include "layout/layout_fixture.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "platform/instance_channel.h"
#include "shell/dispatcher_open_entry.h"
#include "shell/document_session.h"
#include "shell/main_form.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"
#include "shell/toolbar_manager.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

// Every paragraph's characters, one after the other.
std::string Text(const TDocument& doc) {
    // The paragraphs are joined without a separator, so a search can also match across a
    // paragraph's end.
    std::string text;
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TFlexibleString& plain = doc.GetParagraphs(i).PlainText();
        text.append(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length()));
    }
    return text;
}

class ToolbarDropDownWindows : public testing::Test {
protected:
    // Form is built in the order of the member declarations, so the application object and the
    // environment folders are in place before its arguments are evaluated.
    ToolbarDropDownWindows() : Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        InstallTestFonts();
        InstallUserInterface(std::make_unique<THeadlessUserInterface>());
        Settings.SettingsFile = Config.Path() + "/Solvanta.1_x.ini";
        Settings.LoadSettings = Settings.SaveSettings = false;
        const TDocumentWindowsMaker windows = [](QMainWindow& window, TDocDispatcher& dispatcher) {
            return std::make_unique<TDocumentFormWindows>(*qobject_cast<QMdiArea*>(window.centralWidget()), dispatcher);
        };
        // The returned pointer hands over ownership of the shell, while Dialogs keeps a plain
        // pointer to it for the tests to read what was asked. Dialogs got its null before this
        // body started, so the value set here stays.
        const TOpenSaveDialogsMaker dialogs = [this](const TCodingManager&) {
            auto shell = std::make_unique<THeadlessOpenSaveShell>();
            Dialogs = shell.get();
            return shell;
        };
        Session = std::make_unique<TDocumentSession>(Form, Settings, windows, dialogs);
        // The form is connected only now because its open entry, dispatcher, options, catalog and
        // codings all come from the session.
        Form.SetOpenEntry(std::make_unique<TDispatcherOpenEntry>(Session->Dispatcher()));
        Form.SetDispatcher(Session->Dispatcher());
        Form.SetOptions(Session->Options().Options, Session->Catalog(), Session->Codings());
        Form.show();
    }
    ~ToolbarDropDownWindows() override {
        // The session is ended by hand so that its documents and windows close while the user
        // interface is still installed. Left to the member destructors, it would end after the
        // next line had removed it.
        Session.reset();
        InstallUserInterface(nullptr);
    }

    // The text goes into the RTF as it is, so it must not contain braces or backslashes.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = Work.Path() + "/" + name;
        std::ofstream(path) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " << text << "\\par}";
        return path;
    }
    TDocument& OpenLetter() {
        TDocDispatcher& dispatcher = Session->Dispatcher();
        // An ASSERT can't be used here, since it returns without a value and this function has to
        // return a reference.
        EXPECT_EQ(dispatcher.OpenDocument(Write("letter.rtf", "Letter"), dispatcher.DefaultFormat(), 0), kOpenDone);
        return dispatcher.GetDocs(dispatcher.DocCount() - 1);
    }
    // A reference to the dispatcher's own lists, so an entry added by a test is there when a
    // button's menu is filled.
    TRecentFiles& Lists() { return Session->Dispatcher().Lists(); }

    // The first entry of the button's drop-down, clicked.
    void ChooseFirstEntry(std::int32_t command) {
        Form.UpdateUI();
        QToolButton* button = Form.ToolbarManager().Button(command);
        ASSERT_NE(button, nullptr) << command;
        // A failed ASSERT leaves only this function; the test goes on and reports its own checks
        // as well.
        ASSERT_NE(button->menu(), nullptr) << command;
        // Emitting the signal by hand runs what is connected to the menu's opening without showing
        // a popup. The entries are read only afterwards, so a menu filled at that moment has its
        // first entry by then.
        emit button->menu()->aboutToShow();
        // The connected slots run before trigger returns, so a test can look at the document
        // straight away.
        button->menu()->actions().front()->trigger();
    }

    struct TApplication {
        TApplication() { EnsureApplication(); }
    } Application;
    TTempEnvironmentFolder Runtime{"XDG_RUNTIME_DIR"};
    TTempEnvironmentFolder State{"XDG_STATE_HOME"};
    TTempEnvironmentFolder Data{"XDG_DATA_HOME"};
    TTempFolder Config;
    TTempFolder Work;
    TSessionSettings Settings;
    TMainForm Form;
    std::unique_ptr<TDocumentSession> Session;
    THeadlessOpenSaveShell* Dialogs = nullptr;
};

TEST_F(ToolbarDropDownWindows, AnInsertedFileOfTheHistoryGoesInAgain) {
    TDocument& doc = OpenLetter();
    const std::string part = Write("part.rtf", "Inserted");
    Lists().InsertDocFiles.Add(part, 10);
    ChooseFirstEntry(3620);
    // Both texts must be found, as the file is added to the letter and does not replace it.
    EXPECT_NE(Text(doc).find("Inserted"), std::string::npos) << Text(doc);
    EXPECT_NE(Text(doc).find("Letter"), std::string::npos) << Text(doc);
    // The file was in the history already; choosing it again must not list it twice.
    EXPECT_EQ(Lists().InsertDocFiles.Names, std::vector<std::string>{part});
}

TEST_F(ToolbarDropDownWindows, APictureOfTheHistoryGoesInAgain) {
    TDocument& doc = OpenLetter();
    const std::string picture = Work.Path() + "/dot.png";
    QImage image(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so they are set before saving.
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    Lists().InsertPictureFiles.Add(picture, 10);
    ChooseFirstEntry(3600);
    // The letter is plain text without objects, so the one counted is the picture.
    EXPECT_EQ(doc.Objects().ObjectCount(), 1);
}

TEST_F(ToolbarDropDownWindows, AFolderOfTheSaveAsHistoryIsWhereTheDialogStarts) {
    OpenLetter();
    // The folder is only named, not created. The letter itself lies one level up, so this path can
    // reach the dialog only through the history.
    const std::string folder = Work.Path() + "/elsewhere";
    Lists().SaveDocAsFolders.Add(folder, 10);
    ASSERT_NE(Dialogs, nullptr);
    ChooseFirstEntry(200);
    // The index below is valid only if exactly one question was recorded.
    ASSERT_EQ(Dialogs->SaveQuestions.size(), 1u);
    EXPECT_EQ(Dialogs->SaveQuestions[0].Folder, folder);
}

}  // namespace
