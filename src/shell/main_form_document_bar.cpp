// The document bar of the main window: a button for every document window, kept in step at idle.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include "model/document.h"
#include "shell/button_bar.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/qt_menus.h"
#include "shell/toolbar_button_images.h"

namespace {

// Appending to the Vavuve Vede: its picture stands for the store itself.
constexpr std::int32_t kBankGlyphCommand = 3440;

// Accepts a null window and gives null for it, which SyncDocumentBar relies on when no subwindow
// is current. Windows that hold something else, or a link not yet tied to a document, give null
// too.
TDocument* DocumentOf(QMdiSubWindow* window) {
    auto* link = window == nullptr ? nullptr : dynamic_cast<TDocumentWindowLink*>(window->widget());
    return link != nullptr && link->IsLinked() ? &link->LinkedDocument() : nullptr;
}

// Values without a case of their own, 2 among them, go to the bottom.
Qt::ToolBarArea AreaOfAlignment(int align) {
    switch (align) {
    case 1: return Qt::TopToolBarArea;
    case 3: return Qt::LeftToolBarArea;
    case 4: return Qt::RightToolBarArea;
    default: return Qt::BottomToolBarArea;
    }
}

}  // namespace

// Creates the bar hidden at the bottom; SyncDocumentBar later shows, moves and fills it. This must
// run first, since AlignDocumentBar and SyncDocumentBar use both pointers without a test.
void TMainForm::BuildDocumentBar() {
    DocumentBarHolder = new QToolBar(this);
    DocumentBarHolder->setObjectName("DOCUMENTBAR");
    DocumentBarHolder->setMovable(false);
    DocumentBarHolder->setFloatable(false);
    // With this policy the right click is not passed to the main window, whose own menu for
    // showing and hiding toolbars would otherwise come up. The bar's menus come through OnPopup.
    DocumentBarHolder->setContextMenuPolicy(Qt::PreventContextMenu);
    DocumentBar = new TButtonBar(DocumentBarHolder);
    DocumentBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    DocumentBarHolder->addWidget(DocumentBar);
    addToolBar(Qt::BottomToolBarArea, DocumentBarHolder);
    DocumentBarHolder->hide();
    DocumentBar->SetBankGlyph(ToolbarButtonIcon(kBankGlyphCommand, Commands().GetHint(kBankGlyphCommand, false)));
    DocumentBar->OnActivate = [this](TDocument& document) {
        for (QMdiSubWindow* window : MdiArea->subWindowList())
            if (DocumentOf(window) == &document) {
                // A minimised window is restored first, as activating it alone would leave it
                // minimised. The focus then goes to the document's widget, so typing can go on
                // there.
                if (window->isMinimized()) window->showNormal();
                MdiArea->setActiveSubWindow(window);
                if (window->widget() != nullptr) window->widget()->setFocus();
            }
        RequestUpdate();
    };
    DocumentBar->OnPopup = [this](TDocument* document, QPoint at) {
        // A click on a button has a document and gets the document menu along with the bar's own;
        // a click beside the buttons gets the bar's menu alone. Update comes before the popup, so
        // the items show the present state.
        TQtMenus& menus = document != nullptr ? GetPopupMenu("DOCUMENTMENU", "DOCUMENTBARMENU") : GetPopupMenu("DOCUMENTBARMENU");
        menus.Update();
        menus.Popup().popup(at);
    };
}

// Gives null while the bar is not yet built or stands on another side.
QToolBar* TMainForm::DocumentBarOnTop() const {
    return DocumentBarHolder != nullptr && toolBarArea(DocumentBarHolder) == Qt::TopToolBarArea ? DocumentBarHolder
                                                                                                : nullptr;
}

// At the top the bar goes on a row of its own below the toolbars.
void TMainForm::AlignDocumentBar(int align) {
    const Qt::ToolBarArea area = AreaOfAlignment(align);
    // Returns early when both the side and the direction already fit. The bar is synchronised
    // again and again, and without this test it would be taken out and put back each time.
    if (toolBarArea(DocumentBarHolder) == area && DocumentBar->IsVertical() == (align >= 3)) return;
    // Taking a toolbar out also hides it. SyncDocumentBar therefore aligns the bar first and sets
    // its visibility afterwards.
    removeToolBar(DocumentBarHolder);
    if (area == Qt::TopToolBarArea) addToolBarBreak(area);
    addToolBar(area, DocumentBarHolder);
    DocumentBar->SetVertical(align >= 3);
}

// Brings the buttons in line with the open documents: drop those whose document is gone, add or
// rename the others, then mark the active one. Present buttons are kept and not rebuilt.
void TMainForm::SyncDocumentBar() {
    const TViewFacts view = View();
    std::vector<TDocument*> documents;
    // Creation order is asked for by name, so new buttons come in the order the windows were
    // opened, whichever window is active.
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (TDocument* document = DocumentOf(window)) documents.push_back(document);
    // With no document there is nothing to switch to.
    const bool shown = view.DocBtnBar && !view.HideAll && !documents.empty();
    if (shown) AlignDocumentBar(view.DocBtnBarAlign);
    DocumentBarHolder->setVisible(shown);
    DocumentBar->ApplyFlat(view.FlatDocBtnBar);
    // Goes from the last button to the first, since deleting one moves those after it down by one.
    // The stored document pointer is just compared, never followed, so it may belong to a document
    // already closed.
    for (int i = DocumentBar->Count() - 1; i >= 0; --i)
        if (std::find(documents.begin(), documents.end(), DocumentBar->GetButtons(i).Document) == documents.end())
            DocumentBar->DeleteButton(i);
    for (TDocument* document : documents) {
        const int index = DocumentBar->IndexOfDocument(document);
        if (index < 0)
            DocumentBar->AddButton(DocumentBarTitle(document->FileName), document->FileName, document, document->FileName);
        else if (DocumentBar->GetButtons(index).FileName != document->FileName)
            DocumentBar->RenameButton(index, DocumentBarTitle(document->FileName), document->FileName, document->FileName);
    }
    const int active = DocumentBar->IndexOfDocument(DocumentOf(MdiArea->currentSubWindow()));
    // Set only on a change. With no current document window the index is that of a null document.
    if (active != DocumentBar->ActiveButtonIndex()) DocumentBar->SetActiveButtonIndex(active);
}
