/*
 * Keeps the open documents in one list, Docs_, and takes them through opening, creation from a
 * template, activation and closing. A new entry is built by MakeDocument, filled through its File
 * member and only then handed to AppendDocument, so a failed read leaves the list as it was.
 * Closing takes the entry off the list before destroying it. The options carry view settings from
 * the last document closed to the next one made, and the host is told when the documents or the
 * recent list change.
 */
#include "shell/doc_dispatcher.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "foundation/errors.h"
#include "foundation/path_display.h"
#include "foundation/picture_extensions.h"
#include "foundation/paths.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_folders.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "model/document_names.h"
#include "shell/dispatcher_host.h"
#include "shell/options_holder.h"
#include "shell/recent_files.h"

namespace {
// Widths are in the units of ApproximateWidth, 7 to a byte: 300 is room for about 42 bytes of
// name, 350 for about 50.
constexpr int kCaptionWidth = 300;
constexpr int kMessageNameWidth = 350;
constexpr int kOpenedMessageSeconds = 5;
constexpr int kNumberedWindowItems = 9;

// Resolves against the current folder by text alone: links are not followed and the file need not
// exist. In /home/a, "b/../c.rtf" gives "/home/a/c.rtf". On an error the name comes back
// unchanged.
std::string FullName(const std::string& name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? name : path.lexically_normal().string();
}

int ApproximateWidth(const std::string& text) { return 7 * static_cast<int>(text.size()); }

bool IsPictureFileName(const std::string& name) {
    std::string extension = ExtractExtension(name);
    if (extension.empty()) return false;
    // Drops the dot, then lowers the case, so ".PNG" is looked up as "png".
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return IsPictureExtension(extension);
}
}  // namespace

TDocDispatcher::TDocDispatcher(TDispatcherSetup setup)
    : Options_(setup.Options),
      Lists_(setup.Lists),
      Catalog_(setup.Catalog),
      Dialogs_(setup.Dialogs),
      Views_(setup.Views),
      Host_(setup.Host),
      SafeCopies_(std::move(setup.SafeCopies)),
      TemplatesFolder_(setup.TemplatesFolder.empty() ? DefaultTemplatesFolder() : std::move(setup.TemplatesFolder)) {
    // An empty setting has already been replaced by the default folder, so back() has a character
    // to read.
    if (TemplatesFolder_.back() != '/') TemplatesFolder_ += '/';
}

// Closes from the last document to the first. The host and the options are still used here, so
// both must outlive the dispatcher.
TDocDispatcher::~TDocDispatcher() {
    while (!Docs_.empty()) {
        const std::size_t count = Docs_.size();
        try {
            CloseDocument(*Docs_.back()->Doc, false);
        } catch (const std::exception&) {
        }
        // CloseDocument can throw before it has taken the entry off the list. The count is then
        // unchanged, and dropping the entry here keeps the loop from running forever.
        if (Docs_.size() == count) Docs_.pop_back();
    }
    Templates_.clear();
    for (const std::string& folder : MailCopies_) std::filesystem::remove_all(folder);
}

TDocument& TDocDispatcher::GetDocs(std::int32_t i) const {
    // Checked while still signed: a negative index cast first would turn into a huge one.
    CheckIndex(i, DocCount(), "Document", "TDocDispatcher", "GetDocs");
    return *Docs_[static_cast<std::size_t>(i)]->Doc;
}

// Compares addresses, not names. A document that is still being opened, or a template read for
// copying, is not in the list and throws.
TDispatchedDocument& TDocDispatcher::EntryOf(const TDocument& document) const {
    for (const auto& entry : Docs_)
        if (entry->Doc.get() == &document) return *entry;
    throw EGeneralError("Invalid document - TDocDispatcher.EntryOf");
}

// Shows the warning itself, so callers just give up on false.
bool TDocDispatcher::CanOpenMore() const {
    if (DocCount() < kMaxDocuments) return true;
    ShowWarning(GetStr(kStrTooManyDocuments));
    return false;
}

// Searches from the newest document back. Without expand the name is compared as given, so a
// relative name is not completed first.
TDocument* TDocDispatcher::FindOpenDocument(const std::string& name, bool expand) const {
    const std::string wanted = expand ? FullName(name) : name;
    for (auto entry = Docs_.rbegin(); entry != Docs_.rend(); ++entry)
        if (SameDocumentName((*entry)->Doc->FileName, wanted)) return (*entry)->Doc.get();
    return nullptr;
}

