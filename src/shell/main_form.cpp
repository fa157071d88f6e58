/*
 * Keeps the main window in step with its documents and routes input to commands. Events that may
 * change what the menus and bars show only set a flag through RequestUpdate; OnIdle, run when the
 * event loop is about to block or the idle timer fires, then calls UpdateUI and the due background
 * work. Keys reach HandleKey through an application-wide event filter and run as commands through
 * Manager. Conversations from other instances pass from the socket notifier through Listener to
 * Receiver, which has this form as its host. Once Terminating is set, updates and idle work stop.
 */
#include "shell/advise_manager.h"
#include "shell/help_manager.h"
#include "shell/mail_documents.h"
#include "shell/toolbar_manager.h"
#include "shell/main_form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QToolBar>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>

#include "model/document.h"
#include "platform/instance_channel.h"
#include "platform/qt/key_translator.h"
#include "shell/document_window_link.h"
#include "shell/empty_window_open_entry.h"
#include "shell/guarded_application.h"
#include "shell/options.h"
#include "shell/instance_directory.h"
#include "shell/options_holder.h"
#include "shell/qt_menus.h"
#include "shell/status_bar_widget.h"
#include "platform/system_clipboard.h"
#include "tools/clipboard_manager.h"

namespace {
// Other instances compare names with ours; this program's instances all carry the empty name.
const std::string kInstanceName;
// The "New" submenu, where the formats of new documents go before its separator.
constexpr std::int32_t kNewSubmenuAnchor = 150050;
constexpr std::int32_t kNewSubmenuEnd = 150060;
}  // namespace

// Members are initialised in the order the class declares them, so Keys must stay declared before
// Manager and Chord, which are both built on it.
TMainForm::TMainForm(const std::string& title, const std::string& instanceFolder, TLaunchMode launchMode)
    : MdiArea(new QMdiArea(this)),
      Folder(instanceFolder),
      Mode(launchMode),
      Manager(std::make_unique<TCommandManager>(*this, Keys)),
      Chord(Keys),
      IdleTimer(new QTimer(this)),
      StatusMessageTimer(new QTimer(this)) {
    setWindowTitle(QString::fromStdString(title));
    setCentralWidget(MdiArea);
    resize(592, 434);
    setMinimumSize(kMainFormMinWidth, kMainFormMinHeight);
    setAcceptDrops(true);
    // This entry serves until SetOpenEntry replaces it, so OpenDocumentFile has something to call
    // from the start.
    Entry = std::make_unique<TEmptyWindowOpenEntry>(*MdiArea);

    // The menus start without formats for new documents; SetFileNewItems builds them again once
    // the formats are known.
    BuildMenus({});
    BuildStatusBar();
    RegisterCommands();
    ToolbarBars = new TToolbarManager(*this);
    BuildDocumentBar();
    RegisterToolbarCommands(*this);
    RegisterHelpCommands(*this);
    RegisterTipsCommand(*this);
    RegisterMailCommands(*this);
    AddIdleTasks();

    IdleTimer->setSingleShot(true);
    connect(IdleTimer, &QTimer::timeout, this, [this] { OnIdle(); });
    StatusMessageTimer->setSingleShot(true);
    connect(StatusMessageTimer, &QTimer::timeout, this, [this] { ClearStatusMessage(); });
    // The idle moment is the event loop's: just before it waits, never by polling.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnIdle(); });
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // A chord begun in one window must not be completed by a key typed in the next.
        Chord.Reset();
        // The active window tells of changes to its status that came without input (a safe copy written).
        if (auto* link = window ? dynamic_cast<TDocumentWindowLink*>(window->widget()) : nullptr)
            link->SetStatusListener([this] { RequestUpdate(); });
        RequestUpdate();
    });
    // Whether something can be pasted is asked again after the clipboard changed.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (Terminating) return;
        Manager->MarkClipboardDirty();
        RequestUpdate();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) { CommitSession(manager); });
    // A filter on the application sees the events of all its objects, so the handlers must sift
    // out those of this window themselves.
    qApp->installEventFilter(this);

    // Queued requests run from a later turn of the event loop, not inside the call that announces
    // them. With this form as the context, a posted call is dropped if the form is destroyed
    // first.
    Receiver = std::make_unique<TInstanceReceiver>(*this, [this] {
        QMetaObject::invokeMethod(this, [this] { Receiver->RunQueued(); }, Qt::QueuedConnection);
    });
    Listener = std::make_unique<TInstanceListener>(Folder);
    Notifier = std::make_unique<QSocketNotifier>(Listener->Handle(), QSocketNotifier::Read);
    connect(Notifier.get(), &QSocketNotifier::activated, this, [this] { AcceptConversations(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Terminating = true; });
    RequestUpdate();
}

