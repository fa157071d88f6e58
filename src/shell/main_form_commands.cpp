// The routines the main window gives the command manager: files, undo, the view,
// the mouse modes and the windows (the editing commands are in main_form_editing.cpp). Commands whose routines
// come with other parts of the program stay disabled until those parts register theirs.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>

#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/sound_events.h"
#include "formats/document_file.h"
#include "layout/page_desk.h"
#include "model/document.h"
#include "model/style.h"
#include "model/style_list.h"
#include "shell/about_box.h"
#include "shell/doc_dispatcher.h"
#include "shell/document_window_link.h"
#include "shell/instance_directory.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/qt_file_dialogs.h"
#include "shell/recent_files.h"
#include "shell/window_list_form.h"

namespace {
// Commands in this file may hand over to another command id that takes a typed argument: 120 to
// this one with a folder, 6170 to 6175 to kZoomEntry, and 6195 and 6196 to kZoomStep. The
// receiving routine checks the argument's type itself, so the pair must change together.
constexpr std::int32_t kOpenWithFolder = 200500;
constexpr std::int32_t kZoomEntry = 206100;
constexpr std::int32_t kZoomStep = 206200;
// The range 90105 to 90113 gives nine window items, the same nine that kNumberedWindowItems allows
// in main_form_context.cpp. Changing one without the other would offer items that have no routine,
// or leave out items that have one.
constexpr std::int32_t kFirstWindowItem = 90105;
constexpr std::int32_t kLastWindowItem = 90113;
constexpr std::int32_t kEventToTray = 4420;
}  // namespace

// Keeps the pointer without taking ownership, so the dialogs must outlive their use here. The
// routines for opening are registered in this call and not in RegisterCommands, because
// OpenWithDialog does nothing until Dialogs is set.
void TMainForm::SetFileDialogs(TFileDialogs* dialogs) {
    Dialogs = dialogs;
    Manager->SetRoutine(120, [this] { Manager->ExecuteWith(kOpenWithFolder, std::string()); });
    Manager->SetRoutine(kOpenWithFolder, kOpenWithFolder, [this](std::int32_t, const TCommandArgument& argument) {
        // An argument of another type counts as no folder, and OpenWithDialog then picks the start
        // folder itself.
        const auto* folder = std::get_if<std::string>(&argument);
        OpenWithDialog(folder ? *folder : std::string());
    });
}

// Routines capture this window, so the manager must not run them once the window is gone.
void TMainForm::RegisterCommands() {
    RegisterFileCommands();
    RegisterDocumentCommands();
    RegisterEditCommands();
    RegisterEditingCommands();
    RegisterLanguageCommands();
    RegisterViewCommands();
    RegisterWindowCommands();
    RegisterPrintingCommands();
    Manager->SetRoutine(101220, [this] { ShowAbout(); });
}

void TMainForm::RegisterFileCommands() {
    // Without an entry that creates documents, neither 100 nor the range 1000 to 1099 gets a
    // routine.
    if (!Entry || !Entry->CreatesDocuments()) return;
    // The plain New command runs the command of the default format, so both ways share one
    // routine. A default format of 2 gives command 1002, which calls NewDocument(2).
    Manager->SetRoutine(100, [this] { Manager->Execute(1000 + DefaultNewDocFormat()); });
    Manager->SetRoutine(1000, 1099, [this](std::int32_t id, const TCommandArgument&) {
        Entry->NewDocument(id - 1000);
        RequestUpdate();
    });
}

// Takes one or more files from the dialog and opens them through Entry. When no file is chosen,
// the loop and the folder history are passed over, but the focus and the commands are still
// brought up to date.
void TMainForm::OpenWithDialog(const std::string& folder) {
    if (!CanOpenDocuments() || !Dialogs) return;
    // Without a folder asked for, the dialog starts where a file was last opened, also in an earlier run.
    std::string start = folder;
    if (start.empty() && Dispatcher != nullptr && !Dispatcher->Lists().OpenDocFolders.Names.empty())
        start = Dispatcher->Lists().OpenDocFolders.Names.front();
    const TChosenFiles chosen = Dialogs->OpenDocuments(this, start);
    for (const std::string& file : chosen.Files) {
        // Asked again before each file, since opening the one before may have changed the answer.
        // The files left over are then dropped.
        if (!CanOpenDocuments()) break;
        // The dialog's filter index is passed on less one, so filter 1 becomes 0. The same filter
        // applies to all files of one choice.
        Entry->OpenDocumentFileAs(file, chosen.FilterIndex - 1);
    }
    // The folder is offered again by the Open button's "Open From Folder".
    if (Dispatcher != nullptr && Options != nullptr && !chosen.Files.empty())
        Dispatcher->Lists().OpenDocFolders.Add(std::filesystem::path(chosen.Files.front()).parent_path().string(),
                                               Options->General.DocsToKeep);
    // The dialog gave the focus back to where it was before the new window came.
    if (auto* window = dynamic_cast<QWidget*>(ActiveLink())) window->setFocus();
    RequestUpdate();
}

