/*
 * Builds the program's working parts in the order they depend on each other, and takes them down
 * again. Options are loaded first, because placing the window and making the dispatcher both use
 * them. The dispatcher is made without views, since the windows need it to exist, and is given
 * them afterwards. Applied options reach the timer, the dispatcher, the windows and the host
 * through ApplyListeners. Every ending without questions runs through SecureWork, whose flag tells
 * the destructor to leave the safe copies on disk.
 */
#include "shell/document_session.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "formats/picture_insertion.h"
#include "foundation/careful_registry.h"
#include "model/model_options.h"
#include "platform/code_pages.h"
#include "shell/document_windows.h"
#include "shell/main_window_host.h"
#include "shell/mdi_document_windows.h"
#include "shell/plain_document_windows.h"
#include "shell/qt_open_save_shell.h"
#include "shell/termination_signals.h"

namespace {
constexpr int kMillisecondsPerMinute = 60 * 1000;

TOptionsEnvironment EnvironmentOf(const TSessionSettings& settings, int formatCount) {
    TOptionsEnvironment environment;
    environment.FormatCount = formatCount;
    // Without a primary screen the environment keeps its default sizes.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        environment.ScreenWidth = screen->geometry().width();
        environment.ScreenHeight = screen->geometry().height();
    }
    environment.RestoredSwitch = settings.RestoredSwitch;
    environment.MaximizedSwitch = settings.MaximizedSwitch;
    return environment;
}

// Where the window system places windows itself (Wayland) only the size and state are ours.
bool CanPlaceWindows() { return !QGuiApplication::platformName().startsWith("wayland"); }

void PlaceWindow(QMainWindow& window, const TOptionsHolder& options) {
    const TWindowPlacement& placement = options.MainWindow;
    if (options.CanPlaceWindows) window.setGeometry(placement.X, placement.Y, placement.Cx, placement.Cy);
    else window.resize(placement.Cx, placement.Cy);
    // Only the maximized state is restored; a window saved as minimized comes back at its normal
    // size.
    if (placement.State == kWindowMaximized) window.setWindowState(Qt::WindowMaximized);
}

// A window maximized from 800 by 600 is stored as maximized with the 800 by 600 rectangle, so its
// normal size is not lost. Without a valid rectangle the one passed in is kept.
TWindowPlacement PlacementOf(const QMainWindow& window, TWindowPlacement placement) {
    placement.State = window.isMaximized() ? kWindowMaximized : window.isMinimized() ? kWindowMinimized : kWindowNormal;
    const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    if (normal.isValid()) placement = {placement.State, normal.x(), normal.y(), normal.width(), normal.height()};
    return placement;
}

std::string SettingsFileOf(const TSessionSettings& settings) {
    return settings.SettingsFile.empty() ? TCarefullRegistry::DefaultFileName() : settings.SettingsFile;
}
// A picture file opened as a document: the picture alone in a centred paragraph.
bool InsertCentredPicture(TDispatchedDocument& entry, const std::string& name) {
    TOperationManager& history = entry.Editing->History();
    // A picture that cannot be inserted ends the work here, before any paragraph is changed.
    if (!InsertPictureFile(history, name, true)) return false;
    TEditArgs centre;
    centre.ParChanges[paAlignment] = 1;
    ExecuteEdit(history, ecFormatParagraphs, centre);
    return true;
}

}  // namespace

