#include "shell/doc_dispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "editing/edit_dispatcher.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/layout_fixture.h"
#include "layout/pagination.h"
#include "layout/reformat_fixture.h"
#include "model/model_options.h"
#include "platform/code_pages.h"
#include "shell/dispatcher_host.h"
#include "shell/dispatcher_open_entry.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"
#include "shell/style_import_sources.h"
#include "support/temp_folder.h"

namespace {

// Keeps what the dispatcher reports to its main window so that tests can check it afterwards.
// Tests mostly look at back(), which needs at least one recorded entry, so the check has to follow
// an action that reports something.
class TRecordingHost : public TDispatcherHost {
public:
    void ShowStatusText(const std::string& text, int) override { Status.push_back(text); }
    void RaiseEvent(int id) override { Events.push_back(id); }
    void MinimizeMainWindow() override { Minimized = true; }
    std::vector<std::string> Status;
    std::vector<int> Events;
    bool Minimized = false;
};

// Returns the first paragraph as bytes without its last unit, the paragraph end: "alpha" is held
// with length 6 and comes back as 5 characters. The paragraph must hold at least that one unit,
// because a length of 0 would turn into a huge size after the cast.
std::string FirstText(const TDocument& doc) {
    const TFlexibleString& plain = doc.GetParagraphs(0).PlainText();
    return std::string(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length() - 1));
}

// The members are built before the constructor body runs and destroyed after the destructor body,
// so the global hooks can point into them for the whole test. Dispatchers are locals of the test
// bodies and therefore go before the fixture does.
class DocDispatcher : public testing::Test {
protected:
    DocDispatcher() {
        InstallTestFonts();
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
        auto ui = std::make_unique<THeadlessUserInterface>();
        // The raw pointer is taken before ownership moves to the global slot; tests use it to
        // script answers and read the messages. It stays usable until the destructor installs a
        // null interface.
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
        // The old current folder is pushed before the switch to the temporary one, so that the
        // destructor's pop brings it back for the next test.
        PushCurrentFolder();
        SetCurrentFolder(Folder.Path());
        SetModelOptions(&Options);
    }
    ~DocDispatcher() override {
        // The global options pointer refers to a member of this fixture, so it is cleared here,
        // before the members are destroyed. The current folder is likewise left while the
        // temporary one still exists.
        SetModelOptions(nullptr);
        PopCurrentFolder();
        InstallUserInterface(nullptr);
    }

    // Builds a dispatcher over the fixture's own objects. Options changed by a test after this
    // call still take effect, and every dispatcher made here uses the same copy and template
    // folders.
    std::unique_ptr<TDocDispatcher> Make() {
        return std::make_unique<TDocDispatcher>(TDispatcherSetup{Options, Lists, Catalog, Dialogs, &Views, Host,
                                                                 TSafeCopyFolder(CopyFolder()), TemplatesFolder()});
    }
    std::string CopyFolder() const { return Folder.Path() + "/copies"; }
    std::string TemplatesFolder() const { return Folder.Path() + "/Templates/"; }
    // Writes a one-paragraph RTF file and returns its full path. The text goes in unescaped, so a
    // caller can pass control words such as "\fs40 big". The temporary stream closes at the end of
    // its statement, which means the file is complete before the path is handed out.
    std::string File(const std::string& name, const std::string& text) const {
        const std::string path = Folder.Path() + "/" + name;
        std::ofstream(path) << "{\\rtf1\\ansi " << text << "\\par}";
        return path;
    }
    // Puts text in front of the first paragraph through the edit history, as typing would: "typed
    // " on "draft" gives "typed draft". Layout runs first and the caret is set explicitly, so
    // repeated calls stack up at the start, the latest one first.
    static void Type(TDocDispatcher& dispatcher, TDocument& doc, const std::string& text) {
        PaginateAll(doc);
        SetCaretAt(doc, 0, 0, 0, kNeverPreviousLine);
        TEditArgs args;
        args.Text = text;
        // A failed assertion here leaves only this helper, not the calling test, which goes on
        // with the document as it is.
        ASSERT_TRUE(ExecuteEdit(dispatcher.EntryOf(doc).Editing->History(), ecTextInput, args));
    }
    // Lists the safe copies on disk, recognised by their extension. The order of the entries is
    // unspecified, so tests rely on the count alone.
    std::vector<std::string> Copies() const {
        std::vector<std::string> found;
        std::error_code error;
        // With the error code overload a folder that does not exist yet yields an empty range
        // instead of an exception, so "no folder" and "no copies" look the same to the tests.
        for (const auto& entry : std::filesystem::directory_iterator(CopyFolder(), error))
            if (entry.path().extension() == ".aad") found.push_back(entry.path().string());
        return found;
    }

