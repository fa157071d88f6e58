/*
 * Opens files and makes untitled documents in simple MDI windows, and answers the questions that
 * come up while a document is opened or saved. Both ways of getting a document end in Show, which
 * puts the window into the main form's area and activates it. By then the document is loaded or
 * paginated and has its caret. The shell keeps no window list of its own: it walks the main form's
 * links to find the windows a save concerns.
 */
#include "shell/simple_window_open_entry.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

#include "editing/document_editing.h"
#include "formats/document_file.h"
#include "foundation/string_table.h"
#include "layout/caret.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "shell/main_form.h"
#include "shell/qt_menus.h"
#include "shell/simple_document_window.h"

namespace {
constexpr int kStrUntitled = 51001;

// Ownership of the window passes to the subwindow that addSubWindow creates, so callers must have
// let go of it. The menu callback keeps a reference to the form, which therefore has to outlive
// the window.
void Show(TMainForm& form, TSimpleDocumentWindow* window) {
    window->ContextMenu = [&form] { return &form.GetPopupMenu("CLIPBOARDMENU", "TEXTFORMATMENU").Popup(); };
    QMdiSubWindow* sub = form.Area().addSubWindow(window);
    window->Refresh();
    sub->resize(form.Area().viewport()->size() * 9 / 10);
    sub->show();
    form.Area().setActiveSubWindow(sub);
    window->setFocus();
    form.RequestUpdate();
}
}  // namespace

bool TSimpleWindowsOpenSaveShell::ConfirmFormat(const TConfirmFormatInfo& info, int& format) {
    return Dialogs_.ConfirmFormat(&Form_, info, format);
}

bool TSimpleWindowsOpenSaveShell::AskSaveName(TSaveDialogRequest& request) { return Dialogs_.AskSaveName(&Form_, request); }

bool TSimpleWindowsOpenSaveShell::IsOpenElsewhere(const std::string& realPath, const TDocument& self) const {
    // Documents are told apart by address, so saving a document under its own name is no conflict.
    // The names are compared exactly, character by character.
    for (TDocumentWindowLink* link : Form_.Links())
        if (&link->LinkedDocument() != &self && link->LinkedDocument().FileName == realPath) return true;
    return false;
}

void TSimpleWindowsOpenSaveShell::DocumentSaved(TDocument& document, bool clearUndo) {
    for (TDocumentWindowLink* link : Form_.Links()) {
        if (&link->LinkedDocument() != &document) continue;
        TOperationManager& history = link->Editing().History();
        if (clearUndo) history.ClearUndo();
        // Marked after any clearing, so that the mark belongs to the history as it is left.
        history.MarkSaved();
        link->Refresh();
    }
    Form_.RequestUpdate();
}

void TSimpleWindowsOpenSaveShell::StatusText(const std::string& text) {
    Form_.SetStatusMode(kStatusText);
    Form_.SetSimpleText(text);
    Form_.ShowStatusMessage();
}

void TSimpleWindowsOpenSaveShell::StartProgress(std::int64_t range) { Form_.StartProgress(range, Form_.StatusModel().SimpleText()); }

void TSimpleWindowsOpenSaveShell::Progress(std::int64_t position) { Form_.StepProgress(position); }

void TSimpleWindowsOpenSaveShell::StopProgress() { Form_.EndProgress(true); }

// Shell_ keeps a reference to Dialogs_, so Dialogs_ must stay declared ahead of it to outlive it.
TSimpleWindowOpenEntry::TSimpleWindowOpenEntry(TMainForm& form, const TCodingManager& codings)
    : Form_(form), Catalog_(codings), Dialogs_(codings), Shell_(form, Dialogs_) {}

bool TSimpleWindowOpenEntry::OpenDocumentFile(const std::string& fileName) {
    return OpenDocumentFileAs(fileName, Catalog_.FormatCount());
}

bool TSimpleWindowOpenEntry::OpenDocumentFileAs(const std::string& fileName, int format) {
    if (!Form_.CanOpenDocuments()) return false;
    auto window = std::make_unique<TSimpleDocumentWindow>(std::make_unique<TDocument>(TDocumentMode::Hidden), Catalog_, Shell_);
    TDocOpeningOptions options;
    options.FileName = fileName;
    // Out-of-range formats fold into one value just past the last index. With 5 formats, 0 to 4
    // pass unchanged, while -1 and 9 both become 5.
    options.Format = format < 0 || format >= Catalog_.FormatCount() ? Catalog_.FormatCount() : format;
    // On failure the unique_ptr destroys the window with its document, before the main form has
    // been given either.
    if (!window->File()->Open(options)) return false;
    SetCaretAt(window->LinkedDocument(), 0, 0, 0, kNeverPreviousLine);
    Show(Form_, window.release());
    return true;
}

bool TSimpleWindowOpenEntry::NewDocument(int format) {
    if (!Form_.CanOpenDocuments() || format < 0 || format >= Catalog_.FormatCount()) return false;
    auto document = std::make_unique<TDocument>(TDocumentMode::Hidden);
    document->Format = format;
    // The count rises after the checks above, so a refused request uses up no number; the first
    // document gets 1.
    document->FileName = FmtStr(kStrUntitled, ++UntitledCount_) + "." + Catalog_.DefaultExtension(format);
    document->DocState.Include(dsUntitled);
    PaginateAll(*document);
    SetCaretAt(*document, 0, 0, 0, kNeverPreviousLine);
    Show(Form_, new TSimpleDocumentWindow(std::move(document), Catalog_, Shell_));
    return true;
}