// One past the last format index, which no real format uses.
int TDocDispatcher::DefaultFormat() const { return Catalog_.FormatCount(); }

// The entry belongs to the caller and is not in Docs_ yet; dropping it is all the cleanup a
// failure needs.
std::unique_ptr<TDispatchedDocument> TDocDispatcher::MakeDocument(TDocumentMode mode) {
    auto entry = std::make_unique<TDispatchedDocument>();
    // Only a windowed document is handed the view factory; any other mode gets null.
    entry->Doc = std::make_unique<TDocument>(mode, mode == TDocumentMode::Windowed ? Views_ : nullptr);
    // A window that fails to open its document goes at once.
    entry->Doc->DocState.Include(dsFreeWindow);
    // The shell base is private, so the conversion has to happen inside this class; make_unique
    // could not do it.
    TOpenSaveShell& shell = *this;
    entry->File = std::make_unique<TDocumentFile>(*entry->Doc, Catalog_, shell);
    entry->Editing = std::make_unique<TDocumentEditing>(*entry->Doc);
    // The history holds its own copy of the option, which ApplyEditOptions refreshes in documents
    // already open.
    entry->Editing->History().GroupUndo = Options_.Options.Edit.GroupUndo;
    return entry;
}

void TDocDispatcher::ApplyEditOptions() {
    for (const auto& entry : Docs_) entry->Editing->History().GroupUndo = Options_.Options.Edit.GroupUndo;
}

// True when the new document should open maximised.
bool TDocDispatcher::InheritViewSettings(TDocument& document) {
    TNewDocOptions& params = Options_.Options.NewDocs;
    // An active document passes on its special-symbols setting, which is stored as well for a time
    // when none is active. Only without an active document does the stored Maximize count.
    if (TDocument* active = Host_.ActiveDocument()) {
        params.SpecSymbols = active->HasDocState(dsShowSpecialSymbols);
        if (params.SpecSymbols) document.DocState.Include(dsShowSpecialSymbols);
        return false;
    }
    if (params.SpecSymbols) document.DocState.Include(dsShowSpecialSymbols);
    return params.Maximize;
}

void TDocDispatcher::AppendDocument(std::unique_ptr<TDispatchedDocument> entry, bool maximize) {
    // Taken before the move below empties entry; the document itself stays at the same address.
    TDocument& document = *entry->Doc;
    // The caret starts at the beginning and takes the format there, which typing then uses.
    SetCaretAt(document, 0, 0, 0, kNeverPreviousLine);
    // Takes back the flag MakeDocument set, now that the document has been read.
    document.DocState.Exclude(dsFreeWindow);
    // Listed before the host is called, so a host that looks the document up finds it.
    Docs_.push_back(std::move(entry));
    if (maximize) Host_.Maximize(document);
    Host_.DocumentsChanged();
}

int TDocDispatcher::OpenDocument(const std::string& name, int format, unsigned flags) {
    // An open document is brought forward and reported, yet the result is kOpenFailed because
    // nothing new was opened. Here kOpenNotToRecent does not keep the name off the recent list;
    // only kOpenNeverRecent does.
    if (TDocument* open = FindOpenDocument(name, true)) {
        if ((flags & kOpenNeverRecent) == 0) AddToRecent(name);
        ActivateDocument(*open);
        ShowInformation(FmtStr(kStrDocumentAlreadyOpen,
                               ShortenPathForDisplay(name, ApproximateWidth, kMessageNameWidth,
                                                     Options_.Options.General.FullPaths)));
        return kOpenFailed;
    }
    // Safe copies pass the document limit, so a restore is not cut short by it.
    if ((flags & kOpenSafeCopy) == 0 && !CanOpenMore()) return kOpenFailed;
    std::unique_ptr<TDispatchedDocument> entry = MakeDocument(TDocumentMode::Windowed);
    TDocument& document = *entry->Doc;
    if ((flags & kOpenSafeCopy) != 0) document.DocState.Include(dsRestored);
    const bool maximize = InheritViewSettings(document);

    document.DocState.Include(dsOpening);
    const auto started = std::chrono::steady_clock::now();
    TDocOpeningOptions options;
    options.FileName = FullName(name);
    options.Format = format;
    // Only a default template missing from the disk goes to ReadTemplateResource; a template file
    // that exists is read like any other file.
    const bool read = std::filesystem::exists(options.FileName) || !IsDefaultTemplatePath(options.FileName)
                          ? entry->File->Open(options)
                          : ReadTemplateResource(*entry, options.FileName);
    if (!read) return kOpenFailed;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();

    // Any one of the three flags keeps the name off the list, and a failed read never gets this
    // far.
    if ((flags & (kOpenNotToRecent | kOpenSafeCopy | kOpenNeverRecent)) == 0) AddToRecent(options.FileName);
    if ((flags & kOpenSafeCopy) != 0) {
        TOperationManager& history = entry->Editing->History();
        history.MarkRestoredFromSafeCopy();
    }
    AppendDocument(std::move(entry), maximize);
    // Must run after the append, as it needs two documents, and before the count goes up. With a
    // start-up document the count is 1 at the first open and 2 afterwards, so the replacement is
    // not tried again.
    ReplaceStartUpDocument();
    ++CreatedCount_;
    ReportOpened(document.FileName, options.CharCount, elapsed);
    document.DocState.Exclude(dsOpening);
    return kOpenDone;
}