// Saves the active document, asking for a name when askName is set; folder matters only then. A
// window without a file object is left alone. The refresh and the update run whatever the save
// returned, since a save can change what the window and the commands show.
void TMainForm::SaveActive(bool askName, const std::string& folder) {
    TDocumentWindowLink* link = ActiveLink();
    TDocumentFile* file = link ? link->File() : nullptr;
    if (!file) return;
    TDocument& doc = link->LinkedDocument();
    if (askName) file->SaveAs(doc.FileName, true, folder);
    else file->Save();
    link->Refresh();
    RequestUpdate();
}

// Saves the modified documents one after the other and skips windows without a file object. The
// first save that does not return kSaveDone ends the loop, so the documents after it stay unsaved,
// while those before it are already written.
void TMainForm::SaveAll() {
    for (TDocumentWindowLink* link : Links())
        if (TDocumentFile* file = link->File(); file && link->LinkedDocument().Modified() && file->Save() != kSaveDone)
            break;
    RequestUpdate();
}

void TMainForm::RegisterDocumentCommands() {
    Manager->SetRoutine(140, [this] {
        // close() goes through the subwindow's close event, so the window may still refuse to go.
        if (QMdiSubWindow* window = MdiArea->currentSubWindow()) window->close();
    });
    Manager->SetRoutine(160, [this] {
        // The flag is up just while CloseAllDocuments runs, so code called from there can tell
        // closing them all from closing one. It must be cleared afterwards, or a later single
        // close would look the same.
        FormFlags |= kMainFormClosingAll;
        CloseAllDocuments();
        FormFlags &= ~kMainFormClosingAll;
    });
    Manager->SetRoutine(180, [this] { SaveActive(false); });
    Manager->SetRoutine(200, [this] { SaveActive(true); });
    Manager->SetRoutine(220, [this] { SaveAll(); });
    Manager->SetRoutine(360, [this] { close(); });
}

void TMainForm::RegisterEditCommands() {
    Manager->SetRoutine(3720, [this] {
        // The overwrite state belongs to the main window, so it holds for all documents at once.
        // InsertMode reports its opposite.
        Overwrite = !Overwrite;
        RequestUpdate();
    });
    // Builds a routine from a history method. The inner lambda copies both the window pointer and
    // the method pointer, so it stays valid after this local helper is gone. The active link is
    // looked up when the command runs, not when it is registered.
    const auto history = [this](void (TOperationManager::*step)()) {
        return [this, step] { RunEdit([step](TDocumentWindowLink& link) { (link.Editing().History().*step)(); }); };
    };
    Manager->SetRoutine(3840, history(&TOperationManager::Undo));
    Manager->SetRoutine(3860, history(&TOperationManager::Redo));
    Manager->SetRoutine(3880, history(&TOperationManager::UndoAll));
    Manager->SetRoutine(3900, history(&TOperationManager::RedoAll));
}

// The common path for commands that change the active document: find its window, run the edit,
// redraw, then update the command states. The edit runs before this returns, so callers may
// capture locals and argument pointers. With no active window the edit is not called at all.
void TMainForm::RunEdit(const std::function<void(TDocumentWindowLink&)>& edit) {
    TDocumentWindowLink* link = ActiveLink();
    if (!link) return;
    edit(*link);
    link->Refresh();
    RequestUpdate();
}

// Gives the index of the active document's style with this key, or a negative number when there is
// none. The answer depends on the active document, as the styles are its own.
std::int32_t TMainForm::StyleOfHotKey(std::uint32_t code) const {
    TDocumentWindowLink* link = ActiveLink();
    // A style's hot key is a single stroke, never a chord.
    if (!link || code > 0xFFFF) return -1;
    // Styles keep their keys in the shortcut form: modifier bits above the virtual key.
    const auto shortcut = static_cast<std::uint16_t>(((code >> 8) & 0xFF) | (code & kHotKeyShift ? kShortCutShift : 0) |
                                                     (code & kHotKeyCtrl ? kShortCutCtrl : 0) |
                                                     (code & kHotKeyAlt ? kShortCutAlt : 0));
    return link->LinkedDocument().Styles().IndexOfHotKey(shortcut);
}

