#pragma once
// The events the document window announces, by the ids of the program's event
// names; whoever listens (the sound player) attaches sounds to them.
#include <cstdint>
#include <optional>

inline constexpr std::int32_t kEventStartDrag = 10000;
inline constexpr std::int32_t kEventDragDrop = 10020;
inline constexpr std::int32_t kEventHandCapture = 10040;
inline constexpr std::int32_t kEventHandRelease = 10060;
inline constexpr std::int32_t kEventMagnifierShrink = 10100;
inline constexpr std::int32_t kEventMagnifierEnlarge = 10120;
inline constexpr std::int32_t kEventClickUrl = 10140;
inline constexpr std::int32_t kEventMouseClick = 13000;

// The event of a typed key: TYPE_KEY_A..Z for letters, TYPE_KEY_0..9 for digits,
// TYPE_SPACE for the space bar; none for other keys.
inline std::optional<std::int32_t> TypingEvent(std::uint32_t virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return 12100 + static_cast<std::int32_t>(virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return 12200 + static_cast<std::int32_t>(virtualKey - '0');
    if (virtualKey == ' ') return 12300;
    return std::nullopt;
}
