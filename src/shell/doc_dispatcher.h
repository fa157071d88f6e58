#pragma once
// The one owner of every open document: opens files, creates documents from
// templates, closes them, keeps the recent list and the templates folder,
// brackets critical actions so that a failure inside one ends in an emergency
// save, writes and restores safe copies, and sends documents by e-mail.
// Windows come only from the view factory; everything else the dispatcher
// needs of the main window goes through its host.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/document_editing.h"
#include "formats/document_file.h"
#include "formats/open_save_shell.h"
#include "model/document.h"
#include "shell/command_line.h"
#include "shell/safe_copy_folder.h"

class TDispatcherHost;
class TFormatCatalog;
class TOptionsHolder;
class TRecentFiles;

inline constexpr int kMaxDocuments = 50;

// Flags of OpenDocument.
inline constexpr unsigned kOpenNotToRecent = 1;   // command line and hand-over
inline constexpr unsigned kOpenSafeCopy = 2;      // a safe copy being restored
inline constexpr unsigned kOpenNeverRecent = 4;   // templates

// Results of OpenDocument.
inline constexpr int kOpenDone = 0;
inline constexpr int kOpenFailed = 2;

// One open document and what editing and saving it takes; freed in the
// reverse order of the members.
struct TDispatchedDocument {
    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TDocumentFile> File;
    std::unique_ptr<TDocumentEditing> Editing;
};

struct TDispatcherSetup {
    TOptionsHolder& Options;
    TRecentFiles& Lists;
    const TFormatCatalog& Catalog;
    TOpenSaveShell& Dialogs;       // the file dialogs, progress and properties
    TDocumentViewFactory* Views;   // null: documents cannot get windows (tests of hidden work only)
    TDispatcherHost& Host;
    TSafeCopyFolder SafeCopies;
    std::string TemplatesFolder;   // with a trailing '/'; empty: the default under the XDG data folder
};

// What the start-up step is given of the command line.
struct TStartUpRequest {
    std::vector<std::string> Files;
    TLaunchMode Mode = lmNone;
    bool DontCreateNewDoc = false;
    std::string StartFolder;
};

class TDocDispatcher : private TOpenSaveShell {
public:
    explicit TDocDispatcher(TDispatcherSetup setup);
    ~TDocDispatcher() override;
    TDocDispatcher(const TDocDispatcher&) = delete;
    TDocDispatcher& operator=(const TDocDispatcher&) = delete;

    std::int32_t DocCount() const { return static_cast<std::int32_t>(Docs_.size()); }
    TDocument& GetDocs(std::int32_t i) const;
    TDispatchedDocument& EntryOf(const TDocument& document) const;
    bool CanOpenMore() const;
    TDocument* FindOpenDocument(const std::string& name, bool expand) const;
    bool IsOpen(const std::string& name) const { return FindOpenDocument(name, true) != nullptr; }

    int OpenDocument(const std::string& name, int format, unsigned flags);
    bool OpenFile(const std::string& name);
    bool NewDocument(std::string templateName, int format, int mode);
    // A new document from the default template, as at start-up, never through the templates dialog.
    bool NewDefaultDocument();
    void CloseDocument(TDocument& document, bool releaseWindow);
    // Close all: every window is asked in list order (false refuses and stops
    // it), then the documents close from the last. False when one refused.
    bool CloseAllDocuments(const std::function<bool(TDocument&)>& mayClose);
    // Save all: each document saved in turn; true when at least one was.
    bool SaveAllDocuments();
    void ActivateDocument(TDocument& document);
    // The view settings of the document's mode (preview or normal) come into force.
    void ApplyViewOptions(const TDocument& document);
    int DefaultFormat() const;

    void StartCriticalAction(TDocument& document);
    void FinishCriticalAction();
    // Open critical actions, the dispatcher's and the documents' own.
    bool InCriticalAction() const;
    // An error that reached the event loop: reported, or the emergency path
    // when it broke off a critical action.
    void HandleError(const std::string& message);
    bool InEmergency() const { return Emergency_; }

    // The recent list and the four folder and file histories of the file dialogs.
    TRecentFiles& Lists() { return Lists_; }
    void AddToRecent(const std::string& name);
    void RemoveObsoleteRecent();
    void TrimRecent(std::int32_t n);
    // The recent list's menu captions, most recent first, fitted and with '&' doubled.
    std::vector<std::string> RecentMenuCaptions() const;
    // A click on a recent entry: the file opens in the default format.
    bool OpenRecent(std::int32_t index);

    // "Doc01.rtf (read-only)" and the like, fitted for a window caption.
    std::string Caption(const TDocument& document) const;
    // The numbered Window-menu captions of the first nine documents.
    std::vector<std::string> WindowMenuCaptions() const;

