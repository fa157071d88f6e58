#pragma once
// The program's message boxes. Each is shown in the first presentation that
// works: the transparent glass form (when the option asks for it), the
// toolkit's standard message dialog, a plain box with OK, and, when even that
// cannot be shown, the out-of-memory text on the standard error stream.
#include <QString>
#include <string>

#include "foundation/user_interface.h"
#include "platform/color.h"

struct TMessageDlgInfo {
    QString Text;  // lines separated by '\n'
    TMessageKind Kind = TMessageKind::Information;
    TMsgButtons Buttons = 0;
    TColor BackColor = kWhite;
    TColor TextColor = kBlack;
    TColor BorderColor = kWhite;
};

struct TMessageBoxSettings {
    bool Glass = true;
    // While the program ends no dialog of its own is made: a plain box, result 2.
    bool Terminating = false;
    QString ApplicationTitle;
    std::string OutOfMemoryText = "Out Of Memory";
};

// The modal result of the button chosen.
int ShowMessageBoxQt(const TMessageDlgInfo& info, const TMessageBoxSettings& settings);

// "Warning", "Error", "Information", "Confirm"; the application title for a custom message.
QString MessageBoxTitle(TMessageKind kind, const QString& applicationTitle);
QString MessageButtonCaption(TMsgButton button);