    TTempFolder Folder;
    THeadlessUserInterface* Ui = nullptr;
    TOptionsHolder Options;
    TRecentFiles Lists;
    // Must stay declared before Catalog, which is constructed from it; members are initialised in
    // the order of declaration.
    TCodingManager Manager{LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()};
    TCodingFormatCatalog Catalog{Manager};
    THeadlessOpenSaveShell Dialogs;
    TRecordingDeskViews Views;
    TRecordingHost Host;
};

TEST_F(DocDispatcher, OpeningAFileReplacesAnUntouchedStartUpDocument) {
    auto dispatcher = Make();
    // Empty start-up arguments lead to one fresh untitled document and also leave the default
    // templates on disk, both checked below.
    dispatcher->StartUp({});
    ASSERT_EQ(dispatcher->DocCount(), 1);
    EXPECT_EQ(ExtractFileName(dispatcher->GetDocs(0).FileName), "Doc01.rtf");
    EXPECT_TRUE(std::filesystem::exists(TemplatesFolder() + "Normal.rtf"));
    EXPECT_TRUE(std::filesystem::exists(TemplatesFolder() + "Plain.rtf"));
    // The start-up document has not been touched, so the opened file takes its place and the count
    // stays at 1.
    ASSERT_TRUE(dispatcher->OpenFile(File("a.rtf", "alpha")));
    ASSERT_EQ(dispatcher->DocCount(), 1);
    EXPECT_EQ(FirstText(dispatcher->GetDocs(0)), "alpha");
    EXPECT_NE(Host.Status.back().find("\"a.rtf\": 5 character(s)"), std::string::npos) << Host.Status.back();

    auto typedIn = Make();
    typedIn->StartUp({});
    // One typed character is enough to make the start-up document worth keeping, so the next file
    // opens beside it and the count becomes 2.
    Type(*typedIn, typedIn->GetDocs(0), "x");
    ASSERT_TRUE(typedIn->OpenFile(File("b.rtf", "beta")));
    EXPECT_EQ(typedIn->DocCount(), 2);
}

TEST_F(DocDispatcher, TypingIntoANewOrOpenedDocumentTakesTheFormatAtTheStart) {
    auto dispatcher = Make();
    // RTF gives font sizes in half points, so \fs40 is 20 points. The character attribute keeps
    // the same unit, which is why 40 is expected below.
    ASSERT_EQ(dispatcher->OpenDocument(File("sized.rtf", "\\fs40 big"), dispatcher->DefaultFormat(), 0), kOpenDone);
    ASSERT_TRUE(dispatcher->NewDocument("", 0, 0));
    for (std::int32_t i = 0; i < 2; ++i) {
        TDocument& doc = dispatcher->GetDocs(i);
        // The caret is deliberately not set here, unlike in Type: the test is about the format
        // picked up at the position the dispatcher leaves the caret in after opening or creating.
        PaginateAll(doc);
        TEditArgs args;
        args.Text = "x";
        ASSERT_TRUE(ExecuteEdit(dispatcher->EntryOf(doc).Editing->History(), ecTextInput, args));
        TParagraph& paragraph = doc.GetParagraphs(0);
        // Index 0 is the opened file with its own size of 40; index 1 is the new document, whose
        // default is 22 half points, or 11 points.
        EXPECT_EQ(paragraph.GetCharFormatAt(1)[caSize], i == 0 ? 40 : 22) << doc.FileName;
    }
}

TEST_F(DocDispatcher, StartUpOpensRelativeNamesFromTheStartFolderAndMakesNoEmptyDocument) {
    File("c.rtf", "gamma");
    auto dispatcher = Make();
    // Two names are given but one file does not exist, so one document results. The failed name
    // does not bring up an empty document in its place.
    dispatcher->StartUp({{"c.rtf", "missing.rtf"}, lmOpen, false, Folder.Path()});
    ASSERT_EQ(dispatcher->DocCount(), 1);
    EXPECT_EQ(dispatcher->GetDocs(0).FileName, Folder.Path() + "/c.rtf");
    EXPECT_TRUE(Lists.MemorizedDocs.empty());  // the command line does not fill the recent list

    auto none = Make();
    // This launch mode suppresses the empty document that start-up without names makes otherwise,
    // so a dispatcher with no documents is a valid state.
    none->StartUp({{}, lmNone, true, Folder.Path()});
    EXPECT_EQ(none->DocCount(), 0);
}

