/*
 * Passes each call on to the file dialogs it owns or to the main window it only refers to, so the
 * window must outlive it.
 */
#include "shell/main_form_open_save_shell.h"

#include "shell/main_form.h"

bool TMainFormOpenSaveShell::ConfirmFormat(const TConfirmFormatInfo& info, int& format) {
    return Dialogs_.ConfirmFormat(&Form_, info, format);
}

bool TMainFormOpenSaveShell::AskSaveName(TSaveDialogRequest& request) { return Dialogs_.AskSaveName(&Form_, request); }

bool TMainFormOpenSaveShell::EditProperties(TDocument& document) { return Form_.EditDocumentProperties(document); }

void TMainFormOpenSaveShell::StatusText(const std::string& text) {
    Form_.SetStatusMode(kStatusText);
    Form_.SetSimpleText(text);
    Form_.ShowStatusMessage();
}

// The progress takes over the simple text set last, so StatusText has to come first.
void TMainFormOpenSaveShell::StartProgress(std::int64_t range) {
    Form_.StartProgress(range, Form_.StatusModel().SimpleText());
}

void TMainFormOpenSaveShell::Progress(std::int64_t position) { Form_.StepProgress(position); }

// The progress ends as complete, however far it got.
void TMainFormOpenSaveShell::StopProgress() { Form_.EndProgress(true); }
