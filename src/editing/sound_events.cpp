/*
 * Forwards sound event numbers to one installed player function, and ignores them while none is
 * installed.
 */
#include "editing/sound_events.h"

#include <utility>

namespace {

TSoundEventPlayer& Player() {
    static TSoundEventPlayer player;
    return player;
}

}  // namespace

void InstallSoundEventPlayer(TSoundEventPlayer player) { Player() = std::move(player); }

void PlaySoundEvent(std::int32_t eventId) {
    if (Player()) Player()(eventId);
}
