#include "app/document_form_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "formats/document_file.h"
#include "platform/qt/qt_text.h"
#include "shell/doc_dispatcher.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/qt_menus.h"
#include "view/straight_edge.h"
#include "view/document_form.h"

TDocumentFormWindows::TDocumentFormWindows(QMdiArea& area, TDocDispatcher& dispatcher)
    : Area_(area), Dispatcher_(dispatcher), Factory_(area) {
    Factory_.OnCreated = [this](TDocumentForm& form) {
        form.SaveDocument = [this, &form] {
            TDocument* document = form.Document();
            return document != nullptr && Dispatcher_.EntryOf(*document).File->Save() == kSaveDone;
        };
        form.CloseDocument = [this, &form] {
            if (TDocument* document = form.Document()) Dispatcher_.CloseDocument(*document, true);
        };
        auto* main = dynamic_cast<TMainForm*>(Area_.window());
        if (main == nullptr) return;
        form.RunCommand = [main](int command) { main->Commands().Execute(command); };
        form.Ruler().PopupMenu = [main](QPoint at) { main->GetPopupMenu("RULERMENU").Popup().popup(at); };
        if (const TOptions* options = main->UserOptions()) form.Options().Measurements = options->General.Measurements;
    };
}

TDocumentView* TDocumentFormWindows::CreateView(TDocument& document) { return Factory_.CreateView(document); }

TDocumentForm* TDocumentFormWindows::FormOf(const TDocument& document) const {
    for (QMdiSubWindow* window : Area_.subWindowList())
        if (auto* form = dynamic_cast<TDocumentForm*>(window->widget()); form && form->Document() == &document)
            return form;
    return nullptr;
}

QMdiSubWindow* TDocumentFormWindows::WindowOf(const TDocument& document) const {
    TDocumentForm* form = FormOf(document);
    return form == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

void TDocumentFormWindows::AttachEditing(TDocumentForm& form) const {
    for (std::int32_t i = 0; i < Dispatcher_.DocCount(); ++i)
        if (&Dispatcher_.GetDocs(i) == form.Document()) {
            TDispatchedDocument& entry = Dispatcher_.EntryOf(*form.Document());
            form.AttachEditing(entry.Editing.get(), entry.File.get());
        }
}

TDocument* TDocumentFormWindows::ActiveDocument() const {
    const QMdiSubWindow* active = Area_.activeSubWindow();
    const auto* form = active == nullptr ? nullptr : dynamic_cast<TDocumentForm*>(active->widget());
    return form == nullptr ? nullptr : form->Document();
}

void TDocumentFormWindows::ActivateDocument(TDocument& document) {
    QMdiSubWindow* window = WindowOf(document);
    if (window == nullptr) return;
    AttachEditing(*FormOf(document));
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
    AttachEditing(*form);
    form->setWindowTitle(AnsiToQString(caption) + "[*]");
}
