#pragma once
// The windowed form of the user-interface service: the program's own message
// boxes. Without a screen (the offscreen platform of tests) nobody could answer
// a box, so messages then go to the standard error stream and questions take
// their default.
#include <functional>

#include "foundation/user_interface.h"

class TQtUserInterface : public TUserInterface {
public:
    int ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) override;
    void ShowFatalError(const std::string& text) override;

    // The option "Transparent Message Windows"; on until the options say otherwise.
    std::function<bool()> GlassDialogs;
    // Set once the program has begun to end.
    bool Terminating = false;
};
