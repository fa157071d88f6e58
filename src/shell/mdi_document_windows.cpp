/*
 * Keeps a map from documents to the MDI child windows made for them and carries out activation,
 * maximising and captions through it. CreateView fills the map; the other operations go through
 * WindowOf, which also asks the dispatcher whether the document is still open. Where there is no
 * window, they do nothing or answer null or false.
 */
#include "shell/mdi_document_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "shell/doc_dispatcher.h"

TMdiDocumentWindows::TMdiDocumentWindows(QMdiArea& area, const TDocDispatcher& dispatcher,
                                         std::unique_ptr<TDocumentViewFactory> views)
    : Area_(area), Dispatcher_(dispatcher), Views_(std::move(views)) {}

TMdiDocumentWindows::~TMdiDocumentWindows() = default;

TDocumentView* TMdiDocumentWindows::CreateView(TDocument& document) {
    // The factory returns the view but not its window, so the window is found by comparing the
    // area's list before and after the call.
    const QList<QMdiSubWindow*> before = Area_.subWindowList();
    TDocumentView* view = Views_->CreateView(document);
    // An entry left by an earlier document at the same address goes first; if the new view adds no
    // window, the old one would otherwise pass for this document's.
    Windows_.erase(&document);
    for (QMdiSubWindow* window : Area_.subWindowList())
        if (!before.contains(window)) Windows_[&document] = window;
    return view;
}

// A document's address may be taken by a later one, so only documents still open count.
bool TMdiDocumentWindows::IsOpen(const TDocument& document) const {
    for (std::int32_t i = 0; i < Dispatcher_.DocCount(); ++i)
        if (&Dispatcher_.GetDocs(i) == &document) return true;
    return false;
}

QMdiSubWindow* TMdiDocumentWindows::WindowOf(const TDocument& document) const {
    auto found = Windows_.find(&document);
    // The QPointer turns null by itself when Qt destroys the window, so an entry that outlives its
    // window gives null and not a dangling pointer.
    return found != Windows_.end() && IsOpen(document) ? found->second.data() : nullptr;
}

TDocument* TMdiDocumentWindows::ActiveDocument() const {
    const QMdiSubWindow* active = Area_.activeSubWindow();
    if (active == nullptr) return nullptr;
    // The map leads from document to window only, so the open documents are tried in turn. An
    // active child that belongs to none of them gives null.
    for (std::int32_t i = 0; i < Dispatcher_.DocCount(); ++i)
        if (WindowOf(Dispatcher_.GetDocs(i)) == active) return &Dispatcher_.GetDocs(i);
    return nullptr;
}

void TMdiDocumentWindows::ActivateDocument(TDocument& document) {
    QMdiSubWindow* window = WindowOf(document);
    if (window == nullptr) return;
    // A minimised child is restored first, so that its content can be seen once it is active.
    if (window->isMinimized()) window->showNormal();
    Area_.setActiveSubWindow(window);
}

bool TMdiDocumentWindows::IsMaximized(const TDocument& document) const {
    const QMdiSubWindow* window = WindowOf(document);
    return window != nullptr && window->isMaximized();
}

void TMdiDocumentWindows::Maximize(TDocument& document) {
    if (QMdiSubWindow* window = WindowOf(document)) window->showMaximized();
}

void TMdiDocumentWindows::SetCaption(TDocument& document, const std::string& caption) {
    if (QMdiSubWindow* window = WindowOf(document)) window->setWindowTitle(AnsiToQString(caption));
}