TMainForm::~TMainForm() {
    // Set before anything is torn down, so that an update or idle call arriving meanwhile returns
    // at once.
    Terminating = true;
    qApp->removeEventFilter(this);
    // The windows go before the menus and the command manager they may still ask.
    for (QMdiSubWindow* window : MdiArea->subWindowList()) delete window;
}

void TMainForm::BuildMenus(const std::vector<TFileNewItem>& newItems) {
    std::vector<TMenuNode> model = LoadMenuModel("MAINMENU");
    if (TMenuNode* formats = FindMenuNode(model, kNewSubmenuAnchor)) {
        auto before = std::find_if(formats->Children.begin(), formats->Children.end(),
                                   [](const TMenuNode& node) { return node.CommandId == kNewSubmenuEnd; });
        for (const TFileNewItem& item : newItems) {
            TMenuNode node;
            node.Caption = item.Caption;
            node.CommandId = item.Tag;
            // Inserting may move the vector's storage, so the position is taken anew from the
            // result. Stepping past the new node returns to the end marker: A and then B inserted
            // before the marker give A, B, marker, in the order of the items. Without a marker
            // they go at the end.
            before = std::next(formats->Children.insert(before, std::move(node)));
        }
    }
    // The bar is emptied while the old menus still exist; the assignment below destroys them.
    menuBar()->clear();
    Menus = std::make_unique<TQtMenus>(*Manager, std::move(model), TMenuPlace::Main, this);
    Menus->FillMenuBar(*menuBar());
    // The active document is imposed on the command manager only while the menus update;
    // AfterUpdate must lift it, or later queries would still see that document.
    Menus->BeforeUpdate = [this] { Manager->SetCurrentDocOverride(ActiveDocument()); };
    Menus->AfterUpdate = [this] { Manager->SetCurrentDocOverride(nullptr); };
    Menus->SetRecentList(RecentList());
    Menus->SetWindowList([this] { return WindowListEntries(); });
}

std::vector<TWindowListEntry> TMainForm::WindowListEntries() const {
    std::vector<TWindowListEntry> entries;
    QMdiSubWindow* current = MdiArea->currentSubWindow();
    for (QMdiSubWindow* window : MdiArea->subWindowList()) {
        // The title's "[*]" is where the toolkit shows the modified mark.
        const bool modified = window->widget() != nullptr && window->widget()->isWindowModified();
        QString title = window->windowTitle();
        title.replace("[*]", modified ? "*" : "");
        entries.push_back({title.toStdString(), window == current});
    }
    return entries;
}

void TMainForm::SetFileNewItems(const std::vector<TFileNewItem>& items) { BuildMenus(items); }

void TMainForm::SetOpenEntry(std::unique_ptr<TDocumentOpenEntry> entry) {
    Entry = std::move(entry);
    RegisterFileCommands();
}

int TMainForm::DocumentCount() const { return static_cast<int>(MdiArea->subWindowList().size()); }

const std::string& TMainForm::InstanceEndpoint() const { return Listener->Path(); }

TDocumentWindowLink* TMainForm::ActiveLink() const {
    QMdiSubWindow* window = MdiArea->currentSubWindow();
    // The cast gives null for an empty window or a widget of another kind, so callers need only
    // one null test, which also covers a document window that is not linked.
    auto* link = window ? dynamic_cast<TDocumentWindowLink*>(window->widget()) : nullptr;
    return link && link->IsLinked() ? link : nullptr;
}

std::vector<TDocumentWindowLink*> TMainForm::Links() const {
    std::vector<TDocumentWindowLink*> links;
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (auto* link = dynamic_cast<TDocumentWindowLink*>(window->widget()); link && link->IsLinked())
            links.push_back(link);
    return links;
}

// A tip greets the user who starts with nothing, or with only the blank document, open.
void TMainForm::StartupDone() {
    FormFlags &= ~kMainFormStarting;
    const std::vector<TDocumentWindowLink*> links = Links();
    const bool blank = links.empty() || (links.size() == 1 && links.front()->LinkedDocument().HasDocState(dsUntitled));
    // Tips are only marked as pending here; the next idle moment that finds the window out of the
    // tray opens them. An instance started to print shows none.
    if (Options != nullptr && Options->Internal.AdviseAtStartUp && blank && Mode != lmPrint)
        FormFlags |= kMainFormTipsPending;
    RequestUpdate();
}