// Returns false when the stroke belongs to no style, so the caller can go on treating it as
// another key. On true the style has been passed to the history as an ordinary edit.
bool TMainForm::ApplyStyleHotKey(std::uint32_t code) {
    const std::int32_t style = StyleOfHotKey(code);
    if (style < 0) return false;
    RunEdit([style](TDocumentWindowLink& window) {
        TDocument& target = window.LinkedDocument();
        TEditArgs args;
        const bool selected = !target.Selection.IsEmpty();
        // Styles go to whole paragraphs, so character positions are set to 0 and only paragraph
        // indexes count. A selection from paragraph 2 to 4 gives 2 and 4; with no selection both
        // ends are the caret's paragraph.
        args.From = {selected ? target.Selection.Start.ParIndex : target.Caret.ParIndex, 0};
        args.To = {selected ? target.Selection.End.ParIndex : target.Caret.ParIndex, 0};
        args.Value = style;
        args.Flags = 1;
        ExecuteEdit(window.Editing().History(), ecApplyStyle, args);
    });
    return true;
}

void TMainForm::RegisterViewCommands() {
    RegisterViewToggles();
    Manager->SetRoutine(6170, 6175, [this](std::int32_t id, const TCommandArgument&) {
        Manager->ExecuteWith(kZoomEntry, ZoomEntryForCommand(id));
    });
    Manager->SetRoutine(6195, 6196, [this](std::int32_t id, const TCommandArgument&) {
        // 6196 zooms in and 6195 zooms out, both by 10.
        Manager->ExecuteWith(kZoomStep, TZoomStep{id == 6196, 10});
    });
    Manager->SetRoutine(kZoomEntry, kZoomEntry, [this](std::int32_t, const TCommandArgument& argument) {
        const auto* entry = std::get_if<TZoomEntry>(&argument);
        if (!entry) return;
        RunEdit([entry](TDocumentWindowLink& link) {
            TDocument& doc = link.LinkedDocument();
            // An entry carries either a view kind or a fixed zoom. With a view kind other than
            // vkAsSet, its Zoom value is not used.
            if (entry->ViewKind != vkAsSet) {
                SetViewKind(doc, entry->ViewKind);
                return;
            }
            // The view kind goes back to vkAsSet before the zoom is set, so that the fixed zoom is
            // not left beside a kind chosen earlier. The zoom is held between kMinZoom and
            // kMaxZoom.
            doc.ViewKind = vkAsSet;
            SetZoom(doc, std::clamp(entry->Zoom, kMinZoom, kMaxZoom));
        });
    });
    Manager->SetRoutine(kZoomStep, kZoomStep, [this](std::int32_t, const TCommandArgument& argument) {
        const auto* step = std::get_if<TZoomStep>(&argument);
        if (!step) return;
        RunEdit([step](TDocumentWindowLink& link) {
            TDocument& doc = link.LinkedDocument();
            doc.ViewKind = vkAsSet;
            // The step counts from the document's present zoom: 100 with a step of 10 gives 110 or
            // 90. At either limit a further step leaves the zoom where it is.
            SetZoom(doc, std::clamp(doc.Zoom + (step->ZoomIn ? step->Step : -step->Step), kMinZoom, kMaxZoom));
        });
    });
    // 700 leaves every special mouse mode; 701..703 switch their mode on and off again.
    Manager->SetRoutine(700, 703, [this](std::int32_t id, const TCommandArgument&) { ToggleMouseMode(id - 700); });
    // Switches between modes 3 and 1 and never ends in 0: from 3 it asks for 1, and from any other
    // mode it asks for 3. As the mode asked for always differs from the present one,
    // ToggleMouseMode does not switch it off.
    Manager->SetRoutine(750, [this] { ToggleMouseMode(Mouse == 3 ? 1 : 3); });
}

void TMainForm::ToggleMouseMode(int mode) {
    // Asking for the mode already on switches it off, so from 0 two calls with 2 give 2 and then
    // 0. Mode 0 gives 0 from anywhere.
    Mouse = mode == 0 || Mouse == mode ? 0 : mode;
    RequestUpdate();
}

