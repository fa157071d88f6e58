#pragma once
// What the running program holds besides its main window: the options, the
// recent lists, the document formats, the document dispatcher and the timer
// of the safe copies; and how the program ends, with or without asking.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "shell/doc_dispatcher.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"

class QMainWindow;
class QTimer;
class TDocumentWindows;
class TMainWindowHost;
class TTerminationSignals;

// Makes the document windows once the main window exists, typically a
// TMdiDocumentWindows over the view's own factory; the dispatcher is there for
// windows that need the editing state of their document.
using TDocumentWindowsMaker = std::function<std::unique_ptr<TDocumentWindows>(QMainWindow&, TDocDispatcher&)>;

// Makes the file dialogs and progress that opening and saving report through.
using TOpenSaveDialogsMaker = std::function<std::unique_ptr<TOpenSaveShell>(const TCodingManager& codings)>;

struct TSessionSettings {
    std::string SettingsFile;  // empty: the default file of the settings store
    bool LoadSettings = true;
    bool SaveSettings = true;
    bool RestoredSwitch = false;
    bool MaximizedSwitch = false;
};

class TDocumentSession : public QObject {
public:
    // Without `makeDialogs` the toolkit's plain save dialog is used.
    TDocumentSession(QMainWindow& window, const TSessionSettings& settings, const TDocumentWindowsMaker& makeWindows,
                     const TOpenSaveDialogsMaker& makeDialogs = {});
    ~TDocumentSession() override;

    // Safe copies left by an earlier run are offered, then the command line's files opened.
    void Start(const TStartUpRequest& request);
    bool SaveOptions();
    // The end without questions (SIGTERM, SIGHUP, a session manager that does
    // not let us ask): options saved, every modified document's work in a safe
    // copy that outlives the program, exit status 0.
    void EndWithoutAsking();
    bool Ended() const { return Ended_; }
    // The session manager ends the session. The main window's close query asks
    // the windows where it may; whatever stays open is secured here: the
    // options saved, and modified documents in safe copies that outlive the exit.
    void EndSession() { SecureWork(); }

    TOptionsHolder& Options() { return Options_; }
    TDocDispatcher& Dispatcher() { return *Dispatcher_; }
    TDocumentWindows& Windows() { return *Windows_; }
    const TCodingManager& Codings() const { return Codings_; }
    const TFormatCatalog& Catalog() const { return Catalog_; }

private:
    void RestartAutoSave();
    // Options saved and a safe copy of every modified document kept beyond the exit.
    void SecureWork();
    void ApplyEditOptions();

    QMainWindow& Window_;
    TSessionSettings Settings_;
    TCodingManager Codings_;
    TCodingFormatCatalog Catalog_;
    TOptionsHolder Options_;
    TRecentFiles Lists_;
    std::unique_ptr<TOpenSaveShell> Dialogs_;
    std::unique_ptr<TDocumentWindows> Windows_;
    std::unique_ptr<TMainWindowHost> Host_;
    std::unique_ptr<TDocDispatcher> Dispatcher_;
    QTimer* AutoSave_;
    std::unique_ptr<TTerminationSignals> Signals_;
    std::int32_t AutoSaveMinutes_ = -1;
    bool KeepCopiesAtExit_ = false;
    bool Ended_ = false;
};
