/*
 * Opens a document from a file or a memory block. For a file, Open gets a descriptor, on a working
 * copy if the file is in use, settles the format, sets up any byte conversion, runs the reader and
 * then fixes the document's name, identity and descriptor. A memory block goes straight from
 * detection to the reader. The descriptor lives in Doc_.FileHandle and the copy's path in
 * WorkingCopy_; once the file is open, every path that returns false goes through AbandonFileOpen
 * to give both up. A format of -1 stands for a cancelled or refused opening.
 */
#include "formats/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "formats/backup_file.h"
#include "formats/format_detection.h"
#include "formats/format_registry.h"
#include "formats/package_detection.h"
#include "formats/package_readers.h"
#include "formats/read_window.h"
#include "formats/refused_formats.h"
#include "formats/replacement_file.h"
#include "formats/safe_copy_format.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/temp_files.h"
#include "foundation/user_interface.h"
#include "model/document_names.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"

namespace {

int AskRetryCancel(const std::string& text) {
    return ShowMessageBox(text, TMessageKind::Error, Buttons({TMsgButton::Retry, TMsgButton::Cancel}));
}

bool AskYesNo(const std::string& text) {
    return ShowMessageBox(text, TMessageKind::Warning, Buttons({TMsgButton::Yes, TMsgButton::No})) == kMrYes;
}

// A file that detection took for text is opened as text only when it is text, or
// when the user wants its binary data as text anyway (then read-only, so that it
// is not saved over); -1 when it is refused.
int AdmittedTextFormat(const TFormatCatalog& catalog, TDocument& doc, const TDocOpeningOptions& options,
                       const TReadWindow& window, int format) {
    if (!catalog.IsTextFormat(format)) return format;
    switch (AdmitAsText(options.FileName, window.Contents(), window.InputSize())) {
    case TTextAdmission::Open: return format;
    case TTextAdmission::OpenReadOnly: doc.DocState.Include(dsOpenedReadOnly); return format;
    case TTextAdmission::Refuse: break;
    }
    return -1;
}

// Paths are resolved before they are compared, so symbolic links and relative names do not matter.
// Only the immediate parent counts: a file in a subfolder of `folder` gives false.
bool LiesInFolder(const std::string& file, const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    const auto parent = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error).parent_path();
    const auto real = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    return !error && parent == real;
}

}  // namespace

TDocumentFile::TDocumentFile(TDocument& document, const TFormatCatalog& catalog, TOpenSaveShell& shell)
    : Doc_(document), Catalog_(catalog), Shell_(shell) {}

void TDocumentFile::ReleaseFile() {
    if (Doc_.FileHandle >= 0) ::close(Doc_.FileHandle);
    // The reset makes a second call do nothing, so callers need not know whether a file is still
    // held.
    Doc_.FileHandle = -1;
}

bool TDocumentFile::Open(TDocOpeningOptions& options) {
    options.Preview = 0;
    options.Reserved = 0;
    TReadWindow window;
    if (options.FromMemory()) {
        window.StartMemory(options.Block());
        // A format index out of range, the format count included, asks for detection; for memory
        // this happens without any question to the user.
        if (options.Format < 0 || options.Format >= Catalog_.FormatCount())
            options.Format = DetectInputFormat(window);
        return ReadWithFormat(options, window);
    }
    std::string readName;
    if (!OpenDocumentFile(options.FileName, readName)) return false;
    Shell_.StatusText(FmtStr(kStrLoadingDocument, options.FileName));
    try {
        window.StartFile(Doc_.FileHandle, readName);
        Shell_.StartProgress(window.InputSize());
        window.SetProgress([this](std::int64_t at) { Shell_.Progress(at); });
        // This has to be read before the next line overwrites the format. The test for binary data
        // applies only when the caller left the format open.
        const bool detecting = options.Format < 0 || options.Format >= Catalog_.FormatCount();
        options.Format = ConfirmedFormat(options, window);
        if (detecting) options.Format = AdmittedTextFormat(Catalog_, Doc_, options, window, options.Format);
        if (options.Format < 0) {
            AbandonFileOpen();
            return false;
        }
        // The detected format is the one read in, so that the window converts a coding's bytes.
        if (Catalog_.NeedsConversion(options.Format)) {
            // The conversion is called later, while reading, so it captures its own copy of the
            // format.
            const int format = options.Format;
            window.SetConversion([this, format](std::span<std::uint8_t> bytes) { Catalog_.ConvertToAnsi(format, bytes); });
            // Detection looked at unconverted bytes, so the input starts over with the conversion
            // in place.
            window.Restart();
        }
    } catch (const EGeneralError&) {
        AbandonFileOpen();
        return false;
    }
    if (!ReadWithFormat(options, window)) {
        AbandonFileOpen();
        return false;
    }
    FinishFileOpen(options);
    return true;
}