TDocumentSession::TDocumentSession(QMainWindow& window, const TSessionSettings& settings,
                                   const TDocumentWindowsMaker& makeWindows, const TOpenSaveDialogsMaker& makeDialogs)
    : Window_(window),
      Settings_(settings),
      Codings_(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
      Catalog_(Codings_),
      Options_(EnvironmentOf(settings, Catalog_.FormatCount())),
      Dialogs_(makeDialogs ? makeDialogs(Codings_) : std::make_unique<TQtOpenSaveShell>()),
      Host_(std::make_unique<TMainWindowHost>(window)),
      AutoSave_(new QTimer(this)) {
    // Set before PlaceWindow, which reads it to choose between setting the whole geometry and
    // setting the size alone.
    Options_.CanPlaceWindows = CanPlaceWindows();
    if (Settings_.LoadSettings) {
        TCarefullRegistry registry(SettingsFileOf(Settings_));
        Options_.Load(registry, &Lists_);
    }
    Options_.Lists = &Lists_;
    SetModelOptions(&Options_);
    PlaceWindow(Window_, Options_);

    // The null pointer stands for the views, which cannot exist yet because their maker takes the
    // dispatcher; SetViews supplies them below.
    Dispatcher_ = std::make_unique<TDocDispatcher>(
        TDispatcherSetup{Options_, Lists_, Catalog_, *Dialogs_, nullptr, *Host_, TSafeCopyFolder(), {}});
    Dispatcher_->InsertPictureFile = InsertCentredPicture;
    if (makeWindows) Windows_ = makeWindows(Window_, *Dispatcher_);
    if (!Windows_) {
        // Also the way out when the maker returns null. The central widget must then be a
        // QMdiArea, as the result of the cast is used at once.
        QMdiArea& area = *qobject_cast<QMdiArea*>(Window_.centralWidget());
        auto plain = std::make_unique<TPlainDocumentViews>(area);
        plain->OnClose = [this](TDocument& document) { Dispatcher_->CloseDocument(document, true); };
        Windows_ = std::make_unique<TMdiDocumentWindows>(area, *Dispatcher_, std::move(plain));
    }
    Dispatcher_->SetViews(Windows_.get());
    Host_->SetDocuments(Windows_.get());
    Host_->SetDispatcher(Dispatcher_.get());

    Options_.ApplyListeners.push_back([this] { RestartAutoSave(); });
    Options_.ApplyListeners.push_back([this] { Dispatcher_->ApplyEditOptions(); });
    Options_.ApplyListeners.push_back([this] { Windows_->ApplyOptions(); });
    Options_.ApplyListeners.push_back([this] { Host_->DocumentsChanged(); });
    // The tick only marks the copies due; they are written once the events waiting now are done.
    AutoSave_->callOnTimeout(this, [this] {
        // The zero delay puts the writing behind the events already waiting. With this as context,
        // the call is dropped if the session is destroyed first.
        QTimer::singleShot(0, this, [this] { Dispatcher_->WriteSafeCopies(); });
    });
    RestartAutoSave();

    Signals_ = std::make_unique<TTerminationSignals>([this] { EndWithoutAsking(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { EndSession(); });
}

// The copies must be released before the dispatcher goes, so that its cleanup finds no copy to
// delete. The dispatcher is destroyed here and not with the other members, so that its documents
// are gone before the model options are taken away.
TDocumentSession::~TDocumentSession() {
    if (KeepCopiesAtExit_) Dispatcher_->KeepSafeCopies();
    Dispatcher_.reset();
    SetModelOptions(nullptr);
}

// AutoSaveMinutes_ starts at -1, so the constructor's call gets past the comparison for any other
// setting. Ten minutes give 10 * 60000 = 600000 milliseconds; zero or less stops the timer.
void TDocumentSession::RestartAutoSave() {
    const std::int32_t minutes = Options_.Options.LoadSave.AutoSave;
    // Applying other options leaves a running countdown alone.
    if (minutes == AutoSaveMinutes_) return;
    AutoSaveMinutes_ = minutes;
    if (minutes <= 0) {
        AutoSave_->stop();
        return;
    }
    AutoSave_->start(minutes * kMillisecondsPerMinute);
}

void TDocumentSession::Start(const TStartUpRequest& request) {
    // StartUp offers only what this search has stored in the dispatcher, so the search has to come
    // first.
    Dispatcher_->FindSafeCopies();
    Dispatcher_->StartUp(request);
}

bool TDocumentSession::SaveOptions() {
    // With saving switched off this counts as success, and neither the placement nor the file is
    // touched.
    if (!Settings_.SaveSettings) return true;
    Options_.MainWindow = PlacementOf(Window_, Options_.MainWindow);
    TCarefullRegistry registry(SettingsFileOf(Settings_));
    return Options_.Save(registry, &Lists_);
}

void TDocumentSession::SecureWork() {
    SaveOptions();
    // Each document is tried on its own: an exception from one copy does not keep the next from
    // being written. Unmodified documents and those with a current copy are passed over.
    for (std::int32_t i = 0; i < Dispatcher_->DocCount(); ++i) {
        TDocument& document = Dispatcher_->GetDocs(i);
        const bool current = document.HasDocState(dsHoldsSafeCopy) && !document.HasDocState(dsSafeCopyOutdated);
        if (!document.Modified() || current) continue;
        try {
            Dispatcher_->WriteSafeCopy(document);
        } catch (const std::exception&) {
        }
    }
    // Set even when a copy failed, so that the destructor keeps those that were written.
    KeepCopiesAtExit_ = true;
}

// The work is secured before exit is called, because exit only asks the event loop to return. The
// documents are not closed here, so no question comes up.
void TDocumentSession::EndWithoutAsking() {
    SecureWork();
    Ended_ = true;
    QCoreApplication::exit(0);
}