// The empty document a start made gives way to the first file opened, unless it was typed in.
void TDocDispatcher::ReplaceStartUpDocument() {
    // CreatedCount_ counts documents ever made, not those open now, and closing does not lower it.
    if (CreatedCount_ != 1 || !Options_.Options.General.NewDocAtStartUp || Docs_.size() < 2) return;
    TDispatchedDocument& first = *Docs_.front();
    // An operation in the history is enough to keep the document, even if it no longer counts as
    // modified.
    if (!first.Doc->HasDocState(dsUntitled) || first.Editing->History().OperationCount() != 0 ||
        first.Doc->Modified())
        return;
    // While this is set, CloseDocument leaves the status text alone. A failed close is swallowed,
    // because the new file is already open.
    ReplacingStartUp_ = true;
    try {
        CloseDocument(*first.Doc, false);
    } catch (const std::exception&) {
    }
    ReplacingStartUp_ = false;
}

void TDocDispatcher::ReportOpened(const std::string& name, std::int32_t chars, std::int64_t milliseconds) {
    // The time is passed as seconds and the rest: 2345 ms gives 2 and 345.
    Host_.ShowStatusText(FmtStr(kStrDocumentOpened, ExtractFileName(name), chars,
                                static_cast<std::int32_t>(milliseconds / 1000),
                                static_cast<std::int32_t>(milliseconds % 1000)),
                         kOpenedMessageSeconds);
}

// False comes only from the document limit. A failed read, or a picture that could not be
// inserted, still gives true.
bool TDocDispatcher::OpenFile(const std::string& name) {
    if (!CanOpenMore()) return false;
    if (InsertPictureFile && IsPictureFileName(name)) return OpenPictureFile(name);
    if (OpenDocument(name, DefaultFormat(), kOpenNotToRecent) == kOpenDone) Host_.RaiseEvent(kEventOpenDoc);
    return true;
}

bool TDocDispatcher::OpenPictureFile(const std::string& name) {
    const bool templates = Options_.Options.General.AlwaysShowTemplWnd;
    // Switched off only while the document is made; the user's value is back before the result is
    // looked at.
    Options_.Options.General.AlwaysShowTemplWnd = false;
    const bool created = NewDocument("", 0, 0);
    Options_.Options.General.AlwaysShowTemplWnd = templates;
    if (!created) return true;
    // NewDocument appends at the end, so the last entry is the one just made. If the picture
    // cannot be inserted, that document stays open.
    TDispatchedDocument& entry = *Docs_.back();
    if (!InsertPictureFile(entry, name)) return true;
    // The picture becomes the starting content: it cannot be undone and does not count as a
    // change.
    entry.Editing->History().ClearUndo();
    entry.Doc->SetModified(false);
    // Takes the document's folder and extension and the picture's base name: cat.png and
    // /home/a/Doc01.rtf give /home/a/cat.rtf. If that name is already open, the document keeps its
    // own.
    const std::string renamed = ExtractFolder(entry.Doc->FileName) + ExtractFileName(ChangeFileExt(
                                    name, ExtractFileExt(entry.Doc->FileName)));
    if (!IsOpen(renamed)) entry.Doc->FileName = renamed;
    Host_.DocumentsChanged();
    return true;
}