namespace {

// The function refers to the window and must not outlive it. It lets the detection code fetch the
// whole input only if it needs to.
TWholeInput WholeInputOf(TReadWindow& window) {
    return [&window] { return window.WholeInput(); };
}

}  // namespace

// A format named by the caller is used without questions if the input is valid in it. Otherwise
// the user decides between detection and giving up, and a quiet check gives up at once.
int TDocumentFile::ConfirmedFormat(const TDocOpeningOptions& options, TReadWindow& window) {
    const int format = options.Format;
    if (format < 0 || format >= Catalog_.FormatCount()) return DetectFormatWithConfirmation(options, window);
    if (IsValidInput(format, window)) return format;
    if (Doc_.HasDocState(dsQuietFormatCheck)) return -1;
    if (!AskYesNo(FmtStr(kStrNotValidInFormat, options.FileName, Catalog_.Description(format)))) return -1;
    return DetectFormatWithConfirmation(options, window);
}

int TDocumentFile::DetectFormatWithConfirmation(const TDocOpeningOptions& options, TReadWindow& window) {
    for (;;) {
        const int detected = DetectInputFormat(window);
        // With confirmation switched off, and for hidden or restored documents, the detected
        // format stands as it is.
        if (!Shell_.Options().ConfirmAutodect || options.FromMemory() || Doc_.IsHidden() ||
            Doc_.HasDocState(dsRestored))
            return detected;
        int chosen = detected;
        if (!Shell_.ConfirmFormat({options.FileName, detected, window.Contents()}, chosen)) return -1;
        // Accepting the detected format needs no further check; only a different choice is tested
        // against the input. If that fails, answering yes leads to another round of detection and
        // choice.
        if (chosen == detected || IsValidInput(chosen, window)) return chosen;
        if (!AskYesNo(FmtStr(kStrNotValidInFormat, options.FileName, Catalog_.Description(chosen)))) return -1;
    }
}

int TDocumentFile::DetectInputFormat(TReadWindow& window) const {
    // Packages are tried first; the general detection sees only input that was not recognized as
    // one.
    if (const auto package = DetectPackageFormat(window)) return Catalog_.PackageFormatIndex(*package);
    return DetectFormat(Catalog_, window.Contents(), window.InputSize(), WholeInputOf(window));
}

bool TDocumentFile::IsValidInput(int format, TReadWindow& window) const {
    // The input must be a package of this very kind: another kind, or no package at all, does not
    // compare equal.
    if (const auto package = Catalog_.PackageFormatOf(format)) return DetectPackageFormat(window) == package;
    return IsValidInFormat(format, window.Contents(), window.InputSize(), WholeInputOf(window));
}

