#pragma once
// The program's MDI frame: the main menu, the status bar with its progress bar, the
// hot keys, the idle work, the tray, dropped files and the close query. It answers the
// command manager's questions about the program and the requests of other instances.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codings/coding_manager.h"
#include "editing/expression_evaluator.h"
#include "editing/formatting_commands.h"
#include "foundation/flexible_string.h"
#include "model/page_params.h"
#include "shell/command_context.h"
#include "shell/command_line.h"
#include "shell/command_manager.h"
#include "shell/document_open_entry.h"
#include "shell/hot_key_manager.h"
#include "shell/idle_scheduler.h"
#include "shell/instance_protocol.h"
#include "shell/status_bar_model.h"

class QMdiArea;
class QMdiSubWindow;
class QSessionManager;
class QSocketNotifier;
class QSystemTrayIcon;
class QTimer;
class TDocumentWindowLink;
class TDocDispatcher;
struct TRecentList;
struct TWindowListEntry;
struct TOptions;
struct TViewSet;
class TFormatCatalog;
class TFileDialogs;
class TInstanceListener;
class TQtMenus;
class TStatusBarWidget;
class TToolbarManager;
class TButtonBar;
class QToolBar;
class TClipboardManager;
class TClipboardSink;
class TFindReplaceForm;
class TOptionsHolder;
class TSystemClipboard;
struct TDocSelection;

// Documents a main window holds at most.
inline constexpr int kMaxOpenDocuments = 50;

// Bits of TMainForm's Flags.
inline constexpr unsigned kMainFormStarting = 0x1;
inline constexpr unsigned kMainFormUpdatePending = 0x2;
inline constexpr unsigned kMainFormStatusMessageShown = 0x4;
inline constexpr unsigned kMainFormInTray = 0x20;
inline constexpr unsigned kMainFormClosing = 0x40;
inline constexpr unsigned kMainFormEndingSession = 0x80;
inline constexpr unsigned kMainFormClosingAll = 0x100;
inline constexpr unsigned kMainFormTipsPending = 0x200;

// The smallest size the main window may be given.
inline constexpr int kMainFormMinWidth = 350;
inline constexpr int kMainFormMinHeight = 256;

class TMainForm : public QMainWindow, public TInstanceHost, public TCommandContext {
public:
    // Listens for other instances in `instanceFolder` from here on.
    TMainForm(const std::string& title, const std::string& instanceFolder, TLaunchMode launchMode);
    ~TMainForm() override;

    void SetOpenEntry(std::unique_ptr<TDocumentOpenEntry> entry);
    // The recent documents and the histories the menus list and clear (main_form_recent.cpp).
    void SetDispatcher(TDocDispatcher& dispatcher);
    // The Open dialog of command 200500; kept by the caller.
    void SetFileDialogs(TFileDialogs* dialogs);
    // The user's options, which the editing commands follow; kept by the caller.
    void SetOptions(TOptions& options, const TFormatCatalog& catalog, const TCodingManager& codings);
    // The options, for the commands that remember choices in them; nullptr before start-up sets them.
    TOptions* UserOptions() const { return Options; }
    TFormatClipboards& FormatClipboardsOf() { return FormatClipboards; }
    // The formats documents are read in; nullptr before start-up sets them.
    const TFormatCatalog* FormatCatalog() const { return Catalog; }
    TClipboardManager* ClipboardManager() const { return Clipboard.get(); }
    TOptionsHolder* UserOptionsHolder() const { return OptionsHolder; }
    // None in tests that build a window alone.
    TDocDispatcher* DocDispatcher() const { return Dispatcher; }
    // The document properties dialog the saving of a new document may offer; the
    // dialogs register it. False when the user cancelled it; without one the save goes on.
    void SetPropertiesEditor(std::function<bool(TDocument&)> editor) { PropertiesEditor = std::move(editor); }
    bool EditDocumentProperties(TDocument& document) const { return !PropertiesEditor || PropertiesEditor(document); }
    // The view settings in the options become the view set of the active document's mode.
    void ViewSettingChanged();
    // What the document windows' block copy and sum and their Ctrl+drag copy go through.
    TClipboardSink* ClipboardSink() const;
    // A copy of a range for Duplicate, through rich text; none without the tools.
    std::function<TFlexibleString(const TDocSelection&)> RangeCopier(TDocument& doc) const;
    TExpressionEvaluator* Calculator() const { return Evaluator.get(); }
    // Runs `edit` on the active document window, then brings window and menus up to date.
    void RunEdit(const std::function<void(TDocumentWindowLink&)>& edit);
    // The active document is saved; asking for a name, the dialog starts in `folder` when one is given.
    void SaveActive(bool askName, const std::string& folder = {});
    // The current date and time typed into the active document in one of the insertion formats.
    void InsertDateTime(std::int32_t formatIndex);
    // The formats a new document may have, as items of the "New" submenu.
    void SetFileNewItems(const std::vector<TFileNewItem>& items);
    TDocumentOpenEntry& OpenEntry() { return *Entry; }
    int DocumentCount() const;
    const std::string& InstanceEndpoint() const;
    unsigned Flags() const { return FormFlags; }
    TCommandManager& Commands() { return *Manager; }
    const THotKeyManager& HotKeys() const { return Keys; }
    QMdiArea& Area() const { return *MdiArea; }
    TQtMenus& MainMenu() { return *Menus; }
    TToolbarManager& ToolbarManager() const { return *ToolbarBars; }
    TButtonBar& DocumentButtons() const { return *DocumentBar; }
    // The document bar's holder when it lies along the top, below the toolbars; else nullptr.
    QToolBar* DocumentBarOnTop() const;

