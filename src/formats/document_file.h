#pragma once
// Opening a document from its file (or a block of memory) and saving it again.
// The model's TDocument knows nothing of formats; this driver works on it and
// keeps what the document's file needs beyond its name and descriptor: the
// identity of the file when it was read, the working copy of a file in use,
// and the layout of a UTF-8 text file.
#include <cstdint>
#include <string>

#include "formats/doc_options.h"
#include "formats/file_lock.h"
#include "formats/format_catalog.h"
#include "formats/open_save_shell.h"
#include "formats/text_file_layout.h"
#include "model/document.h"

// Results of the save operations.
inline constexpr int kSaveDone = 0;
inline constexpr int kSaveCancelled = 1;
inline constexpr int kSaveFailed = 2;

class TReadWindow;
class TOutputBuffer;

class TDocumentFile {
public:
    TDocumentFile(TDocument& document, const TFormatCatalog& catalog, TOpenSaveShell& shell);
    TDocumentFile(const TDocumentFile&) = delete;
    TDocumentFile& operator=(const TDocumentFile&) = delete;

    // True when the document was read; on false the options' Format may be -1 (cancelled).
    bool Open(TDocOpeningOptions& options);

    int Save();
    int SaveAs(std::string name, bool askName, const std::string& folder);
    int SaveCopyAs(const std::string& name);
    // The whole document in RTF, recording the name and format it stands for;
    // the document keeps its state.
    int SaveSafeCopy(const std::string& name);
    bool SaveRangeAs(TDocPosition start, TDocPosition end, const std::string& name, int format);
    // The common writer: into Target for a memory target, else into the
    // document's file (replaced as a whole). Returns 0 or 2.
    int WriteDocument(TDocSavingOptions& options);
    // False when the user cancelled.
    bool MakeBackup(const std::string& name);
    // True when the user wants another format (or the format cannot be saved).
    bool ConfirmSaveFormat(int format);
    void ReleaseFile();
    // What saving the whole document in `format` takes.
    TDocSavingOptions WholeDocument(int format, std::uint8_t flags) const;

    const TFileIdentity& Identity() const { return Identity_; }
    const TTextFileLayout& TextLayout() const { return TextLayout_; }
    // The version of the format the file was read in, when the format has several ("97-2003").
    const std::string& FormatVersion() const { return FormatVersion_; }
    TDocument& Document() { return Doc_; }
    // What a companion document (a hidden copy of this one) is read and written with.
    const TFormatCatalog& Catalog() const { return Catalog_; }
    TOpenSaveShell& Shell() const { return Shell_; }

private:
    // Opening.
    bool OpenDocumentFile(const std::string& name, std::string& readName);
    bool MakeWorkingCopy(const std::string& name);
    int DetectFormatWithConfirmation(const TDocOpeningOptions& options, TReadWindow& window);
    int ConfirmedFormat(const TDocOpeningOptions& options, TReadWindow& window);
    // Detection and validity over the whole input, office packages included.
    int DetectInputFormat(TReadWindow& window) const;
    bool IsValidInput(int format, TReadWindow& window) const;
    bool ReadWithFormat(TDocOpeningOptions& options, TReadWindow& window);
    void ApplyTemplate(const TDocOpeningOptions& options, TDocument*& templateDoc);
    void FinishFileOpen(const TDocOpeningOptions& options);
    void TakeOriginalOfSafeCopy(const std::string& name, const std::string& formatName);
    void FinishParagraphs(TDocOpeningOptions& options);
    void AbandonFileOpen();
    void DeleteWorkingCopy();

    // Saving.
    int SaveWorkingCopy();
    bool ChangedOnDisk() const;
    int AskSaveAs(std::string name, const std::string& folder);
    int SaveUnder(const std::string& name, int format, bool usedDialog);
    int WriteFile(const std::string& name, TDocSavingOptions& options);
    int WriteInto(TDocSavingOptions& options, TOutputBuffer& output);
    void AfterWrite(const TDocSavingOptions& options);
    void ReopenAfterSave(const std::string& name);
    TTextFileLayout LayoutForSaving(int format) const;
    bool HasUniformFormatting();
    std::string FixFileExtension(const std::string& name, int format) const;

    TDocument& Doc_;
    const TFormatCatalog& Catalog_;
    TOpenSaveShell& Shell_;
    TFileIdentity Identity_;
    std::string WorkingCopy_;
    TTextFileLayout TextLayout_;
    std::string FormatVersion_;
};