// On success Doc_.FileHandle holds an open descriptor and `readName` the path it belongs to, which
// is the working copy's for a file in use. The loop repeats only when the user chooses to retry
// after a failed open.
bool TDocumentFile::OpenDocumentFile(const std::string& name, std::string& readName) {
    for (;;) {
        const TOpenedFile opened = OpenForEditing(name);
        switch (opened.Result) {
        case TOpenForEditing::Opened:
            Doc_.FileHandle = opened.Fd;
            readName = name;
            return true;
        case TOpenForEditing::ReadOnly:
            // The descriptor is kept for reading only; FinishFileOpen closes it once the document
            // is in.
            Doc_.FileHandle = opened.Fd;
            Doc_.DocState.Include(dsOpenedReadOnly);
            readName = name;
            return true;
        case TOpenForEditing::InUse:
            // With dsNoCopyQuestion set, the copy is made without asking.
            if (!Doc_.HasDocState(dsNoCopyQuestion) &&
                ShowMessageBox(FmtStr(kStrFileInUseMakeCopy, name), TMessageKind::Error,
                               Buttons({TMsgButton::Yes, TMsgButton::Cancel})) != kMrYes)
                return false;
            if (!MakeWorkingCopy(name)) return false;
            readName = WorkingCopy_;
            return true;
        case TOpenForEditing::Failed:
            if (AskRetryCancel(FmtStr(kStrCannotOpenFile, name)) != kMrRetry) return false;
            break;
        }
    }
}

// Doc_ and WorkingCopy_ change only after a complete copy, so a failed attempt leaves nothing to
// undo in them.
bool TDocumentFile::MakeWorkingCopy(const std::string& name) {
    for (;;) {
        std::string copy;
        try {
            // The name stays empty, which leads to the same retry question as a failed copy.
            copy = MakeTempFileName(0);
        } catch (const EGeneralError&) {
        }
        // There is no O_CREAT here: the temporary file must already exist when its name is
        // returned.
        const int fd = copy.empty() ? -1 : ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0 && CopyFileInto(name, fd)) {
            Doc_.FileHandle = fd;
            WorkingCopy_ = copy;
            Doc_.DocState.Include(dsOpenedAsCopy);
            return true;
        }
        // Each failed attempt is cleared away before the question, since a retry takes a new
        // temporary name.
        if (fd >= 0) ::close(fd);
        if (!copy.empty()) ::unlink(copy.c_str());
        if (AskRetryCancel(FmtStr(kStrErrorMakingCopy, name)) != kMrRetry) return false;
    }
}

bool TDocumentFile::ReadWithFormat(TDocOpeningOptions& options, TReadWindow& window) {
    Doc_.Format = options.Format;
    const auto package = Catalog_.PackageFormatOf(options.Format);
    const TFormatReader* reader = package ? &PackageReaderOf(*package) : FormatReaderOf(options.Format);
    if (reader == nullptr) {
        if (!options.FromMemory()) ShowError(FmtStr(kStrNoFormatReader, Catalog_.Description(options.Format)));
        return false;
    }
    TDocument* templateDoc = nullptr;
    // The template goes in before the reader runs, so its styles and page parameters are there
    // when the text arrives.
    ApplyTemplate(options, templateDoc);
    options.CharCount = 0;
    TOpenContext context{Doc_, options, window, templateDoc, nullptr, {}};
    context.TextLayout.Utf8 = Catalog_.IsUtf8Format(options.Format);
    context.TextLayout.Utf16 = Catalog_.IsUtf16Format(options.Format);
    if (!(*reader)(context)) return false;
    // The layout and version are taken over only from a successful read; a failed one leaves the
    // earlier values.
    TextLayout_ = context.TextLayout;
    FormatVersion_ = context.FormatVersion;
    // This comes after the reader because the original name and format are found in the safe copy
    // itself. It replaces the Doc_.Format set above.
    if (Doc_.HasDocState(dsRestored)) TakeOriginalOfSafeCopy(context.OriginalName, context.OriginalFormatName);
    FinishParagraphs(options);
    return true;
}

