#pragma once
// The double press of the switch key (Ctrl by default) that swaps the toolbars'
// command sets: pressed and released twice within the double-click time, with
// no other key between and no shift key held at the release.
#include <cstdint>

class TToolbarSwitch {
public:
    // `option`: low byte the virtual-key code, next byte the shift state (1041 = Ctrl).
    explicit TToolbarSwitch(std::int32_t option = 1041) : Option_(option) {}
    void SetOption(std::int32_t option) { Option_ = option; }

    void KeyDown(int virtualKey, int shiftState, bool hideAll);
    // True when this release completes the double press.
    bool KeyUp(int virtualKey, bool shiftKeyDown, std::int64_t tickMs, std::int64_t doubleClickMs);
    int State() const { return State_; }

private:
    std::int32_t Option_;
    int State_ = 0;
    std::int64_t Tick_ = 0;
};