TEST_F(DocDispatcher, OtherInstancesOpenFilesAndNewDocumentsHere) {
    auto dispatcher = Make();
    TDispatcherOpenEntry entry(*dispatcher);
    EXPECT_TRUE(entry.OpenDocumentFile(File("sent.rtf", "sent")));
    // A file that cannot be opened is answered with false and adds no document, so the count of 2
    // below comes from the sent file and the new document.
    EXPECT_FALSE(entry.OpenDocumentFile(Folder.Path() + "/missing.rtf"));
    EXPECT_TRUE(entry.NewDocument(-1));
    ASSERT_EQ(dispatcher->DocCount(), 2);
    EXPECT_EQ(Host.Events.back(), kEventNewDoc);
    EXPECT_TRUE(dispatcher->GetDocs(1).HasDocState(dsUntitled));
}

TEST_F(DocDispatcher, APictureFileBecomesANewDocumentNamedAfterIt) {
    auto dispatcher = Make();
    std::string inserted;
    // The hook replaces the real picture insertion, so Photo.JPG need not exist. It makes an
    // ordinary undoable edit, which lets the test see what the dispatcher does with the history
    // afterwards.
    dispatcher->InsertPictureFile = [&](TDispatchedDocument& entry, const std::string& name) {
        inserted = name;
        Type(*dispatcher, *entry.Doc, "[picture]");
        return true;
    };
    const std::string photo = Folder.Path() + "/pictures/Photo.JPG";
    ASSERT_TRUE(dispatcher->OpenFile(photo));
    EXPECT_EQ(inserted, photo);
    ASSERT_EQ(dispatcher->DocCount(), 1);
    const TDocument& doc = dispatcher->GetDocs(0);
    // The base name survives with an .rtf extension, but the "pictures" folder does not. The
    // upper-case .JPG shows that the extension is matched without regard to case.
    EXPECT_EQ(doc.FileName, Folder.Path() + "/Photo.rtf");
    // The hook has just edited the document, yet it counts as unmodified and has nothing to undo:
    // the dispatcher resets both once the picture is in.
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(dispatcher->EntryOf(doc).Editing->History().CanUndo());
}

TEST_F(DocDispatcher, AnOpenFileIsActivatedAndMovedToTheTopOfTheRecentList) {
    auto dispatcher = Make();
    const std::string a = File("a.rtf", "a"), b = File("b.rtf", "b");
    ASSERT_EQ(dispatcher->OpenDocument(a, dispatcher->DefaultFormat(), 0), kOpenDone);
    ASSERT_EQ(dispatcher->OpenDocument(b, dispatcher->DefaultFormat(), 0), kOpenDone);
    EXPECT_EQ(Lists.MemorizedDocs.front().FileName, b);
    // The "/./" spelling differs from the stored name but leads to the same file, so the match
    // cannot be a plain comparison of strings. The result is kOpenFailed although the document is
    // activated, so callers must not read that value as "nothing happened".
    EXPECT_EQ(dispatcher->OpenDocument(Folder.Path() + "/./a.rtf", dispatcher->DefaultFormat(), 0), kOpenFailed);
    EXPECT_EQ(dispatcher->DocCount(), 2);
    EXPECT_EQ(Ui->Asked().back().Text.find("Document \""), 0u);
    EXPECT_NE(Ui->Asked().back().Text.find("\" is already open"), std::string::npos);
    // The existing entry moves from second place to the front; the list still has 2 entries, so no
    // duplicate is added under the other spelling.
    EXPECT_EQ(ExtractFileName(Lists.MemorizedDocs.front().FileName), "a.rtf");
    EXPECT_EQ(Lists.MemorizedDocs.size(), 2u);
    EXPECT_EQ(dispatcher->OpenDocument(Folder.Path() + "/A.rtf", dispatcher->DefaultFormat(), 0), kOpenFailed);
    EXPECT_EQ(dispatcher->DocCount(), 2) << "another case is another file, and this one does not exist";
}

TEST_F(DocDispatcher, TheRecentListKeepsDocsToKeepEntries) {
    auto dispatcher = Make();
    // Set after the dispatcher was made, which shows that the limit is read when a file is opened
    // and not stored at construction.
    Options.Options.General.DocsToKeep = 2;
    for (const char* name : {"a.rtf", "b.rtf", "c.rtf"})
        ASSERT_EQ(dispatcher->OpenDocument(File(name, name), dispatcher->DefaultFormat(), 0), kOpenDone);
    // Three files under a limit of 2 leave the newest two, newest first: c, then b, with a dropped
    // from the end.
    ASSERT_EQ(Lists.MemorizedDocs.size(), 2u);
    EXPECT_EQ(ExtractFileName(Lists.MemorizedDocs[0].FileName), "c.rtf");
    EXPECT_EQ(ExtractFileName(Lists.MemorizedDocs[1].FileName), "b.rtf");
    dispatcher->TrimRecent(1);
    EXPECT_EQ(Lists.MemorizedDocs.size(), 1u);
    // A limit of 0 stops new entries from being added but does not clear the list: d.rtf is
    // opened, and c.rtf, left by the trim above, is still at the front.
    Options.Options.General.DocsToKeep = 0;
    ASSERT_EQ(dispatcher->OpenDocument(File("d.rtf", "d"), dispatcher->DefaultFormat(), 0), kOpenDone);
    EXPECT_EQ(ExtractFileName(Lists.MemorizedDocs[0].FileName), "c.rtf");
}