    // The clipboard, the Vavuve Vede and find and replace (main_form_tools.cpp), over
    // the session's formats; the find histories live in `options` between sessions.
    void SetTools(const TFormatCatalog& catalog, TOptionsHolder* options);
    // The page settings a new Vavuve Vede takes (those of "Normal.rtf").
    void SetBankPageSettings(std::function<std::optional<TPageParams>()> pageSettings);
    TFindReplaceForm* FindReplace() const { return FindForm; }

    // The document window of the active MDI child; nullptr when there is none.
    TDocumentWindowLink* ActiveLink() const;
    std::vector<TDocumentWindowLink*> Links() const;

    // The end of start-up, posted once by the start-up sequence.
    void StartupDone();

    // Menus and bars are brought in step at the next idle moment.
    void RequestUpdate() override;
    void UpdateUI();
    // What the event loop does before it waits: the update and the due background work.
    void OnIdle();

    // The status bar.
    void SetStatusMode(int mode);
    void SetSimpleText(const std::string& text);
    void StartProgress(std::int64_t total, const std::string& text);
    void StepProgress(std::int64_t done);
    void EndProgress(bool complete);
    void SaveStatusBarState();
    void RestoreStatusBarState();
    void ShowStatusMessage();
    void ClearStatusMessage();
    // A text in place of the panels, for `seconds` (0: until EndStatusText).
    void ShowStatusText(const std::string& text, int seconds);
    void EndStatusText();
    const TStatusBarModel& StatusModel() const { return Status; }
    TStatusBarWidget& StatusPanels() const { return *StatusWidget; }
    bool OverwriteMode() const { return Overwrite; }

    // The popup menu of the menu resource `name`, followed by the items of `mergedWith`
    // when one is named, built on first use and kept.
    TQtMenus& GetPopupMenu(const std::string& name, const std::string& mergedWith = {});

    void MinimizeToTray(bool closeDocuments);
    void RestoreFromTray();
    // The close query: every document window is asked first; false when one refuses.
    bool CloseAllDocuments();
    // Files dropped on the window, in order.
    void DropFiles(const std::vector<std::string>& files);

    // TInstanceHost.
    bool RefusesInstanceRequests() const override;
    bool CanOpenDocuments() const override;
    std::uint8_t WindowState() const override;
    const std::string& InstanceName() const override;
    void ActivateInstance() override;
    void NewDocumentRequested() override;
    bool OpenDocumentFile(const std::string& fileName) override;
    void PrintAndCloseActiveDocument() override;
    void MinimizeInstance() override;
    void BackToTray() override;

