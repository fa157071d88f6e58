/*
 * Ties the document windows to the dispatcher and the main window. The constructor installs a
 * creation callback in the form factory, and that callback fills each new form with hooks for
 * saving, closing, inserting, options and menus. Later calls name a document, whose form is found
 * by searching the area's subwindows, so no separate list of windows has to be kept in step.
 * Setting the caption or activating a document also attaches its history and shows a window that
 * is still hidden.
 */
#include "app/document_form_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

#include "formats/document_file.h"
#include "model/model_options.h"
#include "platform/qt/qt_text.h"
#include "shell/command_manager.h"
#include "shell/doc_dispatcher.h"
#include "shell/main_form.h"
#include "shell/options_holder.h"
#include "shell/qt_menus.h"
#include "view/straight_edge.h"
#include "view/document_form.h"

TDocumentFormWindows::TDocumentFormWindows(QMdiArea& area, TDocDispatcher& dispatcher)
    : Area_(area), Dispatcher_(dispatcher), Factory_(area) {
    // Each hook asks for form.Document() when it runs, not when it is installed, so a form without
    // a document reports false or does nothing. The hooks hold the form by reference and are
    // stored in that same form.
    Factory_.OnCreated = [this](TDocumentForm& form) {
        form.SaveDocument = [this, &form] {
            TDocument* document = form.Document();
            return document != nullptr && Dispatcher_.EntryOf(*document).File->Save() == kSaveDone;
        };
        form.CloseDocument = [this, &form] {
            if (TDocument* document = form.Document()) Dispatcher_.CloseDocument(*document, true);
        };
        form.InsertFile = [this, &form](const std::string& name, bool picture) {
            TDocument* document = form.Document();
            if (document == nullptr) return false;
            return picture ? Dispatcher_.InsertPicture(*document, name)
                           : Dispatcher_.InsertFile(*document, name, Dispatcher_.DefaultFormat());
        };
        form.ResolveEditing = [this, &form] { AttachEditing(form); };
        // With model options of another type the cast gives null and the form keeps the options it
        // was made with.
        if (auto* holder = dynamic_cast<TOptionsHolder*>(&ModelOptions())) ApplyOptions(form, holder->Options);
        // window() is the top-level widget around the area; if that is no TMainForm, the hooks of
        // the main window stay unset.
        if (auto* main = dynamic_cast<TMainForm*>(Area_.window())) ConnectToMainWindow(form, *main);
    };
}

void TDocumentFormWindows::ApplyOptions() {
    auto* holder = dynamic_cast<TOptionsHolder*>(&ModelOptions());
    if (holder == nullptr) return;
    // Subwindows that hold some other kind of widget are passed over.
    for (QMdiSubWindow* window : Area_.subWindowList())
        if (auto* form = dynamic_cast<TDocumentForm*>(window->widget())) ApplyOptions(*form, holder->Options);
}

// The user's options as they stand when the window opens, and after every change.
void TDocumentFormWindows::ApplyOptions(TDocumentForm& form, const TOptions& options) {
    // A reference into the form: the assignments below change its options directly, and
    // ApplyOptions() follows once all of them are in place.
    TDocumentFormOptions& own = form.Options();
    own.AliveScroll = options.General.DocAliveScroll;
    own.DragAndDrop = options.Edit.DragDrop;
    own.SelWholeWords = options.Edit.SelWholeWords;
    own.WiseCutPaste = options.Edit.WiseCutPaste;
    own.FormatWithoutSelection = options.Edit.FmtWithoutSel;
    own.Controls.Ruler = options.View.Ruler;
    own.Controls.ScrollBars = options.View.ScrollBars;
    own.Controls.HideAll = options.View.HideAll;
    own.Measurements = options.General.Measurements;
    form.ApplyOptions();
}

