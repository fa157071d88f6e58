// Safe copies of modified documents and the emergency path of a failed critical action.
#include <unistd.h>

#include <filesystem>

#include "foundation/paths.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/document_names.h"
#include "shell/dispatcher_host.h"
#include "shell/doc_dispatcher.h"

// A copy already held is written again under its own name; otherwise NewCopyName gives one. The
// document's handle, name and flags are set here only after SaveSafeCopy returns kSaveDone, so a
// false result leaves an earlier copy still registered.
bool TDocDispatcher::WriteSafeCopy(TDocument& document) {
    TDispatchedDocument& entry = EntryOf(document);
    if (!SafeCopies_.Ensure()) return false;
    const bool held = document.HasDocState(dsHoldsSafeCopy) && !document.SafeCopyFileName.empty();
    const std::string name = held ? document.SafeCopyFileName : SafeCopies_.NewCopyName();
    if (name.empty()) return false;
    if (entry.File->SaveSafeCopy(name) != kSaveDone) {
        // Only a newly named file is removed. A held name may still carry the earlier copy, which
        // the document goes on holding.
        if (!held) std::filesystem::remove(name);
        return false;
    }
    // The copy was replaced as a whole: the lock is taken again on the new file.
    if (document.SafeCopyHandle >= 0) ::close(document.SafeCopyHandle);
    document.SafeCopyHandle = HoldSafeCopy(name);
    document.SafeCopyFileName = name;
    document.DocState.Include(dsHoldsSafeCopy);
    document.DocState.Exclude(dsSafeCopyOutdated);
    entry.Editing->History().MarkSafeCopyWritten();
    if (TDocumentView* view = document.View()) view->MarkStatusForRefresh();
    return true;
}

// Nothing is written while HandleError is at work or a critical action is running. With three
// modified documents, one having a current copy and one failing to write, the result is 1 and
// kEventAutoSave is raised once.
std::int32_t TDocDispatcher::WriteSafeCopies() {
    if (Emergency_ || InCriticalAction()) return 0;
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < DocCount(); ++i) {
        TDocument& document = GetDocs(i);
        const bool outdated = !document.HasDocState(dsHoldsSafeCopy) || document.HasDocState(dsSafeCopyOutdated);
        if (!document.Modified() || !outdated || document.HasDocState(dsWritingSafeCopy)) continue;
        if (WriteSafeCopy(document)) ++written;
    }
    if (written > 0) Host_.RaiseEvent(kEventAutoSave);
    return written;
}

bool TDocDispatcher::FindSafeCopies() {
    FoundSafeCopies_ = SafeCopies_.FindLeftovers();
    return !FoundSafeCopies_.empty();
}

void TDocDispatcher::OfferSafeCopies() {
    // Taking the list out of the member makes this a single offer: a second call finds it empty
    // and returns before the event.
    std::vector<std::string> found = std::move(FoundSafeCopies_);
    FoundSafeCopies_.clear();
    if (found.empty()) return;
    Host_.RaiseEvent(kEventAutoSavedDocsFound);
    const int answer = ShowMessageBox(FmtStr(kStrSafeCopiesFound, static_cast<std::int32_t>(found.size())),
                                      TMessageKind::Confirmation, Buttons({TMsgButton::Yes, TMsgButton::No}));
    // Only a No deletes them: a box broken off (the program ending meanwhile) leaves them for the next start.
    if (answer == kMrNo) {
        for (const std::string& copy : found) std::filesystem::remove(copy);
        return;
    }
    if (answer != kMrYes) return;
    for (const std::string& copy : found) {
        // Copies beyond the limit are not opened, and their files stay on disk.
        if (!CanOpenMore()) break;
        OpenDocument(copy, kCatalogRtf, kOpenSafeCopy);
    }
    Host_.RaiseEvent(kEventAutoSavedDocsRestored);
}

void TDocDispatcher::KeepSafeCopies() {
    for (const auto& entry : Docs_) ReleaseSafeCopy(*entry->Doc);
}

// The file and SafeCopyFileName stay; only the handle and the flag go. Without the flag
// DropSafeCopy leaves the file alone, and a later WriteSafeCopy takes a new name.
void TDocDispatcher::ReleaseSafeCopy(TDocument& document) {
    if (document.SafeCopyHandle >= 0) ::close(document.SafeCopyHandle);
    document.SafeCopyHandle = -1;
    document.DocState.Exclude(dsHoldsSafeCopy);
}

void TDocDispatcher::DropSafeCopy(TDocument& document) {
    if (!document.HasDocState(dsHoldsSafeCopy)) return;
    // The name is copied first because the member is cleared before the file is removed.
    const std::string name = document.SafeCopyFileName;
    ReleaseSafeCopy(document);
    document.DocState.Exclude(dsSafeCopyOutdated);
    document.SafeCopyFileName.clear();
    std::error_code ignored;  // a copy already gone needs no deleting
    std::filesystem::remove(name, ignored);
}

void TDocDispatcher::HandleError(const std::string& message) {
    TDocument* document = CriticalDocument();
    if (document == nullptr) {
        ShowError(FmtStr(kStrExceptionReport, message));
        return;
    }
    // Set before the first message box, so that a WriteSafeCopies call from the timer returns 0
    // while a box is open.
    Emergency_ = true;
    Host_.MinimizeMainWindow();
    ShowError(FmtStr(kStrSensitiveOperationFailed, message, document->FileName));
    if (document->Modified() && !document->HasDocState(dsClippyBank)) EmergencySave(EntryOf(*document));
    // What the safe copy holds outlives the document; the next start offers it.
    ReleaseSafeCopy(*document);
    // An exception from closing must not skip the lines below, or Emergency_ would stay set and
    // WriteSafeCopies would go on returning 0.
    try {
        CloseDocument(*document, false);
    } catch (const std::exception&) {
    }
    CriticalActionDepth_ = 0;
    CriticalDoc_ = nullptr;
    Emergency_ = false;
    Host_.RestoreMainWindow();
}

// The safe copy comes first, so that the work survives a cancelled dialog.
void TDocDispatcher::EmergencySave(TDispatchedDocument& entry) {
    TDocument& document = *entry.Doc;
    try {
        WriteSafeCopy(document);
    } catch (const std::exception&) {
    }
    const int answer = ShowMessageBox(FmtStr(kStrOfferEmergencySave, document.FileName), TMessageKind::Error,
                                      Buttons({TMsgButton::Yes, TMsgButton::No}));
    if (answer != kMrYes) return;
    // For /work/Plan.rtf the extension is .rtf and the base /work/Plan. The string resource is
    // filled with the base and the extension is put back at the end, so the new name keeps it.
    const std::string extension = ExtractFileExt(document.FileName);
    const std::string base = document.FileName.substr(0, document.FileName.size() - extension.size());
    try {
        entry.File->SaveAs(FmtStr(kStrEmergencySavingName, base) + extension, true, "");
    } catch (const std::exception&) {
    }
}