TEST_F(DocDispatcher, TheWindowMenuNumbersNineDocumentsAndCaptionsTellTheirState) {
    auto dispatcher = Make();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(dispatcher->NewDocument("", 0, 0));
    const std::vector<std::string> captions = dispatcher->WindowMenuCaptions();
    // Ten documents are open but the menu stops at nine, so that each caption has a single digit
    // as its accelerator key after the ampersand.
    ASSERT_EQ(captions.size(), 9u);
    EXPECT_EQ(captions[0], "&1 Doc01.rtf");
    EXPECT_EQ(captions[8], "&9 Doc09.rtf");
    dispatcher->GetDocs(1).DocState.Include(dsOpenedReadOnly);
    EXPECT_EQ(dispatcher->Caption(dispatcher->GetDocs(1)), "Doc02.rtf (read-only)");
    EXPECT_TRUE(dispatcher->GetDocs(0).HasDocState(dsUntitled));

    TDocument& preview = dispatcher->GetDocs(2);
    preview.Preview = true;
    // The view options are shared, not held per document, so each call overwrites the scroll bars
    // set by the one before. A preview gets the vertical bar only; the ordinary document applied
    // next brings back both.
    dispatcher->ApplyViewOptions(preview);
    EXPECT_EQ(Options.Options.View.ScrollBars, kScrollBarVertical);
    dispatcher->ApplyViewOptions(dispatcher->GetDocs(0));
    EXPECT_EQ(Options.Options.View.ScrollBars, kScrollBarHorizontal | kScrollBarVertical);
}

TEST_F(DocDispatcher, CloseAllStopsAtTheFirstRefusalAndSaveAllSavesEach) {
    auto dispatcher = Make();
    const std::string a = File("a.rtf", "a"), b = File("b.rtf", "b");
    ASSERT_EQ(dispatcher->OpenDocument(a, dispatcher->DefaultFormat(), 0), kOpenDone);
    ASSERT_EQ(dispatcher->OpenDocument(b, dispatcher->DefaultFormat(), 0), kOpenDone);
    std::vector<std::string> asked;
    const auto refuseSecond = [&](TDocument& doc) {
        asked.push_back(ExtractFileName(doc.FileName));
        // The name is recorded before the answer is worked out: the first call sees size 1 and
        // agrees, the second sees size 2 and refuses.
        return asked.size() < 2;
    };
    EXPECT_FALSE(dispatcher->CloseAllDocuments(refuseSecond));
    EXPECT_EQ(asked, (std::vector<std::string>{"a.rtf", "b.rtf"}));
    // The first document agreed, yet it is still open. Closing starts only after every document
    // has agreed, so one refusal leaves the whole set untouched.
    EXPECT_EQ(dispatcher->DocCount(), 2);

    Type(*dispatcher, dispatcher->GetDocs(1), "more ");
    EXPECT_TRUE(dispatcher->SaveAllDocuments());
    EXPECT_EQ(Host.Events.back(), kEventSaveDoc);
    EXPECT_FALSE(dispatcher->GetDocs(1).Modified());

    EXPECT_TRUE(dispatcher->CloseAllDocuments([](TDocument&) { return true; }));
    EXPECT_EQ(dispatcher->DocCount(), 0);
    EXPECT_EQ(Host.Events.back(), kEventCloseDoc);
}

