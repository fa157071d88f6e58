/*
 * Decides where a document is saved, writes it, and updates its state afterwards. Save, SaveAs and
 * AskSaveAs settle the name and format and hand them to SaveUnder, which makes the backup and
 * calls WriteFile; the savers of copies and ranges call WriteFile directly, with a flag that keeps
 * the state. WriteFile sends the output of WriteInto to a replacement file, commits it and then
 * runs AfterWrite. Doc_.FileName changes for the length of some writes and is put back when the
 * document must not take the new name. Identity_ and TextLayout_ remember the file for the next
 * save.
 */
#include "formats/document_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "formats/backup_file.h"
#include "formats/format_registry.h"
#include "formats/output_buffer.h"
#include "formats/replacement_file.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_folders.h"
#include "foundation/user_interface.h"
#include "model/document_names.h"
#include "model/paragraph_tags.h"

namespace {

std::string WithoutFolder(const std::string& name) { return std::filesystem::path(name).filename().string(); }
std::string FolderOf(const std::string& name) { return std::filesystem::path(name).parent_path().string(); }

int AskRetryCancel(const std::string& text) {
    return ShowMessageBox(text, TMessageKind::Error, Buttons({TMsgButton::Retry, TMsgButton::Cancel}));
}

int AskYesNoCancel(const std::string& text) {
    return ShowMessageBox(text, TMessageKind::Confirmation,
                          Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
}

}  // namespace

TDocSavingOptions TDocumentFile::WholeDocument(int format, std::uint8_t flags) const {
    TDocSavingOptions options;
    options.Format = format;
    options.Flags = flags;
    // There must be at least one paragraph here, since with none the index would be -1.
    const std::int32_t last = Doc_.ParagraphCount() - 1;
    const TFlexibleString& plain = Doc_.GetParagraphs(last).PlainText();
    // The writers leave out the final paragraph end; a last paragraph without
    // one (a hidden document's) must not lose its last character to that.
    const bool ended = plain.Length() > 0 && plain[plain.Length() - 1] == scParagraphEnd;
    // A last paragraph "abc" with its end mark has length 4 and gives offset 4; a bare "abc" has
    // length 3 and gives 3 + 1 = 4.
    options.EndPos = {last, plain.Length() + (ended ? 0 : 1)};
    return options;
}

// The first state that applies decides and returns. A working copy therefore gets its own question
// and does not reach the test for changes on disk.
int TDocumentFile::Save() {
    if (Doc_.HasDocState(dsAskProperties) && Shell_.Options().OfferDocProp) {
        if (Doc_.Info.Properties.Title.empty()) Doc_.Info.Properties.Title = SuggestNameFromText(Doc_, "", true);
        // Cancelling leaves dsAskProperties set, so the next save offers the properties again.
        if (!Shell_.EditProperties(Doc_)) return kSaveCancelled;
        Doc_.DocState.Exclude(dsAskProperties);
    }
    if (Doc_.HasDocState(dsOpenedAsCopy)) return SaveWorkingCopy();
    if (Doc_.HasDocState(dsOpenedReadOnly)) {
        ShowInformation(FmtStr(kStrOpenedReadOnly, Doc_.FileName));
        return AskSaveAs(Doc_.FileName, "");
    }
    // ConfirmSaveFormat stands last, so it is not called when one of the states already leads to
    // the dialog. When it returns true, the user gets the dialog as well and can pick another
    // format.
    if (Doc_.HasDocState(dsUntitled) || Doc_.HasDocState(dsRestored) || Doc_.HasDocState(dsClippyBank) ||
        ConfirmSaveFormat(Doc_.Format))
        return AskSaveAs(Doc_.FileName, "");
    if (ChangedOnDisk()) {
        const int answer = AskYesNoCancel(FmtStr(kStrEditedElsewhere, Doc_.FileName));
        if (answer == kMrCancel) return kSaveCancelled;
        if (answer == kMrNo) return AskSaveAs(Doc_.FileName, "");
    }
    return SaveUnder(Doc_.FileName, Doc_.Format, false);
}

// Another program held the file when it was read; what it did since is overwritten only when the user says so.
int TDocumentFile::SaveWorkingCopy() {
    // Opened just to learn whether the file can be read, and closed before writing. After the
    // close, fd still serves as a flag: a negative value means the file could not be opened,
    // another value that it is locked, and the warning is chosen by that.
    const int fd = ::open(Doc_.FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || IsLockedByAnother(Doc_.FileName)) {
        if (fd >= 0) ::close(fd);
        ShowWarning(FmtStr(fd >= 0 ? kStrFileInUse : kStrCannotOpenFile, Doc_.FileName));
        return AskSaveAs(Doc_.FileName, "");
    }
    ::close(fd);
    switch (AskYesNoCancel(FmtStr(kStrEditedElsewhere, Doc_.FileName))) {
    case kMrYes: return SaveUnder(Doc_.FileName, Doc_.Format, false);
    case kMrNo: return AskSaveAs(Doc_.FileName, "");
    default: return kSaveCancelled;
    }
}

bool TDocumentFile::ChangedOnDisk() const {
    // With no known identity, then or now, there is nothing to compare, so the file counts as
    // unchanged and Save goes on without asking.
    if (!Identity_.Known()) return false;
    const TFileIdentity now = IdentityOfPath(Doc_.FileName);
    return now.Known() && !(now == Identity_);
}

// Without the dialog the name is used as given; no extension is added on that path.
int TDocumentFile::SaveAs(std::string name, bool askName, const std::string& folder) {
    if (askName || ConfirmSaveFormat(Doc_.Format)) return AskSaveAs(std::move(name), folder);
    return SaveUnder(name, Doc_.Format, false);
}

int TDocumentFile::AskSaveAs(std::string name, const std::string& folder) {
    const TOpenSaveOptions& options = Shell_.Options();
    if (Doc_.HasDocState(dsClippyBank))
        name = MakeNewDocumentName(Catalog_.DefaultExtension(Doc_.Format),
                                   [this](const std::string& n) { return Shell_.IsOpenElsewhere(n, Doc_); });
    TSaveDialogRequest request;
    request.Title = GetStr(kStrSaveDocumentAs);
    // A format the catalog cannot save is offered as RTF, and the extension changes with it.
    request.Format = Catalog_.CanSave(Doc_.Format) ? Doc_.Format : kCatalogRtf;
    if (!Catalog_.CanSave(Doc_.Format))
        name = ChangeFileExt(name, "." + Catalog_.DefaultExtension(request.Format));
    if (Doc_.HasDocState(dsUntitled) && options.GetFileNameFromDoc) name = SuggestNameFromText(Doc_, name, false);
    // The dot marks a name that is meant to have no extension. "Notes" is offered as "Notes." and,
    // if accepted so, FixFileExtension turns it back into "Notes"; a "Notes" typed without the dot
    // would get the default extension.
    if (ExtractFileExt(name).empty()) name += ".";
    request.FileName = name;
    request.Folder = !folder.empty() ? folder : options.UseDocFolder ? options.DocFolder : "";
    for (;;) {
        // Every round starts from a fresh copy of the request. A refused answer passes on its file
        // name, so it need not be typed again, but not its format.
        TSaveDialogRequest answer = request;
        if (!Shell_.AskSaveName(answer)) return kSaveCancelled;
        const std::string chosen = FixFileExtension(answer.FileName, answer.Format);
        request.FileName = answer.FileName;
        // Another open document must not have its file replaced under it; this document's own name
        // is let through.
        if (Shell_.IsOpenElsewhere(chosen, Doc_) && !SameFileName(chosen, Doc_.FileName)) {
            ShowWarning(FmtStr(kStrCannotOverwriteOpen, WithoutFolder(chosen)));
            continue;
        }
        // A working copy cannot return to its own name from the dialog; SaveWorkingCopy does that,
        // after testing the lock.
        if (Doc_.HasDocState(dsOpenedAsCopy) && SameFileName(chosen, Doc_.FileName)) {
            ShowWarning(FmtStr(kStrFileInUse, chosen));
            continue;
        }
        if (ConfirmSaveFormat(answer.Format)) continue;
        return SaveUnder(chosen, answer.Format, true);
    }
}

std::string TDocumentFile::FixFileExtension(const std::string& name, int format) const {
    // Tested first, because a trailing dot asks for no extension at all. An extension that is
    // already there stays, even if it does not fit the format.
    if (!name.empty() && name.back() == '.') return name.substr(0, name.size() - 1);
    if (!ExtractFileExt(name).empty()) return name;
    std::string extension = Catalog_.DefaultExtension(format);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name + "." + extension;
}

int TDocumentFile::SaveUnder(const std::string& name, int format, bool usedDialog) {
    std::error_code ignored;
    // The backup has to be made while the old contents are still in place. If the user gives up on
    // it, the save ends before anything is written.
    if (std::filesystem::exists(name, ignored) && !MakeBackup(name)) return kSaveCancelled;
    const bool store = Doc_.HasDocState(dsClippyBank);
    const std::string oldName = Doc_.FileName;
    // Set before the write because WriteFile shows this name in the status text. It is put back
    // after a failure, and for a dsClippyBank document after a success too.
    Doc_.FileName = name;
    TDocSavingOptions options = WholeDocument(format, store ? kSaveKeepState : 0);
    const int result = WriteFile(name, options);
    if (result != kSaveDone || store) {
        Doc_.FileName = oldName;
        return result;
    }
    if (usedDialog) Shell_.AddSaveFolder(FolderOf(name));
    // Left set, these two states would send the next Save back to the question or the dialog.
    Doc_.DocState.Exclude(dsOpenedAsCopy);
    Doc_.DocState.Exclude(dsOpenedReadOnly);
    ReopenAfterSave(name);
    return kSaveDone;
}

// The old descriptor and its lock belong to the file that was replaced.
void TDocumentFile::ReopenAfterSave(const std::string& name) {
    ReleaseFile();
    const TOpenedFile opened = OpenForEditing(name);
    // A descriptor that comes with another result is closed, as nothing else would own it.
    if (opened.Result == TOpenForEditing::Opened) Doc_.FileHandle = opened.Fd;
    else if (opened.Fd >= 0) ::close(opened.Fd);
    // Taken after our own write; with the old identity the next Save would take this one for an
    // outside edit.
    Identity_ = IdentityOfPath(name);
}

int TDocumentFile::SaveCopyAs(const std::string& name) {
    const std::string oldName = Doc_.FileName;
    // kSaveKeepState makes AfterWrite return at once, so the document stays modified and keeps its
    // format and name.
    TDocSavingOptions options = WholeDocument(Doc_.Format, kSaveKeepState);
    options.SourceName = oldName;
    const int result = WriteFile(name, options);
    Doc_.FileName = oldName;
    return result;
}

int TDocumentFile::SaveSafeCopy(const std::string& name) {
    TDocSavingOptions options = WholeDocument(kCatalogRtf, kSaveKeepState);
    options.SourceName = Doc_.FileName;
    // WriteFile reads this state to choose the autosave message. It is cleared on an exception
    // too, or later ordinary saves would be announced as autosaves.
    Doc_.DocState.Include(dsWritingSafeCopy);
    int result = kSaveFailed;
    try {
        result = WriteFile(name, options);
    } catch (...) {
        Doc_.DocState.Exclude(dsWritingSafeCopy);
        throw;
    }
    Doc_.DocState.Exclude(dsWritingSafeCopy);
    return result;
}

bool TDocumentFile::SaveRangeAs(TDocPosition start, TDocPosition end, const std::string& name, int format) {
    const std::string oldName = Doc_.FileName;
    // The target's name stands in for the document's during the write and is replaced by the old
    // one whether or not the write succeeds.
    Doc_.FileName = name;
    TDocSavingOptions options;
    options.StartPos = start;
    options.EndPos = end;
    options.Format = format;
    options.Flags = kSaveKeepState;
    options.SourceName = name;
    const int result = WriteFile(name, options);
    Doc_.FileName = oldName;
    return result == kSaveDone;
}

bool TDocumentFile::MakeBackup(const std::string& name) {
    // True means that the save may go on, so it is also the answer when backups are switched off.
    if (!Shell_.Options().CreateBackup) return true;
    const std::string backup = BackupFileName(name);
    while (!CopyFileReplacing(ResolveSaveTarget(name), backup)) {
        const std::string text =
            FmtStr(kStrErrorCreatingBackup, WithoutFolder(backup), WithoutFolder(name), WithoutFolder(backup));
        if (AskRetryCancel(text) != kMrRetry) return false;
    }
    return true;
}

int TDocumentFile::WriteDocument(TDocSavingOptions& options) {
    // Output to memory needs no replacement file, retry question or progress display. AfterWrite
    // still runs, so a caller that wants the state kept has to set the flag.
    if (!options.ToMemory) return WriteFile(Doc_.FileName, options);
    TOutputBuffer output(options.Target);
    const int result = WriteInto(options, output);
    if (result == kSaveDone) AfterWrite(options);
    return result;
}

// The file is replaced only once it is complete; a failure leaves it as it was.
int TDocumentFile::WriteFile(const std::string& name, TDocSavingOptions& options) {
    TReplacementFile file;
    while (!file.Create(name))
        if (AskRetryCancel(FmtStr(kStrCannotCreateFile, name)) != kMrRetry) return kSaveFailed;
    const bool safeCopy = Doc_.HasDocState(dsWritingSafeCopy);
    Shell_.StatusText(safeCopy ? FmtStr(kStrAutosavingDocument, options.SourceName)
                               : FmtStr(kStrSavingDocument, Doc_.FileName));
    // Both ends count: paragraphs 3 to 7 make 7 - 3 + 1 = 5 steps.
    Shell_.StartProgress(options.EndPos.ParIndex - options.StartPos.ParIndex + 1);
    TOutputBuffer output(file.Fd(), name);
    int result = WriteInto(options, output);
    // The buffer may still hold bytes, so it is flushed before Commit puts the file in place. If
    // the writer or the flush fails, Commit is not reached.
    if (result == kSaveDone && !output.Flush()) result = kSaveFailed;
    if (result == kSaveDone && !file.Commit()) {
        ShowError(FmtStr(kStrErrorWritingFile, name));
        result = kSaveFailed;
    }
    Shell_.StopProgress();
    if (result == kSaveDone) AfterWrite(options);
    return result;
}

int TDocumentFile::WriteInto(TDocSavingOptions& options, TOutputBuffer& output) {
    if (options.Format == kCatalogRtf && !WindowsUserName().empty()) Doc_.Info.Operator = WindowsUserName();
    const TFormatWriter* writer = FormatWriterOf(options.Format);
    if (writer == nullptr) {
        ShowError(FmtStr(kStrNoFormatWriter, Catalog_.Description(options.Format)));
        return kSaveFailed;
    }
    if (Catalog_.NeedsConversion(options.Format)) {
        const int format = options.Format;
        // The format is captured by value because the conversion can still run in WriteFile's
        // Flush, after this method and its locals are gone.
        output.SetConversion([this, format](std::span<std::uint8_t> bytes) { Catalog_.ConvertFromAnsi(format, bytes); });
    }
    TSaveContext context{Doc_, options, output, [this](std::int32_t n) { Shell_.Progress(n); }, {}, {}};
    context.TextLayout = LayoutForSaving(options.Format);
    const int result = (*writer)(context);
    // A write error has been shown by the output buffer already.
    if (result != kSaveDone && !context.ErrorMessage.empty() && context.ErrorMessage != output.WriteErrorMessage())
        ShowError(context.ErrorMessage);
    // Any other code a writer returns becomes a plain failure.
    return result == kSaveDone ? kSaveDone : kSaveFailed;
}

// A UTF-8 or UTF-16 file read in is written back as it was laid out; a new one gets
// LF, and no mark in UTF-8, the little-endian mark in UTF-16 (which is known by it).
TTextFileLayout TDocumentFile::LayoutForSaving(int format) const {
    TTextFileLayout layout;
    layout.Utf8 = Catalog_.IsUtf8Format(format);
    layout.Utf16 = Catalog_.IsUtf16Format(format);
    layout.ByteOrderMark = layout.Utf16;
    // The layout read in is reused only for the same encoding; a UTF-16 file saved as UTF-8 gets
    // the layout of a new file.
    if ((layout.Utf8 && TextLayout_.Utf8) || (layout.Utf16 && TextLayout_.Utf16)) layout = TextLayout_;
    return layout;
}

void TDocumentFile::AfterWrite(const TDocSavingOptions& options) {
    if (options.KeepState()) return;
    Doc_.DocState.Exclude(dsUntitled);
    Doc_.DocState.Exclude(dsRestored);
    Doc_.Format = options.Format;
    // Remembered so that the next save in this format repeats the layout. A format that is neither
    // UTF-8 nor UTF-16 leaves both flags off, and a later return to one of them starts anew.
    TextLayout_ = LayoutForSaving(options.Format);
    Doc_.SetModified(false);
    Shell_.DocumentSaved(Doc_, !Shell_.Options().UndoAfterSave);
}
