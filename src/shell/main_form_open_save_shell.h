#pragma once
// The questions and progress of opening and saving as the main window answers
// them: the file dialogs with the format filters, and the status bar.
#include "formats/open_save_shell.h"
#include "shell/qt_file_dialogs.h"

class TCodingManager;
class TMainForm;

class TMainFormOpenSaveShell : public THeadlessOpenSaveShell {
public:
    TMainFormOpenSaveShell(TMainForm& form, const TCodingManager& codings) : Form_(form), Dialogs_(codings) {}

    TFileDialogs& Dialogs() { return Dialogs_; }

    bool ConfirmFormat(const TConfirmFormatInfo& info, int& format) override;
    bool AskSaveName(TSaveDialogRequest& request) override;
    bool EditProperties(TDocument& document) override;
    void AddSaveFolder(const std::string& folder) override { Dialogs_.AddSaveFolder(folder); }
    void StatusText(const std::string& text) override;
    void StartProgress(std::int64_t range) override;
    void Progress(std::int64_t position) override;
    void StopProgress() override;

private:
    TMainForm& Form_;
    TFileDialogs Dialogs_;
};
