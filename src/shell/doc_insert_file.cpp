// Files and pictures put into an open document, with the histories the
// Insert File and Insert Picture dialogs offer again.
#include "formats/file_insertion.h"
#include "formats/picture_insertion.h"
#include "shell/dispatcher_host.h"
#include "shell/doc_dispatcher.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"

bool TDocDispatcher::InsertFile(TDocument& document, const std::string& name, int format) {
    const TEditOptions& edit = Options_.Options.Edit;
    // The file is read with the dispatcher's own dialogs and templates, as an opened document is.
    const TFileInsertion how{Catalog_, *this, edit.ReplaceSel, edit.WiseCutPaste};
    if (!InsertDocumentFile(EntryOf(document).Editing->History(), name, format, how)) return false;
    Lists_.InsertDocFiles.Add(name, Options_.Options.General.DocsToKeep);
    Host_.DocumentsChanged();
    return true;
}

bool TDocDispatcher::InsertPicture(TDocument& document, const std::string& name) {
    if (!::InsertPictureFile(EntryOf(document).Editing->History(), name, Options_.Options.Edit.ReplaceSel)) return false;
    Lists_.InsertPictureFiles.Add(name, Options_.Options.General.DocsToKeep);
    Host_.DocumentsChanged();
    return true;
}