void TDocumentFile::TakeOriginalOfSafeCopy(const std::string& name, const std::string& formatName) {
    if (!name.empty()) Doc_.FileName = name;
    // A format name that is empty or unknown leaves the format the copy was read in.
    for (int format = 0; format < Catalog_.FormatCount(); ++format)
        if (!formatName.empty() && SafeCopyFormatName(format) == formatName) Doc_.Format = format;
}

// `templateDoc` stays null unless a template applies. Text files lying directly in the templates
// folder get none, and neither does input from memory.
void TDocumentFile::ApplyTemplate(const TDocOpeningOptions& options, TDocument*& templateDoc) {
    if (options.FromMemory()) return;
    const bool wantsTemplate =
        options.Format == kCatalogWrite ||
        (Catalog_.IsTextFormat(options.Format) && !LiesInFolder(options.FileName, Shell_.TemplatesFolder()));
    if (!wantsTemplate) return;
    templateDoc = Shell_.TemplateFor(options.Format);
    if (templateDoc == nullptr) return;
    Doc_.SetPageParams(templateDoc->PageParams(), false);
    Doc_.Styles().Assign(templateDoc->Styles());
}

void TDocumentFile::FinishFileOpen(const TDocOpeningOptions& options) {
    if (Doc_.HasDocState(dsRestored)) {
        // A safe copy without a recorded name gets a new one that is not open elsewhere.
        if (Doc_.FileName.empty())
            Doc_.FileName = MakeNewDocumentName(Catalog_.DefaultExtension(Doc_.Format), [this](const std::string& n) {
                return Shell_.IsOpenElsewhere(n, Doc_);
            });
        Doc_.SafeCopyFileName = options.FileName;
        Doc_.SafeCopyHandle = Doc_.FileHandle;
        // The descriptor now belongs to SafeCopyHandle. Clearing FileHandle keeps the ReleaseFile
        // below from closing it.
        Doc_.FileHandle = -1;
        Doc_.DocState.Include(dsHoldsSafeCopy);
        Doc_.SetModified(true);
    } else {
        Doc_.FileName = options.FileName;
    }
    // The identity is that of the file the user named, even when the bytes came from a working
    // copy.
    Identity_ = IdentityOfPath(options.FileName);
    // A file opened read-only or as a copy needs no descriptor after reading. The copy itself is
    // deleted next.
    if (Doc_.HasDocState(dsOpenedReadOnly) || Doc_.HasDocState(dsOpenedAsCopy)) ReleaseFile();
    DeleteWorkingCopy();
    if (Doc_.IsHidden()) Shell_.StopProgress();
}

// Settles the last paragraph, which may lack its end mark. In a whole document it gets one;
// elsewhere it is left open and not counted, so three paragraphs with an open last one are
// reported as two. The document must hold at least one paragraph.
void TDocumentFile::FinishParagraphs(TDocOpeningOptions& options) {
    options.ParagraphCount = Doc_.ParagraphCount();
    TParagraph& last = Doc_.GetParagraphs(Doc_.ParagraphCount() - 1);
    const TFlexibleString& plain = last.PlainText();
    if (plain.Length() > 0 && plain[plain.Length() - 1] == scParagraphEnd) return;
    if (Doc_.HasDocState(dsWholeDocument)) {
        // Counted before the mark is appended, because paragraph ends are not part of CharCount:
        // an open "abc" adds 3.
        options.CharCount += last.PlainLength();
        last.AppendTag(tkSpecialChar, scParagraphEnd);
    } else {
        --options.ParagraphCount;
    }
}

// Usable at any stage after the file was opened, as releasing and deleting both do nothing when
// there is nothing to give up.
void TDocumentFile::AbandonFileOpen() {
    ReleaseFile();
    DeleteWorkingCopy();
    Shell_.StopProgress();
}

void TDocumentFile::DeleteWorkingCopy() {
    if (!WorkingCopy_.empty()) ::unlink(WorkingCopy_.c_str());
    // Forgetting the path keeps a later call from deleting a file that has since taken the same
    // name.
    WorkingCopy_.clear();
}
