// What the documents' open and save driver asks of the program, answered by the dispatcher.
#include "shell/dispatcher_host.h"
#include "shell/doc_dispatcher.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"

// The options are built anew from Options_ at each call and kept in a member so that a reference
// can be returned. A reference from an earlier call therefore shows the values of the latest one.
const TOpenSaveOptions& TDocDispatcher::Options() const {
    OpenSaveOptions_ = Options_.OpenSaveOptions();
    return OpenSaveOptions_;
}

bool TDocDispatcher::ConfirmFormat(const TConfirmFormatInfo& info, int& format) {
    return Dialogs_.ConfirmFormat(info, format);
}

bool TDocDispatcher::AskSaveName(TSaveDialogRequest& request) { return Dialogs_.AskSaveName(request); }

bool TDocDispatcher::EditProperties(TDocument& document) { return Dialogs_.EditProperties(document); }

// The document itself is told apart by its address, so saving it again under its own name does not
// count as a clash.
bool TDocDispatcher::IsOpenElsewhere(const std::string& realPath, const TDocument& self) const {
    for (const auto& entry : Docs_)
        if (entry->Doc.get() != &self && SameDocumentName(entry->Doc->FileName, realPath)) return true;
    return false;
}

// The entry is found by the document's address. ClearUndo runs before MarkSaved, so the mark is
// set on the history that remains. DropSafeCopy does nothing for a document that holds no copy.
void TDocDispatcher::DocumentSaved(TDocument& document, bool clearUndo) {
    for (const auto& entry : Docs_) {
        if (entry->Doc.get() != &document) continue;
        TOperationManager& history = entry->Editing->History();
        if (clearUndo) history.ClearUndo();
        history.MarkSaved();
    }
    DropSafeCopy(document);
    AddToRecent(document.FileName);
}

void TDocDispatcher::AddSaveFolder(const std::string& folder) {
    Lists_.SaveDocAsFolders.Add(folder, Options_.Options.General.DocsToKeep);
}

void TDocDispatcher::StatusText(const std::string& text) { Host_.ShowStatusText(text, 0); }
void TDocDispatcher::StartProgress(std::int64_t range) { Dialogs_.StartProgress(range); }
void TDocDispatcher::Progress(std::int64_t position) { Dialogs_.Progress(position); }
// The operation the status text told of is over.
void TDocDispatcher::StopProgress() {
    Dialogs_.StopProgress();
    Host_.EndStatusText();
}
