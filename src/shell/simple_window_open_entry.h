#pragma once
// Opens documents through the open and save driver into simple document windows of the
// main window, and makes new untitled ones. Its open and save shell answers with the
// program's file dialogs and status bar.
#include <memory>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "formats/open_save_shell.h"
#include "shell/document_open_entry.h"
#include "shell/qt_file_dialogs.h"

class TMainForm;

class TSimpleWindowsOpenSaveShell : public TOpenSaveShell {
public:
    TSimpleWindowsOpenSaveShell(TMainForm& form, TFileDialogs& dialogs) : Form_(form), Dialogs_(dialogs) {}

    TOpenSaveOptions Settings;

    const TOpenSaveOptions& Options() const override { return Settings; }
    bool ConfirmFormat(const TConfirmFormatInfo& info, int& format) override;
    bool AskSaveName(TSaveDialogRequest& request) override;
    // The properties dialog comes with the dialogs; until then the properties stay as they are.
    bool EditProperties(TDocument&) override { return true; }
    bool IsOpenElsewhere(const std::string& realPath, const TDocument& self) const override;
    TDocument* TemplateFor(int) override { return nullptr; }
    std::string TemplatesFolder() const override { return {}; }
    void DocumentSaved(TDocument& document, bool clearUndo) override;
    void AddSaveFolder(const std::string& folder) override { Dialogs_.AddSaveFolder(folder); }
    void StatusText(const std::string& text) override;
    void StartProgress(std::int64_t range) override;
    void Progress(std::int64_t position) override;
    void StopProgress() override;

private:
    TMainForm& Form_;
    TFileDialogs& Dialogs_;
};

class TSimpleWindowOpenEntry : public TDocumentOpenEntry {
public:
    TSimpleWindowOpenEntry(TMainForm& form, const TCodingManager& codings);

    TFileDialogs& Dialogs() { return Dialogs_; }
    TSimpleWindowsOpenSaveShell& Shell() { return Shell_; }

    bool OpenDocumentFile(const std::string& fileName) override;
    bool OpenDocumentFileAs(const std::string& fileName, int format) override;
    bool CreatesDocuments() const override { return true; }
    bool NewDocument(int format) override;

private:
    TMainForm& Form_;
    TCodingFormatCatalog Catalog_;
    TFileDialogs Dialogs_;
    TSimpleWindowsOpenSaveShell Shell_;
    int UntitledCount_ = 0;
};