// The mouse modes, the Insert/Overwrite state, the status bar and the popup menus are the main window's.
void TDocumentFormWindows::ConnectToMainWindow(TDocumentForm& form, TMainForm& main) {
    // The modes are asked of the main window on each call instead of being copied, so a change
    // there needs no message to the forms. The main window must therefore exist whenever one of
    // these hooks runs.
    form.HostMouseMode = [&main] { return static_cast<TMouseMode>(main.MouseMode()); };
    form.HostOverwrite = [&main] { return main.OverwriteMode(); };
    form.FormatClipboards = &main.FormatClipboardsOf();
    form.Clipboard = main.ClipboardSink();
    form.Evaluator = main.Calculator();
    // Unlike the save and close hooks, this one is tied to the document the form has now; a form
    // without one gets no copier.
    if (TDocument* document = form.Document()) form.CopyRange = main.RangeCopier(*document);
    form.RunCommand = [&main](int command) { main.Commands().Execute(command); };
    form.StatusText = [&main](const std::string& text) {
        // An empty text takes the current message away instead of showing a blank one.
        if (text.empty()) main.statusBar()->clearMessage();
        else main.statusBar()->showMessage(AnsiToQString(text));
    };
    form.ContextMenu = [&main](QPoint at, bool objectSelected) {
        // popup() returns at once, while the menu is still open, so nothing after it may count on
        // a choice having been made.
        main.GetPopupMenu("CLIPBOARDMENU", objectSelected ? "OBJECTMENU" : "TEXTFORMATMENU").Popup().popup(at);
    };
    form.Ruler().PopupMenu = [&main](QPoint at) { main.GetPopupMenu("RULERMENU").Popup().popup(at); };
}

// A window added once the area is on the screen starts hidden, and stays so while its
// document is read: shown, it would lay out paragraphs the reader has not finished.
// It appears once the dispatcher has the document (its caption or activation).
TDocumentView* TDocumentFormWindows::CreateView(TDocument& document) { return Factory_.CreateView(document); }

// Reached from both SetCaption and ActivateDocument, whichever comes first. The history is
// attached before the window appears, and a window already visible, or a form not yet linked, is
// left as it is.
void TDocumentFormWindows::ShowWhenOpen(TDocumentForm& form) const {
    AttachEditing(form);
    auto* window = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    if (window != nullptr && window->isHidden() && form.IsLinked()) window->show();
}

// Compares addresses, so it finds the form of this very document, not of an equal one; null when
// no subwindow shows it.
TDocumentForm* TDocumentFormWindows::FormOf(const TDocument& document) const {
    for (QMdiSubWindow* window : Area_.subWindowList())
        if (auto* form = dynamic_cast<TDocumentForm*>(window->widget()); form && form->Document() == &document)
            return form;
    return nullptr;
}

QMdiSubWindow* TDocumentFormWindows::WindowOf(const TDocument& document) const {
    TDocumentForm* form = FormOf(document);
    // The form is the widget inside the subwindow, so the subwindow is its parent; a form placed
    // in anything else gives null.
    return form == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// Searches the dispatcher's list first, so that EntryOf is asked only about a document already
// listed. For one not listed yet nothing happens, and a later call makes up for it.
void TDocumentFormWindows::AttachEditing(TDocumentForm& form) const {
    for (std::int32_t i = 0; i < Dispatcher_.DocCount(); ++i)
        if (&Dispatcher_.GetDocs(i) == form.Document()) {
            TDispatchedDocument& entry = Dispatcher_.EntryOf(*form.Document());
            // The form gets plain pointers; the dispatcher's entry keeps ownership of the history
            // and the file.
            form.AttachEditing(entry.Editing.get(), entry.File.get());
        }
}

TDocument* TDocumentFormWindows::ActiveDocument() const {
    // The current window stays current while another program has the focus.
    const QMdiSubWindow* active = Area_.currentSubWindow();
    const auto* form = active == nullptr ? nullptr : dynamic_cast<TDocumentForm*>(active->widget());
    return form == nullptr ? nullptr : form->Document();
}

void TDocumentFormWindows::ActivateDocument(TDocument& document) {
    QMdiSubWindow* window = WindowOf(document);
    if (window == nullptr) return;
    // FormOf cannot be null here, since WindowOf found the window through it. The window is shown
    // and restored before it is made active, and the focus then goes to the form inside it.
    ShowWhenOpen(*FormOf(document));
    if (window->isMinimized()) window->showNormal();
    Area_.setActiveSubWindow(window);
    window->widget()->setFocus();
}

bool TDocumentFormWindows::IsMaximized(const TDocument& document) const {
    const QMdiSubWindow* window = WindowOf(document);
    return window != nullptr && window->isMaximized();
}

void TDocumentFormWindows::Maximize(TDocument& document) {
    if (QMdiSubWindow* window = WindowOf(document)) window->showMaximized();
}

void TDocumentFormWindows::SetCaption(TDocument& document, const std::string& caption) {
    TDocumentForm* form = FormOf(document);
    if (form == nullptr) return;
    ShowWhenOpen(*form);
    // Qt replaces "[*]" with an asterisk while the window is marked as modified and with nothing
    // otherwise.
    form->setWindowTitle(AnsiToQString(caption) + "[*]");
}