TEST_F(DocDispatcher, ClosingTheLastDocumentRemembersItsSpecialSymbols) {
    // Reports an active, maximised window, since the plain recording host does not answer these
    // two queries itself. It is declared before the dispatcher that refers to it and so outlives
    // it.
    struct TActiveHost : TRecordingHost {
        TDocument* ActiveDocument() const override { return Active; }
        bool IsMaximized(const TDocument&) const override { return true; }
        TDocument* Active = nullptr;
    } host;
    auto dispatcher = std::make_unique<TDocDispatcher>(
        TDispatcherSetup{Options, Lists, Catalog, Dialogs, &Views, host, TSafeCopyFolder(CopyFolder()), TemplatesFolder()});
    Options.Options.NewDocs = {true, false, 1};
    ASSERT_TRUE(dispatcher->NewDocument("", 0, 0));
    TDocument& doc = dispatcher->GetDocs(0);
    doc.DocState.Exclude(dsShowSpecialSymbols);
    host.Active = &doc;
    // Closing the last document writes its window state back as the default for new ones: hidden
    // special symbols give false, and the host's answer gives true for Maximize.
    dispatcher->CloseDocument(doc, false);
    EXPECT_FALSE(Options.Options.NewDocs.SpecSymbols);
    EXPECT_TRUE(Options.Options.NewDocs.Maximize);
    // Start and finish of a critical action must be paired; finishing with none started throws
    // instead of being ignored.
    EXPECT_THROW(dispatcher->FinishCriticalAction(), EGeneralError);
}