// The tips window is modal: it opens from the event loop, not from inside the idle hook.
void TMainForm::ShowPendingTips() {
    // In the tray the flag stays set, so the tips wait until the window is back.
    if (!(FormFlags & kMainFormTipsPending) || (FormFlags & kMainFormInTray)) return;
    // Cleared before the command is posted, so that the next idle moment does not post it a second
    // time.
    FormFlags &= ~kMainFormTipsPending;
    QMetaObject::invokeMethod(this, [this] { Manager->Execute(kTipsCommand); }, Qt::QueuedConnection);
}

void TMainForm::AcceptConversations() {
    // One wake-up may stand for several waiting conversations, so they are taken until none is
    // left.
    while (std::unique_ptr<TInstanceConversation> conversation = Listener->Accept())
        Receiver->HandleConversation(std::move(conversation));
}

void TMainForm::RequestUpdate() {
    // Setting a flag is cheap and can be repeated: ten requests before the next idle moment cost
    // one UpdateUI.
    FormFlags |= kMainFormUpdatePending;
    CachesUsed = BitmapUsed = true;
}

void TMainForm::UpdateUI() {
    // Cleared first, so that a request made during the update survives it and is served at the
    // next idle moment.
    FormFlags &= ~kMainFormUpdatePending;
    if (Terminating) return;
    ApplyViewOptions();
    Menus->Update();
    ToolbarBars->UpdateAll();
    SyncDocumentBar();
    const TViewFacts view = View();
    const bool statusShown = view.StatusBar && !view.HideAll;
    statusBar()->setVisible(statusShown);
    // The panels are filled only in their own mode, so an update does not write to them while the
    // bar is in another one.
    if (statusShown && Status.Mode() == kStatusPanels) FillStatusPanels();
}

void TMainForm::OnIdle() {
    // Under a modal dialog nothing is done, but the pending flags stay set and are served after it
    // closes.
    if (Terminating || !qApp || QApplication::activeModalWidget()) return;
    // Called by the event dispatcher itself, outside any event's guard: a failure takes
    // the application's error path all the same.
    auto* guarded = dynamic_cast<TGuardedApplication*>(QCoreApplication::instance());
    DeliverGuarded(
        [this] {
            if (FormFlags & kMainFormUpdatePending) UpdateUI();
            ShowPendingTips();
            ScheduleIdleWork();
            return true;
        },
        guarded ? guarded->OnError : std::function<void(const std::string&)>());
}

void TMainForm::ScheduleIdleWork() {
    const std::optional<std::uint32_t> wait = Idle.RunDue(Manager->MillisecondsSinceActivity());
    // With nothing to do no timer runs, so an idle program uses no processor time.
    if (!wait) {
        IdleTimer->stop();
        return;
    }
    // At least one millisecond, since a zero timeout would fire on every turn of the loop and keep
    // the program busy.
    const int ms = static_cast<int>(std::max<std::uint32_t>(*wait, 1));
    // A timer that fires sooner is left running, as OnIdle works out the wait again. With 200 ms
    // left, a wait of 500 changes nothing, while a wait of 50 restarts it.
    if (!IdleTimer->isActive() || IdleTimer->remainingTime() > ms) IdleTimer->start(ms);
}

