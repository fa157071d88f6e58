/*
 * Recognises a double press in steps held in State_: 1 first press, 2 first release, 3 second
 * press.
 */
#include "shell/toolbar_switch.h"

void TToolbarSwitch::KeyDown(int virtualKey, int shiftState, bool hideAll) {
    if (hideAll) return;
    const int key = Option_ & 0xFF, shift = Option_ >> 8 & 0xFF;
    if (virtualKey == key && shiftState == shift) {
        // Auto-repeated key-downs arrive in state 1 or 3 and change nothing.
        if (State_ == 0) State_ = 1;
        else if (State_ == 2) State_ = 3;
        return;
    }
    State_ = 0;
}

bool TToolbarSwitch::KeyUp(int virtualKey, bool shiftKeyDown, std::int64_t tickMs, std::int64_t doubleClickMs) {
    if (virtualKey != (Option_ & 0xFF) || shiftKeyDown) {
        State_ = 0;
        return false;
    }
    if (State_ == 1) {
        State_ = 2;
        Tick_ = tickMs;
    } else if (State_ == 3) {
        // Time runs from release to release; a late second release counts as a new first one.
        if (tickMs - Tick_ <= doubleClickMs) {
            State_ = 0;
            return true;
        }
        Tick_ = tickMs;
        State_ = 2;
    }
    return false;
}