    std::string TemplatesFolder() const override { return TemplatesFolder_; }
    bool EnterTemplatesFolder();
    static std::vector<std::string> DefaultTemplateNames();
    std::vector<std::string> TemplateFiles() const;
    bool IsDefaultTemplatePath(const std::string& path) const;
    bool IsInTemplatesFolder(const std::string& path) const;
    // The document to copy a new one from: an open one (Owned empty) or one read for the purpose.
    struct TTemplateSource {
        TDocument* Doc = nullptr;
        std::unique_ptr<TDispatchedDocument> Owned;
    };
    TTemplateSource LoadTemplateDocument(std::string name);

    void StartUp(const TStartUpRequest& request);

    // Safe copies. The tick writes a copy of every modified document whose copy is outdated.
    std::int32_t WriteSafeCopies();
    bool WriteSafeCopy(TDocument& document);
    // Copies left by an instance that no longer runs.
    bool FindSafeCopies();
    const std::vector<std::string>& FoundSafeCopies() const { return FoundSafeCopies_; }
    // Asks whether to restore the copies found: Yes opens them, No deletes them.
    void OfferSafeCopies();
    // Lets go of every copy without deleting it, for an end without questions.
    void KeepSafeCopies();
    const TSafeCopyFolder& SafeCopies() const { return SafeCopies_; }

    // E-mail through the desktop's mail program; temporary copies stay until exit.
    bool SendDocumentsByMail(const std::vector<std::int32_t>& indexes);
    bool SendAllDocumentsByMail();
    // Runs the mailer with an argument list; true when it could be started.
    std::function<bool(const std::vector<std::string>&)> RunMailer;
    // Inserts a picture file into a new document; until it is set, pictures open like other files.
    std::function<bool(TDispatchedDocument&, const std::string&)> InsertPictureFile;
    // A file read in `format` (the format count detects it) or a picture goes into an open
    // document at its caret, and into the history of its dialog; false when it could not be read.
    bool InsertFile(TDocument& document, const std::string& name, int format);
    bool InsertPicture(TDocument& document, const std::string& name);

    std::int32_t CreatedCount() const { return CreatedCount_; }
    // The windows' factory, when it could only be made after the dispatcher.
    void SetViews(TDocumentViewFactory* views) { Views_ = views; }
    // Options that the documents' editing keeps a copy of.
    void ApplyEditOptions();

private:
    // TOpenSaveShell: the documents' driver asks the program through the dispatcher.
    const TOpenSaveOptions& Options() const override;
    bool ConfirmFormat(const TConfirmFormatInfo& info, int& format) override;
    bool AskSaveName(TSaveDialogRequest& request) override;
    bool EditProperties(TDocument& document) override;
    bool IsOpenElsewhere(const std::string& realPath, const TDocument& self) const override;
    TDocument* TemplateFor(int format) override;
    void DocumentSaved(TDocument& document, bool clearUndo) override;
    void AddSaveFolder(const std::string& folder) override;
    void StatusText(const std::string& text) override;
    void StartProgress(std::int64_t range) override;
    void Progress(std::int64_t position) override;
    void StopProgress() override;

    std::unique_ptr<TDispatchedDocument> MakeDocument(TDocumentMode mode);
    void AppendDocument(std::unique_ptr<TDispatchedDocument> entry, bool maximize);
    bool InheritViewSettings(TDocument& document);
    bool ReadTemplateResource(TDispatchedDocument& entry, const std::string& name);
    void ReplaceStartUpDocument();
    void ReportOpened(const std::string& name, std::int32_t chars, std::int64_t milliseconds);
    bool OpenPictureFile(const std::string& name);
    void StoreNewDocParams(TDocument& document);
    TDocument* CriticalDocument() const;
    void EmergencySave(TDispatchedDocument& entry);
    void DropSafeCopy(TDocument& document);
    static void ReleaseSafeCopy(TDocument& document);
    // The copy's name, or empty when it could not be written.
    std::string WriteMailCopy(TDispatchedDocument& entry, std::vector<std::string>& folders);

    TOptionsHolder& Options_;
    TRecentFiles& Lists_;
    const TFormatCatalog& Catalog_;
    TOpenSaveShell& Dialogs_;
    TDocumentViewFactory* Views_;
    TDispatcherHost& Host_;
    TSafeCopyFolder SafeCopies_;
    std::string TemplatesFolder_;
    mutable TOpenSaveOptions OpenSaveOptions_;

    std::vector<std::unique_ptr<TDispatchedDocument>> Docs_;
    std::map<std::string, std::unique_ptr<TDispatchedDocument>> Templates_;
    std::vector<std::string> FoundSafeCopies_;
    std::vector<std::string> MailCopies_;  // folders of the copies sent, deleted at exit
    TDocument* CriticalDoc_ = nullptr;
    std::int32_t CriticalActionDepth_ = 0;
    std::int32_t CreatedCount_ = 0;
    bool ReplacingStartUp_ = false;
    bool Emergency_ = false;
};

// The templates folder under $XDG_DATA_HOME (else ~/.local/share), with a trailing '/'.
std::string DefaultTemplatesFolder();