TEST_F(DocDispatcher, AMissingTemplateIsReportedAndTheBuiltInNormalTemplateServes) {
    auto dispatcher = Make();
    TDocDispatcher::TTemplateSource source = dispatcher->LoadTemplateDocument("Letters.rtf");
    ASSERT_NE(source.Doc, nullptr);
    // The caller gets a usable document even when the name is wrong. Its file name tells which
    // template was really loaded, as the message is the only other sign of the substitution.
    EXPECT_EQ(source.Doc->FileName, TemplatesFolder() + "Normal.rtf");
    ASSERT_FALSE(Ui->Asked().empty());
    EXPECT_EQ(Ui->Asked().back().Text, "Cannot open file \"" + TemplatesFolder() + "Letters.rtf\"");
    // Drops the message from the failed load, so that the emptiness check below speaks for the
    // second load alone.
    Ui->ClearAsked();
    source = dispatcher->LoadTemplateDocument("Plain.rtf");
    ASSERT_NE(source.Doc, nullptr);
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(DocDispatcher, ANewDocumentIsAskedForItsPropertiesAtItsFirstSave) {
    Options.Options.General.OfferDocProp = true;
    // Scripts a cancelled properties dialog, which has to cancel the save as a whole.
    Dialogs.PropertiesAnswer = false;
    auto dispatcher = Make();
    ASSERT_TRUE(dispatcher->NewDocument("", 0, 0));
    TDocument& doc = dispatcher->GetDocs(0);
    EXPECT_TRUE(doc.HasDocState(dsAskProperties));
    Type(*dispatcher, doc, "Minutes");
    EXPECT_EQ(dispatcher->EntryOf(doc).File->Save(), kSaveCancelled);
    // The title is proposed from the document's text and stays set after the cancel. The ask flag
    // stays as well, so the next save puts the question again.
    EXPECT_EQ(doc.Info.Properties.Title, "Minutes");
    EXPECT_TRUE(doc.HasDocState(dsAskProperties));
}

TEST_F(DocDispatcher, StylesImportFromTheTemplatesAndTheOtherOpenDocuments) {
    auto dispatcher = Make();
    ASSERT_EQ(dispatcher->OpenDocument(File("a.rtf", "alpha"), dispatcher->DefaultFormat(), 0), kOpenDone);
    ASSERT_EQ(dispatcher->OpenDocument(File("b.rtf", "beta"), dispatcher->DefaultFormat(), 0), kOpenDone);
    TDocument& edited = dispatcher->GetDocs(0);
    // Sources come in a fixed order, templates first and then the open documents other than the
    // edited one. With a.rtf edited, b.rtf is the single document entry at the end.
    const TStyleImportSources import = StyleImportSources(*dispatcher, edited);
    std::vector<std::string> labels;
    for (const TStyleImportSource& source : import.Sources) {
        labels.push_back(source.Label);
        EXPECT_NE(source.Doc, &edited);
    }
    const std::size_t templates = TDocDispatcher::DefaultTemplateNames().size();
    ASSERT_EQ(labels.size(), templates + 1);
    EXPECT_EQ(labels.front(), "Template " + TDocDispatcher::DefaultTemplateNames().front());
    EXPECT_EQ(labels.back(), "Document " + ExtractFileName(dispatcher->GetDocs(1).FileName));
    // The templates are read just for this list and kept in Read; they do not join the
    // dispatcher's documents, whose count stays at 2.
    EXPECT_EQ(import.Read.size(), templates);
    EXPECT_EQ(dispatcher->DocCount(), 2);
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(DocDispatcher, AFailureInsideACriticalActionTakesTheEmergencyPathAndLeavesASafeCopy) {
    auto dispatcher = Make();
    ASSERT_EQ(dispatcher->OpenDocument(File("work.rtf", "draft"), dispatcher->DefaultFormat(), 0), kOpenDone);
    TDocument& doc = dispatcher->GetDocs(0);
    Type(*dispatcher, doc, "typed ");
    dispatcher->StartCriticalAction(doc);
    // Answers are used in the order of the questions: OK for the error report, then No for the
    // offer to save the modified document.
    Ui->Script({TMsgButton::OK, TMsgButton::No});
    dispatcher->HandleError("broken step");
    ASSERT_EQ(Ui->Asked().size(), 2u);
    EXPECT_NE(Ui->Asked()[0].Text.find("broken step"), std::string::npos);
    EXPECT_NE(Ui->Asked()[1].Text.find("has been modified"), std::string::npos);
    EXPECT_TRUE(Host.Minimized);
    EXPECT_EQ(dispatcher->DocCount(), 0);
    // The emergency path closes the document and also ends the critical action, so the dispatcher
    // is not left in the failed state.
    EXPECT_FALSE(dispatcher->InCriticalAction());
    EXPECT_EQ(Copies().size(), 1u) << "the work survives the refused save";

    auto next = Make();
    // The first dispatcher still exists, but its document has been closed, so the copy no longer
    // counts as being in use and a new start can claim it.
    ASSERT_TRUE(next->FindSafeCopies());
    Ui->Script(TMsgButton::Yes);
    next->OfferSafeCopies();
    ASSERT_EQ(next->DocCount(), 1);
    EXPECT_EQ(FirstText(next->GetDocs(0)), "typed draft");
}

// Windows that fail to repaint once told to: a failure in the middle of an edit.
class TFailingView : public TDocumentView {
public:
    // The flag is held by reference, so a test can make views that already exist start failing.
    // The flag must outlive every view.
    explicit TFailingView(const bool& fail) : Fail_(fail) {}
    void ShowModifiedState(bool) override {}
    // A view is created with new and ends its own life here; it must not be touched after this
    // call.
    void ReleaseView(bool) override { delete this; }
    TRect VisibleDeskRect() const override { return {0, 0, 100000, 100000}; }
    void InvalidateDeskRect(const TRect&) override {
        if (Fail_) throw EGeneralError("the window could not repaint");
    }

private:
    const bool& Fail_;
};

TEST_F(DocDispatcher, AFailureInsideAnEditClosesTheDocumentAndKeepsItsWork) {
    // Owns the flag that its views refer to, and is declared before the dispatcher so that it is
    // still there when the views are released.
    struct TFailingViews : TDocumentViewFactory {
        TDocumentView* CreateView(TDocument&) override { return new TFailingView(Fail); }
        bool Fail = false;
    } views;
    auto dispatcher = std::make_unique<TDocDispatcher>(TDispatcherSetup{
        Options, Lists, Catalog, Dialogs, &views, Host, TSafeCopyFolder(CopyFolder()), TemplatesFolder()});
    ASSERT_EQ(dispatcher->OpenDocument(File("edit.rtf", "base"), dispatcher->DefaultFormat(), 0), kOpenDone);
    TDocument& doc = dispatcher->GetDocs(0);
    Type(*dispatcher, doc, "kept ");
    // Switched on only after "kept " went in, so the document holds finished work when the next
    // edit breaks off.
    views.Fail = true;
    TEditArgs args;
    args.Text = "lost";
    try {
        ExecuteEdit(dispatcher->EntryOf(doc).Editing->History(), ecTextInput, args);
        FAIL() << "the edit should have failed";
    } catch (const std::exception& error) {
        // The test never starts a critical action itself: the edit opens one, and the exception
        // leaves it open. That open state is what sends HandleError down the emergency path.
        EXPECT_TRUE(dispatcher->InCriticalAction());
        // What the event guard does with a failure.
        Ui->Script({TMsgButton::OK, TMsgButton::Yes});
        // Answering Yes leads on to the save dialog, so its answer must be queued as well. The
        // name proposed there is the original base name with a suffix, which keeps edit.rtf from
        // being overwritten.
        Dialogs.SaveAnswers.push_back({"", Folder.Path() + "/edit_Emergency saving.rtf", "", kCatalogRtf});
        dispatcher->HandleError(error.what());
    }
    EXPECT_EQ(dispatcher->DocCount(), 0);
    ASSERT_EQ(Dialogs.SaveQuestions.size(), 1u);
    EXPECT_EQ(Dialogs.SaveQuestions[0].FileName, Folder.Path() + "/edit_Emergency saving.rtf");
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() + "/edit_Emergency saving.rtf"));
    EXPECT_TRUE(Copies().empty()) << "the emergency save went through, so the copy has gone";
}