// Copies a template by writing it to memory as RTF and reading that into a fresh document. Mode 0
// picks the template by format and ignores templateName; other modes use the name.
bool TDocDispatcher::NewDocument(std::string templateName, int format, int mode) {
    if (!CanOpenMore()) return false;
    if (mode == 0) templateName = Catalog_.TemplateNameForFormat(format);
    TTemplateSource source = LoadTemplateDocument(templateName);
    if (source.Doc == nullptr) return false;
    // A template the user has open is not owned by source, so its entry comes from the list.
    // Otherwise source owns it and must live until its format and name have been read below.
    TDispatchedDocument* sourceEntry = source.Owned ? source.Owned.get() : &EntryOf(*source.Doc);
    TDocSavingOptions saving = sourceEntry->File->WholeDocument(kCatalogRtf, kSaveKeepState);
    saving.ToMemory = 1;
    if (sourceEntry->File->WriteDocument(saving) != kSaveDone) return false;

    std::unique_ptr<TDispatchedDocument> entry = MakeDocument(TDocumentMode::Windowed);
    TDocument& document = *entry->Doc;
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = kCatalogRtf;
    // The bytes belong to saving, which has to stay alive until Open returns.
    options.Buffer = saving.Target.Data();
    options.BufferLength = saving.Target.Length();
    if (!entry->File->Open(options)) return false;
    // The copy was read as RTF, so its real format is set here: the requested one in mode 0, else
    // the template's own if it can be saved, else RTF.
    document.Format = mode == 0                                       ? format
                      : Catalog_.CanSave(source.Doc->Format) ? source.Doc->Format
                                                                      : kCatalogRtf;
    document.FileName = MakeNewDocumentName(Catalog_.DefaultExtension(document.Format),
                                            [this](const std::string& n) { return IsOpen(n); });
    // Mode 1 keeps the template's own extension, whichever format was chosen above.
    if (mode == 1) document.FileName = ChangeFileExt(document.FileName, ExtractFileExt(source.Doc->FileName));
    document.Info.Properties.Author = WindowsUserName();
    document.Info.CreationTime = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    document.DocState.Include(dsUntitled);
    document.DocState.Include(dsAskProperties);
    // Cleared after the properties are filled in, so a fresh document does not count as changed.
    document.SetModified(false);
    const bool maximize = InheritViewSettings(document);
    AppendDocument(std::move(entry), maximize);
    ++CreatedCount_;
    return true;
}

void TDocDispatcher::StoreNewDocParams(TDocument& document) {
    Options_.Options.NewDocs.SpecSymbols = document.HasDocState(dsShowSpecialSymbols);
    Options_.Options.NewDocs.Maximize = Host_.IsMaximized(document);
}

void TDocDispatcher::CloseDocument(TDocument& document, bool releaseWindow) {
    auto at = std::find_if(Docs_.begin(), Docs_.end(), [&](const auto& e) { return e->Doc.get() == &document; });
    if (at == Docs_.end()) throw EGeneralError("Invalid document - TDocDispatcher.CloseDocument");
    // Only the last document left hands its view settings to later ones, and they must be read
    // while it still exists.
    if (Docs_.size() == 1 && Host_.ActiveDocument() == &document) StoreNewDocParams(document);
    // Moved out and erased first, so a lookup made during the destruction does not find the dying
    // document.
    std::unique_ptr<TDispatchedDocument> entry = std::move(*at);
    Docs_.erase(at);
    // FinishCriticalAction leaves this pointer set, so without the reset CriticalDocument could
    // return a freed document.
    if (CriticalDoc_ == &document) CriticalDoc_ = nullptr;
    if (!releaseWindow) document.DocState.Include(dsFreeWindow);
    try {
        // From here on the document reference is dangling, for the caller too.
        entry.reset();
    } catch (const std::exception&) {
    }
    Host_.DocumentsChanged();
    if (!ReplacingStartUp_) Host_.EndStatusText();
}

bool TDocDispatcher::CloseAllDocuments(const std::function<bool(TDocument&)>& mayClose) {
    // Nothing closes until every document has agreed, so a refusal leaves them all open.
    for (std::int32_t i = 0; i < DocCount(); ++i)
        if (!mayClose(GetDocs(i))) return false;
    while (!Docs_.empty()) CloseDocument(*Docs_.back()->Doc, false);
    // Raised once for the whole run, even if no document was open.
    Host_.RaiseEvent(kEventCloseDoc);
    return true;
}

bool TDocDispatcher::SaveAllDocuments() {
    bool saved = false;
    // A save that fails does not stop the others, and the event comes once at the end.
    for (std::int32_t i = 0; i < DocCount(); ++i)
        if (EntryOf(GetDocs(i)).File->Save() == kSaveDone) saved = true;
    if (saved) Host_.RaiseEvent(kEventSaveDoc);
    return saved;
}