TQtMenus& TMainForm::GetPopupMenu(const std::string& name, const std::string& mergedWith) {
    // The key joins both names, so a menu alone and the same menu merged with another are kept
    // apart. Map entries do not move, so a returned reference stays good while others are added.
    std::unique_ptr<TQtMenus>& menus = Popups[mergedWith.empty() ? name : name + "+" + mergedWith];
    if (!menus) {
        const TMenuPlace place = name == "SYSTRAYMENU" ? TMenuPlace::Tray : TMenuPlace::Popup;
        std::vector<TMenuNode> model = LoadMenuModel(name);
        if (!mergedWith.empty()) model = MergeMenus(std::move(model), LoadMenuModel(mergedWith));
        menus = std::make_unique<TQtMenus>(*Manager, std::move(model), place, this);
        menus->BeforeUpdate = [this] { Manager->SetCurrentDocOverride(ActiveDocument()); };
        menus->AfterUpdate = [this] { Manager->SetCurrentDocOverride(nullptr); };
    }
    return *menus;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        if (HandleKey(watched, static_cast<QKeyEvent&>(*event))) return true;
    } else if (type == QEvent::MouseButtonPress || type == QEvent::KeyRelease) {
        // Clicks and key releases in this window may have moved the caret or selection, so they
        // ask for an update and then go on to their widget.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) RequestUpdate();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Sees a key twice: as a ShortcutOverride, where it only claims the key, and as a KeyPress, where
// it runs the command. True stops the event here; an open popup keeps its keys.
bool TMainForm::HandleKey(QObject* watched, QKeyEvent& event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || QApplication::activePopupWidget()) return false;
    // Qt passes an unhandled key on to the parents; it is looked up once, where it first arrives.
    QWidget* focus = QApplication::focusWidget();
    // With the focus in this window, only the focus widget's event counts. Otherwise the key must
    // arrive at the window itself or at something inside the MDI area.
    if (focus && focus->window() == this ? widget != focus : widget != this && !MdiArea->isAncestorOf(widget))
        return false;
    // A toolbar's box takes its own keys: Enter applies its text, Backspace edits it.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (qobject_cast<const QToolBar*>(w)) return false;
    const TKeyStroke stroke = TranslateKey(event);
    QMdiSubWindow* window = MdiArea->currentSubWindow();
    const bool inDocument = window && window->isAncestorOf(widget) && ActiveLink();
    if (event.type() == QEvent::ShortcutOverride) {
        // A hot key is taken before any shortcut of the toolkit (the menu bar's access keys).
        const std::uint32_t code = HotKeyCode(stroke);
        // AltGr strokes are left to type characters. While a chord is pending in a document,
        // whatever key follows is claimed, so that the chord gets to see it.
        const bool hotKey = !stroke.AltGr && stroke.VirtualKey != 0 &&
                            (Keys.KeyToCommand(code) >= 0 ||
                             (inDocument && (Chord.Pending() != 0 || StyleOfHotKey(code) >= 0)));
        // Accepting the override makes Qt send the key as an ordinary KeyPress, which comes back
        // through this method and reaches the code below.
        if (hotKey) event.accept();
        return hotKey;
    }
    // The chord belongs to one window. The guarded pointer turns null when that window is deleted,
    // so a new one at the same address is not taken for it.
    if (inDocument && ChordWindow != window) {
        Chord.Reset();
        ChordWindow = window;
    }
    // Chords and style keys work only inside a linked document; elsewhere a single stroke is
    // looked up in the main window's keys.
    const THotKeyResult result =
        inDocument ? Chord.KeyDown(stroke.VirtualKey, stroke.Shift, stroke.AltGr,
                                   [this](std::uint32_t code) { return ApplyStyleHotKey(code); })
                   : MainWindowHotKey(Keys, stroke.VirtualKey, stroke.Shift, stroke.AltGr);
    if (result.Command > 0) {
        Manager->Execute(result.Command);
        RequestUpdate();
    }
    return result.Consumed;
}

bool TMainForm::RefusesInstanceRequests() const { return Terminating || Mode == lmPrint; }

// The limit is tested before opening: with 49 documents one more may come, with 50 none.
bool TMainForm::CanOpenDocuments() const { return isEnabled() && DocumentCount() < kMaxOpenDocuments; }

std::uint8_t TMainForm::WindowState() const {
    // The tray is tested first, so a window that is both in the tray and minimised reports the
    // tray.
    if (FormFlags & kMainFormInTray) return kStateInTray;
    return isMinimized() ? kStateMinimized : kStateNormal;
}

const std::string& TMainForm::InstanceName() const { return kInstanceName; }

void TMainForm::ActivateInstance() {
    RestoreFromTray();
    // Only a minimised window is shown as normal; show() lets a maximised one keep its size.
    if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

void TMainForm::NewDocumentRequested() { Manager->Execute(100); }

bool TMainForm::OpenDocumentFile(const std::string& fileName) {
    const bool opened = Entry->OpenDocumentFile(fileName);
    // Requested even after a failure, which may also have changed what the window shows.
    RequestUpdate();
    return opened;
}

void TMainForm::MinimizeInstance() { showMinimized(); }

void TMainForm::BackToTray() {
    TEndpointInstanceDirectory others(Folder, InstanceEndpoint());
    // When an instance already waits in the tray this one quits, so that they do not pile up
    // there; otherwise it takes that place itself.
    if (FindInstanceWindow(others, kFindInTray)) {
        QCoreApplication::quit();
        return;
    }
    MinimizeToTray(false);
}
