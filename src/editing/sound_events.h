#pragma once
// The sound events editing plays. The shell installs the player of the
// event sounds; until then (and in tests without one) nothing is heard.
#include <cstdint>
#include <functional>

enum TSoundEvent : std::int32_t {
    seCopy = 2320,              // "COPY"
    seFormatByTemplate = 10080, // "FORMATBYTEMPLATE"
    sePaste = 2340,             // "PASTE"
    seCut = 2360,               // "CUT"
    seClippyBankAppend = 2380,  // "CLIPPYBANK_APPEND"
    seClippyBankCut = 2385,     // "CLIPPYBANK_CUT"
    seClippyBankClear = 2400,   // "CLIPPYBANK_CLEAR"
    seClippyBankPaste = 2420,   // "CLIPPYBANK_PASTE"
    seTextFound = 2500,         // "TEXTFOUND"
};

using TSoundEventPlayer = std::function<void(std::int32_t eventId)>;

void InstallSoundEventPlayer(TSoundEventPlayer player);
void PlaySoundEvent(std::int32_t eventId);
