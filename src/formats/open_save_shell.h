#pragma once
// What the open and save driver asks of the program around it: the options,
// the dialogs, the other open documents, templates and the status line. The
// shell implements it with windows; tests and the converter use the headless
// form, which answers from its fields.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TDocument;

struct TOpenSaveOptions {
    bool CreateBackup = false;
    bool ConfirmAutodect = false;
    bool SaveCaretPos = false;
    bool UndoAfterSave = false;
    bool OfferDocProp = false;
    bool GetFileNameFromDoc = true;
    bool UseDocFolder = false;
    std::string DocFolder;
};

// What the "Open Document As..." dialog shows.
struct TConfirmFormatInfo {
    std::string FileName;
    int ProposedFormat = 0;
    std::span<const std::uint8_t> Window;
};

// The save dialog: in, the proposal; out, the user's choice.
struct TSaveDialogRequest {
    std::string Title;
    std::string FileName;
    std::string Folder;
    int Format = 0;  // the entry of the type list, as a format index
};

class TOpenSaveShell {
public:
    virtual ~TOpenSaveShell() = default;
    virtual const TOpenSaveOptions& Options() const = 0;
    // The "Open Document As..." dialog; false when cancelled.
    virtual bool ConfirmFormat(const TConfirmFormatInfo& info, int& format) = 0;
    // The save dialog; false when cancelled.
    virtual bool AskSaveName(TSaveDialogRequest& request) = 0;
    // The document properties dialog; false when cancelled.
    virtual bool EditProperties(TDocument& document) = 0;
    // Whether another open document than `self` has this file (a real path).
    virtual bool IsOpenElsewhere(const std::string& realPath, const TDocument& self) const = 0;
    // The template document of a format ("Normal.rtf", "Plain.rtf"), or null.
    virtual TDocument* TemplateFor(int format) = 0;
    virtual std::string TemplatesFolder() const = 0;
    // A save went through: the undo history, the saved index and the recent files follow it.
    virtual void DocumentSaved(TDocument& document, bool clearUndo) = 0;
    virtual void AddSaveFolder(const std::string& folder) = 0;
    virtual void StatusText(const std::string& text) = 0;
    virtual void StartProgress(std::int64_t range) = 0;
    virtual void Progress(std::int64_t position) = 0;
    virtual void StopProgress() = 0;
};

class THeadlessOpenSaveShell : public TOpenSaveShell {
public:
    TOpenSaveOptions Settings;
    // Answers of the dialogs, used in order; with none left a dialog is cancelled.
    std::vector<int> FormatAnswers;
    std::vector<TSaveDialogRequest> SaveAnswers;
    bool PropertiesAnswer = true;
    std::vector<std::string> OpenElsewhere;
    TDocument* Template = nullptr;
    std::string Templates;
    // What was asked and told.
    std::vector<TConfirmFormatInfo> FormatQuestions;
    std::vector<TSaveDialogRequest> SaveQuestions;
    std::vector<std::string> SaveFolders;
    std::vector<std::string> StatusTexts;
    int SavedCount = 0;

    const TOpenSaveOptions& Options() const override { return Settings; }
    bool ConfirmFormat(const TConfirmFormatInfo& info, int& format) override;
    bool AskSaveName(TSaveDialogRequest& request) override;
    bool EditProperties(TDocument&) override { return PropertiesAnswer; }
    bool IsOpenElsewhere(const std::string& realPath, const TDocument& self) const override;
    TDocument* TemplateFor(int) override { return Template; }
    std::string TemplatesFolder() const override { return Templates; }
    void DocumentSaved(TDocument&, bool) override { ++SavedCount; }
    void AddSaveFolder(const std::string& folder) override { SaveFolders.push_back(folder); }
    void StatusText(const std::string& text) override { StatusTexts.push_back(text); }
    void StartProgress(std::int64_t) override {}
    void Progress(std::int64_t) override {}
    void StopProgress() override {}
};