    // TCommandContext.
    TDocument* ActiveDocument() const override;
    bool HasSelection(const TDocument& doc) const override;
    bool CanUndo(const TDocument& doc) const override;
    bool CanRedo(const TDocument& doc) const override;
    bool InPreview(const TDocument& doc) const override;
    bool ShowsSpecialSymbols(const TDocument& doc) const override;
    bool IsClippyBank(const TDocument& doc) const override;
    int WindowState(const TDocument& doc) const override;
    bool HasNumberedWindowItem(const TDocument& doc) const override;
    std::uint8_t ViewKind(const TDocument& doc) const override;
    std::int32_t Zoom(const TDocument& doc) const override;
    TCaretFormatFacts CaretFormat(const TDocument& doc) const override;
    TVerticalScrollFacts VerticalScroll(const TDocument& doc) const override;
    bool InsertMode(const TDocument& doc) const override;
    std::string UndoCaption(const TDocument& doc) const override;
    std::string RedoCaption(const TDocument& doc) const override;
    int OpenDocumentCount() const override;
    bool AnyWindowNotMinimised() const override;
    bool AnyWindowMinimisedByMinimizeAll() const override;
    bool ClipboardPasteable(bool& writing) const override;
    bool ClippyBankExists() const override;
    bool ClippyBankEmpty() const override;
    bool ClippyBankVisible() const override { return false; }
    TViewFacts View() const override;
    TToolbarFacts Toolbars() const override;
    int MouseMode() const override { return Mouse; }
    bool HasStoredParFormat() const override { return FormatClipboards.ParFilled; }
    bool HasStoredFontFormat() const override { return FormatClipboards.CharFilled; }
    bool HasCustomCodings() const override { return false; }
    int DefaultNewDocFormat() const override { return 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AcceptConversations();
    void BuildMenus(const std::vector<TFileNewItem>& newItems);
    TRecentList RecentList();
    void BuildStatusBar();
    void RegisterCommands();
    void RegisterFileCommands();
    void RegisterTemplateCommands();
    // A template of the templates folder chosen in the list; empty when cancelled.
    std::string ChooseTemplate(int captionId, int confirmId, int cancelId);
    void RegisterDocumentCommands();
    void RegisterEditCommands();
    void RegisterEditingCommands();
    void ShowStatistics(TDocumentWindowLink& link);
    void InsertPictures();
    void InsertFiles();
    void RegisterInsertFileCommand();
    void ShowFunctionList();
    void ConvertCoding(TDocumentWindowLink& link);
    void RegisterLanguageCommands();
    void ChooseLanguageCoding(TDocumentWindowLink& link);
    void ChooseDefaultLanguage(TDocumentWindowLink& link);
    void ChangeFontCharSet(TDocumentWindowLink& link);
    void ConvertChosenLayouts(TDocumentWindowLink& link);
    void ConvertLayoutPair(TDocumentWindowLink& link, std::int32_t tag);
    void RegisterViewCommands();
    // The view settings' commands and their way to the windows (main_form_view.cpp).
    void RegisterViewToggles();
    TOptionsHolder& Holder() const;
    TViewSet& CurrentViewSet() const;
    // The view set of the active document's mode comes into force in every document window.
    void ApplyViewOptions();
    void ToggleSpecialSymbols();
    void RegisterWindowCommands();
    // The document windows in the Window menu's order, with their shown titles.
    std::vector<TWindowListEntry> WindowListEntries() const;
    void ChooseWindow();
    void RegisterPrintingCommands();
    void AddIdleTasks();
    bool HandleKey(QObject* watched, QKeyEvent& event);
    void FillStatusPanels();
    void ScheduleIdleWork();
    TDocumentWindowLink* LinkOf(const TDocument& doc) const;
    QMdiSubWindow* SubWindowOf(const TDocument& doc) const;
    void Tile(Qt::Orientation orientation);
    void MinimizeAll();
    void RestoreMinimized();
    void ToggleMouseMode(int mode);
    void OpenWithDialog(const std::string& folder);
    void SaveAll();
    // The style of the active document that has this hot key is applied; false when none has.
    bool ApplyStyleHotKey(std::uint32_t code);
    std::int32_t StyleOfHotKey(std::uint32_t code) const;
    void ShowAbout();
    void CommitSession(QSessionManager& manager);
    void RegisterToolCommands();
    // The shutdown question about the Vavuve Vede and a large clipboard block.
    bool ClipboardMayClose();
    void RevealBesideFindWindow(TDocumentWindowLink& link);
    bool GoesToTrayOnClose() const;

    QMdiArea* MdiArea;
    std::string Folder;
    TLaunchMode Mode;
    unsigned FormFlags = kMainFormStarting;
    bool Terminating = false;
    bool Overwrite = false;
    int Mouse = 0;
    // Work was done since the caches were last sorted and the drawing image trimmed.
    bool CachesUsed = false;
    bool BitmapUsed = false;
    THotKeyManager Keys;
    std::unique_ptr<TCommandManager> Manager;
    THotKeyChord Chord;
    QPointer<QWidget> ChordWindow;
    std::unique_ptr<TQtMenus> Menus;
    std::map<std::string, std::unique_ptr<TQtMenus>> Popups;
    TStatusBarModel Status;
    TStatusPanels Panels;
    TStatusBarWidget* StatusWidget = nullptr;
    TIdleScheduler Idle;
    QTimer* IdleTimer;
    QTimer* StatusMessageTimer;
    std::vector<QPointer<QMdiSubWindow>> MinimizedByCommand;
    std::map<QMdiSubWindow*, Qt::WindowStates> StatesBeforeMinimize;
    std::unique_ptr<QSystemTrayIcon> Tray;
    TFileDialogs* Dialogs = nullptr;
    TToolbarManager* ToolbarBars = nullptr;  // a child of the window
    QToolBar* DocumentBarHolder = nullptr;
    TButtonBar* DocumentBar = nullptr;
    void BuildDocumentBar();
    void SyncDocumentBar();
    void AlignDocumentBar(int align);
    void ShowPendingTips();
    TOptions* Options = nullptr;
    const TFormatCatalog* Catalog = nullptr;
    const TCodingManager* Codings = nullptr;
    TFormatClipboards FormatClipboards;
    std::unique_ptr<TExpressionEvaluator> Evaluator;
    std::unique_ptr<TDocumentOpenEntry> Entry;
    std::unique_ptr<TInstanceReceiver> Receiver;
    std::unique_ptr<TInstanceListener> Listener;
    TOptionsHolder* OptionsHolder = nullptr;
    mutable std::unique_ptr<TOptionsHolder> OwnOptions;
    TDocDispatcher* Dispatcher = nullptr;
    std::function<bool(TDocument&)> PropertiesEditor;
    const TFormatCatalog* ToolsCatalog = nullptr;
    std::unique_ptr<TSystemClipboard> SystemClipboard;
    std::unique_ptr<TClipboardManager> Clipboard;
    TFindReplaceForm* FindForm = nullptr;
    // Declared last so that it stops watching before the listener closes.
    std::unique_ptr<QSocketNotifier> Notifier;
};
