#pragma once
// The sound events editing plays. The shell installs the player of the
// event sounds; until then (and in tests without one) nothing is heard.
#include <cstdint>
#include <functional>

enum TSoundEvent : std::int32_t {
    seCopy = 2320,              // "COPY"
    seFormatByTemplate = 10080, // "FORMATBYTEMPLATE"
};

using TSoundEventPlayer = std::function<void(std::int32_t eventId)>;

void InstallSoundEventPlayer(TSoundEventPlayer player);
void PlaySoundEvent(std::int32_t eventId);
