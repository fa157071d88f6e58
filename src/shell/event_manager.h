#pragma once
// The moments the program announces (start, a warning box, a document opened, a
// key typed...): each has an id and a fixed name, and every listener hears them.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct TEventName {
    std::int32_t Id;
    std::string_view Name;
};

// "" for an id that names no event.
std::string_view EventName(std::int32_t id);

class TEventManager {
public:
    using TListener = std::function<void(std::int32_t id)>;
    void AddListener(TListener listener) { Listeners_.push_back(std::move(listener)); }
    // Every listener, in the order they were added.
    void RaiseEvent(std::int32_t id) const;

private:
    std::vector<TListener> Listeners_;
};

TEventManager& EventManager();
// Routes the program's sound events to the event manager and plays the desktop's
// event sounds for the moments that have one, where a player is installed.
void InstallDesktopEventSounds();
