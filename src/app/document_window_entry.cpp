/*
 * Opens files as documents in their own windows and owns all that belongs to each one. The
 * factory's callback notes the form made while a document is constructed, which is how
 * OpenDocumentFile gets hold of it. Only a document that was read successfully gets its history
 * and hooks and joins the list; closing removes it from there, which frees it.
 */
#include "app/document_window_entry.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "editing/document_editing.h"
#include "formats/document_file.h"
#include "formats/open_save_shell.h"
#include "layout/caret.h"
#include "model/document.h"
#include "shell/ansi_text.h"
#include "view/document_form.h"

TDocumentWindowEntry::TDocumentWindowEntry(QMdiArea& area) : Views_(area) {
    Views_.OnCreated = [this](TDocumentForm& form) { LastForm_ = &form; };
}

TDocumentWindowEntry::~TDocumentWindowEntry() {
    // Newest first, as closing the windows one by one would.
    while (!Documents_.empty()) Documents_.pop_back();
}

bool TDocumentWindowEntry::OpenDocumentFile(const std::string& fileName) {
    auto open = std::make_unique<TOpenDocument>();
    // Cleared first, so that a form left from an earlier call cannot be taken for this document's.
    LastForm_ = nullptr;
    open->Document = std::make_unique<TDocument>(TDocumentMode::Windowed, &Views_);
    TDocumentForm* form = LastForm_;
    open->Shell = std::make_unique<THeadlessOpenSaveShell>();
    open->File = std::make_unique<TDocumentFile>(*open->Document, Formats_.Catalog(), *open->Shell);
    TDocOpeningOptions options;
    options.FileName = fileName;
    options.Format = Formats_.Catalog().FormatCount();  // detect
    // Returning here destroys `open`, and with it the half-built document.
    if (form == nullptr || !open->File->Open(options)) return false;
    open->Editing = std::make_unique<TDocumentEditing>(*open->Document);
    // These pointers stay valid after the move below and when the list grows, because only the
    // owning pointers move, not the objects.
    TDocument* document = open->Document.get();
    TDocumentFile* file = open->File.get();
    form->AttachEditing(open->Editing.get());
    form->SaveDocument = [file] { return file->Save() == kSaveDone; };
    form->CloseDocument = [this, document] { Close(document); };
    form->setWindowTitle(QString::fromStdString(AnsiToUtf8(fileName)) + "[*]");
    Documents_.push_back(std::move(open));
    if (auto* window = qobject_cast<QMdiSubWindow*>(form->parentWidget())) window->show();
    SetCaretAt(*document, 0, 0, scoCollapse, kNeverPreviousLine);
    form->setFocus();
    return true;
}

// A document that is not in the list is ignored.
void TDocumentWindowEntry::Close(const TDocument* document) {
    const auto it = std::find_if(Documents_.begin(), Documents_.end(),
                                 [document](const auto& open) { return open->Document.get() == document; });
    if (it != Documents_.end()) Documents_.erase(it);
}