void TDocDispatcher::ActivateDocument(TDocument& document) {
    // Asked before the activation, since afterwards the answer would not show whether anything
    // changed.
    const bool wasActive = Host_.ActiveDocument() == &document;
    Host_.ActivateDocument(document);
    if (!wasActive) Host_.RaiseEvent(kEventActivateDoc);
}

void TDocDispatcher::ApplyViewOptions(const TDocument& document) {
    Options_.ApplyViewSet(document.Preview ? Options_.PreviewViewSet : Options_.NormalViewSet);
}

// Starts may nest, and each needs its own FinishCriticalAction. The pointer names the document of
// the latest start.
void TDocDispatcher::StartCriticalAction(TDocument& document) {
    CriticalDoc_ = &document;
    ++CriticalActionDepth_;
}

void TDocDispatcher::FinishCriticalAction() {
    if (CriticalActionDepth_ == 0)
        throw EGeneralError("CriticalActionDepth is equal to 0 - TDocDispatcher.FinishCriticalAction");
    --CriticalActionDepth_;
}

// The dispatcher's own action comes first, then the first listed document whose editing is inside
// one.
TDocument* TDocDispatcher::CriticalDocument() const {
    if (CriticalActionDepth_ > 0 && CriticalDoc_ != nullptr) return CriticalDoc_;
    for (const auto& entry : Docs_)
        if (entry->Editing->Applier().CriticalDepth() > 0) return entry->Doc.get();
    return nullptr;
}

// The depth is tested by itself because closing the document clears CriticalDoc_ while the action
// is still open.
bool TDocDispatcher::InCriticalAction() const { return CriticalActionDepth_ > 0 || CriticalDocument() != nullptr; }

void TDocDispatcher::AddToRecent(const std::string& name) {
    Lists_.AddToRecent(name, Options_.Options.General.DocsToKeep);
    Host_.DocumentsChanged();
}

void TDocDispatcher::RemoveObsoleteRecent() {
    Lists_.RemoveObsoleteRecent([this](const std::string& name) { return IsOpen(name); });
    Host_.DocumentsChanged();
}

void TDocDispatcher::TrimRecent(std::int32_t n) {
    Lists_.TrimRecent(n);
    Host_.DocumentsChanged();
}

std::vector<std::string> TDocDispatcher::RecentMenuCaptions() const {
    std::vector<std::string> captions;
    // Shortened first and doubled afterwards, so the extra '&' takes no width: "A&B.rtf" becomes
    // "A&&B.rtf".
    for (const TMemorizedDoc& entry : Lists_.MemorizedDocs)
        captions.push_back(DoubleAmpersands(
            ShortenPathForDisplay(entry.FileName, ApproximateWidth, kCaptionWidth, Options_.Options.General.FullPaths)));
    return captions;
}

bool TDocDispatcher::OpenRecent(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(Lists_.MemorizedDocs.size())) return false;
    // The entry moves to the top as it opens, so its name is taken first.
    const std::string name = Lists_.MemorizedDocs[static_cast<std::size_t>(index)].FileName;
    // A file that is already open is activated, but this still returns false and raises no open
    // event.
    if (OpenDocument(name, DefaultFormat(), 0) != kOpenDone) return false;
    Host_.RaiseEvent(kEventOpenDoc);
    return true;
}

std::string TDocDispatcher::Caption(const TDocument& document) const {
    const std::string name =
        ShortenPathForDisplay(document.FileName, ApproximateWidth, kCaptionWidth, Options_.Options.General.FullPaths);
    // The first state that holds wins, so a copy that is also read-only is shown as a copy. The
    // width limit covers the name, not the added words.
    if (document.HasDocState(dsOpenedAsCopy)) return FmtStr(kStrCaptionCopy, name);
    if (document.HasDocState(dsOpenedReadOnly)) return FmtStr(kStrCaptionReadOnly, name);
    if (document.HasDocState(dsRestored)) return FmtStr(kStrCaptionRestored, name);
    return name;
}

std::vector<std::string> TDocDispatcher::WindowMenuCaptions() const {
    std::vector<std::string> captions;
    // Twelve documents give nine captions, "&1 " to "&9 ", each digit serving as the access key.
    for (std::int32_t i = 0; i < std::min(DocCount(), kNumberedWindowItems); ++i)
        captions.push_back("&" + std::to_string(i + 1) + " " + DoubleAmpersands(Caption(GetDocs(i))));
    return captions;
}
