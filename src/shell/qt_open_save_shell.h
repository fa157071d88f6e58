#pragma once
// The file dialogs of opening and saving until the program's own dialogs
// arrive: the toolkit's save dialog, and the detected format taken as it is.
// Without a screen the questions are cancelled, as the headless form does.
#include "formats/open_save_shell.h"

class TQtOpenSaveShell : public THeadlessOpenSaveShell {
public:
    bool ConfirmFormat(const TConfirmFormatInfo& info, int& format) override;
    bool AskSaveName(TSaveDialogRequest& request) override;
};