TEST_F(DocDispatcher, AnUnchangedDocumentIsClosedWithoutAQuestion) {
    auto dispatcher = Make();
    ASSERT_EQ(dispatcher->OpenDocument(File("calm.rtf", "calm"), dispatcher->DefaultFormat(), 0), kOpenDone);
    dispatcher->StartCriticalAction(dispatcher->GetDocs(0));
    dispatcher->HandleError("broken");
    // Only the error report appears. With nothing modified there is nothing to save, so neither a
    // question nor a safe copy follows.
    EXPECT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(dispatcher->DocCount(), 0);
    EXPECT_TRUE(Copies().empty());
    // No critical action is open any more, so this error is merely shown, and no document is
    // closed for it.
    dispatcher->HandleError("outside");
    EXPECT_EQ(Ui->Asked().back().Text, "Exception:\r\noutside");
}

TEST_F(DocDispatcher, TheTickWritesSafeCopiesThatTheNextStartRestores) {
    auto dispatcher = Make();
    const std::string original = File("novel.rtf", "chapter");
    ASSERT_EQ(dispatcher->OpenDocument(original, dispatcher->DefaultFormat(), 0), kOpenDone);
    EXPECT_EQ(dispatcher->WriteSafeCopies(), 0) << "an unmodified document needs no copy";
    TDocument& doc = dispatcher->GetDocs(0);
    Type(*dispatcher, doc, "one ");
    // The return value is the number of copies written in this pass, not the number that exist: 0
    // when unmodified, 1 after an edit, 0 again while the copy is current.
    EXPECT_EQ(dispatcher->WriteSafeCopies(), 1);
    EXPECT_TRUE(doc.HasDocState(dsHoldsSafeCopy));
    EXPECT_FALSE(doc.HasDocState(dsSafeCopyOutdated));
    EXPECT_EQ(dispatcher->WriteSafeCopies(), 0) << "the copy is current";
    // The history remembers the position at which the copy was taken. While that equals the
    // current position, the copy matches the document and need not be rewritten.
    EXPECT_EQ(dispatcher->EntryOf(doc).Editing->History().SafeCopyIndex(),
              dispatcher->EntryOf(doc).Editing->History().Current());
    Type(*dispatcher, doc, "two ");
    EXPECT_EQ(dispatcher->WriteSafeCopies(), 1);
    ASSERT_EQ(Copies().size(), 1u) << "later copies go into the same file";
    // The copies hold the user's text, so the folder must give access to its owner and to nobody
    // else.
    EXPECT_EQ(std::filesystem::status(CopyFolder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    auto other = Make();
    EXPECT_FALSE(other->FindSafeCopies()) << "a running instance's copies are left alone";
    other.reset();

    // The end without questions: the copies stay when the documents go.
    dispatcher->KeepSafeCopies();
    dispatcher.reset();
    ASSERT_EQ(Copies().size(), 1u);

    auto next = Make();
    ASSERT_TRUE(next->FindSafeCopies());
    // The answer is queued ahead of StartUp because the offer to restore is made there. The
    // restored document also takes the place of the usual empty one, so the count is 1.
    Ui->Script(TMsgButton::Yes);
    next->StartUp({});
    ASSERT_EQ(next->DocCount(), 1);
    TDocument& restored = next->GetDocs(0);
    // Both edits went in at the start of the text, so the later "two " stands before "one ".
    // Finding it here proves that the second pass refreshed the copy.
    EXPECT_EQ(FirstText(restored), "two one chapter");
    // The document comes back under its original name, not that of the copy, and is marked
    // modified because the file on disk still lacks the edits.
    EXPECT_EQ(restored.FileName, original);
    EXPECT_TRUE(restored.Modified());
    EXPECT_EQ(next->Caption(restored), "novel.rtf (restored)");
    EXPECT_EQ(Host.Events.back(), kEventAutoSavedDocsRestored);
    Dialogs.SaveAnswers.push_back({"", original, "", kCatalogRtf});
    EXPECT_EQ(next->EntryOf(restored).File->Save(), kSaveDone);
    ASSERT_EQ(Dialogs.SaveQuestions.size(), 1u) << "a restored document is saved through the dialog";
    EXPECT_EQ(Dialogs.SaveQuestions[0].FileName, original);
    EXPECT_TRUE(Copies().empty()) << "saving deletes the safe copy";
}

TEST_F(DocDispatcher, RefusedSafeCopiesAreDeleted) {
    // No dispatcher exists yet to create the folder, so the leftovers of an earlier run are set up
    // by hand.
    std::filesystem::create_directories(CopyFolder());
    std::ofstream(CopyFolder() + "/left.aad") << "{\\rtf1 left\\par}";
    // The unnamed stream opens and closes at once, leaving a file of zero bytes.
    std::ofstream(CopyFolder() + "/empty.aad");
    auto dispatcher = Make();
    ASSERT_TRUE(dispatcher->FindSafeCopies());
    EXPECT_EQ(dispatcher->FoundSafeCopies().size(), 1u) << "an empty copy is deleted on sight";
    Ui->Script(TMsgButton::No);
    dispatcher->OfferSafeCopies();
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(dispatcher->DocCount(), 0);
}

TEST_F(DocDispatcher, MailAttachesFilesAndCopiesOfModifiedDocumentsThroughAnArgumentList) {
    auto dispatcher = Make();
    std::vector<std::string> run;
    // Takes the place of starting the mail program and keeps a copy of the arguments, which is
    // still readable after the dispatcher has gone.
    dispatcher->RunMailer = [&](const std::vector<std::string>& arguments) {
        run = arguments;
        return true;
    };
    // The name holds spaces and a semicolon, which a shell would split. It must arrive as one
    // unchanged argument.
    const std::string plain = File("plain; rm -rf x.rtf", "p");
    ASSERT_EQ(dispatcher->OpenDocument(plain, dispatcher->DefaultFormat(), 0), kOpenDone);
    ASSERT_TRUE(dispatcher->NewDocument("", 0, 0));
    ASSERT_TRUE(dispatcher->SendAllDocumentsByMail());
    // One program name plus an option and a path for each of the two documents: 1 + 2 * 2 = 5. The
    // paths therefore stand at 2 and 4.
    ASSERT_EQ(run.size(), 5u);
    EXPECT_EQ(run[0], "xdg-email");
    EXPECT_EQ(run[1], "--attach");
    EXPECT_EQ(run[2], plain);
    EXPECT_NE(run[4], dispatcher->GetDocs(1).FileName) << "an untitled document goes as a copy";
    EXPECT_EQ(ExtractFileName(run[4]), "Doc01.rtf") << "under the document's own name";
    EXPECT_TRUE(std::filesystem::exists(run[4]));
    // Destroying the dispatcher deletes the attachment copies, so it has to live until the mail
    // program has read them.
    dispatcher.reset();
    EXPECT_FALSE(std::filesystem::exists(run[4])) << "the copies go at exit";
}

}  // namespace

namespace {

TEST_F(DocDispatcher, AnInsertedFileGoesToTheCaretAndIntoTheInsertFileHistory) {
    auto dispatcher = Make();
    ASSERT_TRUE(dispatcher->OpenFile(File("host.rtf", "host")));
    TDocument& doc = dispatcher->GetDocs(0);
    PaginateAll(doc);
    // Offset 4 is the end of "host", so the inserted text " and part" follows it directly.
    SetCaretAt(doc, 0, 4, 0, kNeverPreviousLine);
    const std::string text = Folder.Path() + "/part.txt";
    std::ofstream(text) << " and part";
    EXPECT_TRUE(dispatcher->InsertFile(doc, text, dispatcher->DefaultFormat()));
    EXPECT_EQ(FirstText(doc), "host and part");
    EXPECT_EQ(Lists.InsertDocFiles.Names, std::vector<std::string>{text});
    // A file that cannot be read changes neither the document nor the history.
    EXPECT_FALSE(dispatcher->InsertFile(doc, Folder.Path() + "/missing.txt", dispatcher->DefaultFormat()));
    EXPECT_EQ(FirstText(doc), "host and part");
    EXPECT_EQ(Lists.InsertDocFiles.Names.size(), 1u);
}

TEST_F(DocDispatcher, AFileOpenInTheProgramIsInsertedWithoutAQuestion) {
    auto dispatcher = Make();
    const std::string host = File("host.rtf", "host");
    ASSERT_TRUE(dispatcher->OpenFile(host));
    TDocument& doc = dispatcher->GetDocs(0);
    PaginateAll(doc);
    SetCaretAt(doc, 0, 4, 0, kNeverPreviousLine);
    // Counted before the insertion, so that messages from opening the file cannot affect the
    // comparison.
    const std::size_t asked = Ui->Asked().size();
    // The inserted file is the one the document itself was opened from. Opening it again would
    // report that it is already open; inserting only reads it, so no message is due.
    EXPECT_TRUE(dispatcher->InsertFile(doc, host, dispatcher->DefaultFormat()));
    EXPECT_EQ(FirstText(doc), "host host");
    EXPECT_EQ(Ui->Asked().size(), asked);
}

}  // namespace