void TMainForm::RegisterWindowCommands() {
    Manager->SetRoutine(90000, [this] { MdiArea->cascadeSubWindows(); });
    Manager->SetRoutine(90020, [this] { Tile(Qt::Horizontal); });
    Manager->SetRoutine(90040, [this] { Tile(Qt::Vertical); });
    Manager->SetRoutine(90060, [this] { MinimizeAll(); });
    Manager->SetRoutine(90080, [this] { RestoreMinimized(); });
    Manager->SetRoutine(kFirstWindowItem, kLastWindowItem, [this](std::int32_t id, const TCommandArgument&) {
        // The list is read when the command runs, in order of creation, which is the default.
        // HasNumberedWindowItem reads it the same way, so item and window agree. An id past the
        // last window does nothing.
        const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
        const int index = id - kFirstWindowItem;
        if (index < windows.size()) MdiArea->setActiveSubWindow(windows[index]);
    });
    Manager->SetRoutine(90100, [this] { ChooseWindow(); });
    Manager->SetRoutine(90120, [this] {
        TEndpointInstanceDirectory others(Folder, InstanceEndpoint());
        // One instance in the tray is enough: another one only minimises.
        if (FindInstanceWindow(others, kFindInTray)) {
            showMinimized();
            return;
        }
        MinimizeToTray(false);
        PlaySoundEvent(kEventToTray);
    });
    Manager->SetRoutine(90140, [this] { RestoreFromTray(); });
    Manager->SetRoutine(90160, 90162, [this](std::int32_t id, const TCommandArgument&) {
        // The current subwindow may be null when no document is open.
        QMdiSubWindow* window = MdiArea->currentSubWindow();
        if (!window) return;
        if (id == 90160) window->showNormal();
        else if (id == 90161) window->showMinimized();
        else window->showMaximized();
    });
}

// The window list is read again after the dialog closes, and the chosen index is checked against
// that fresh list. The index must therefore mean the same order in WindowListEntries and in
// subWindowList.
void TMainForm::ChooseWindow() {
    TWindowListForm form(WindowListEntries(), this);
    if (form.exec() != QDialog::Accepted) return;
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    if (const int index = form.Chosen(); index >= 0 && index < windows.size()) MdiArea->setActiveSubWindow(windows[index]);
}

// Horizontal tiling puts the windows one above the other, full width; vertical tiling
// side by side, full height. The MDI area itself knows only a grid.
void TMainForm::Tile(Qt::Orientation orientation) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (!window->isMinimized()) windows.push_back(window);
    if (windows.empty()) return;
    const QRect area = MdiArea->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[static_cast<std::size_t>(i)];
        // A maximised window has to leave that state first, or the geometry set below would not
        // show as its tile.
        if (window->isMaximized()) window->showNormal();
        if (orientation == Qt::Horizontal) {
            // Each edge is worked out from the whole height, not by adding up a rounded tile
            // height, so no gap is left at the bottom. With a height of 100 and three windows the
            // tops are 0, 33 and 66, and the heights 33, 33 and 34.
            const int top = area.height() * i / count;
            window->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            const int left = area.width() * i / count;
            window->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
    }
}

// Notes the state of each window before minimising it, so RestoreMinimized can bring back
// maximised ones as such. Windows already minimised are skipped and so not noted here; a second
// run in a row adds nothing.
void TMainForm::MinimizeAll() {
    for (QMdiSubWindow* window : MdiArea->subWindowList()) {
        if (window->isMinimized()) continue;
        StatesBeforeMinimize[window] = window->windowState();
        MinimizedByCommand.emplace_back(window);
        window->showMinimized();
    }
}

void TMainForm::RestoreMinimized() {
    for (const QPointer<QMdiSubWindow>& window : MinimizedByCommand) {
        // The guarded pointer turns null when its window is destroyed, and a window the user has
        // already restored is left as it is. The same test makes a second entry for one window
        // harmless, since the first has restored it.
        if (!window || !window->isMinimized()) continue;
        const Qt::WindowStates state = StatesBeforeMinimize[window.data()];
        if (state & Qt::WindowMaximized) window->showMaximized();
        else window->showNormal();
    }
    // Both records go together, so the next MinimizeAll starts afresh and no state stays behind
    // under the address of a closed window.
    MinimizedByCommand.clear();
    StatesBeforeMinimize.clear();
}

void TMainForm::ShowAbout() { TAboutBox(this).exec(); }
