#pragma once
// The hot keys of the "HOTKEYTABLE" resource: single keys and two-key chords, their
// texts for menus and hints, and the chord state a window keeps between key presses.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "foundation/hot_key_table.h"

class THotKeyManager {
public:
    // Over the program's own table.
    THotKeyManager();
    explicit THotKeyManager(std::span<const std::uint8_t> table);

    // The command bound to `code` (0 for a chord prefix), or -1.
    std::int32_t KeyToCommand(std::uint32_t code) const;
    // The key stored first for `id`, or 0.
    std::uint32_t CommandToKey(std::int32_t id) const;
    bool IsChordPrefix(std::uint32_t code) const;
    // "Shift+Ctrl+K, A": modifiers in the order Shift, Ctrl, Alt; a chord's second key bare.
    static std::string HotKeyText(std::uint32_t code);
    // The caption, a tab and the key text when `id` has a hot key; else the caption.
    std::string CaptionWithKey(std::int32_t id, const std::string& caption) const;

private:
    THotKeyTable Table_;
};

// The name of one virtual key as menus show it ("F12", "Del", "Num +"); empty for
// a key without a name.
std::string VirtualKeyName(std::uint8_t vk);

struct THotKeyResult {
    std::int32_t Command = -1;  // the command to execute, -1 for none
    bool Consumed = false;      // the key goes no further
};

// The pending first key of a chord, as one document window keeps it.
class THotKeyChord {
public:
    // Matches a document's style hot keys; true when one was applied.
    using TStyleKeys = std::function<bool(std::uint32_t code)>;

    explicit THotKeyChord(const THotKeyManager& keys) : Keys_(keys) {}

    // A key pressed in a document window: `shiftState` holds kHotKeyShift, kHotKeyCtrl and
    // kHotKeyAlt; `rightAlt` is set while AltGr is down, whose keys type characters.
    THotKeyResult KeyDown(std::uint32_t vk, std::uint32_t shiftState, bool rightAlt, const TStyleKeys& styleKeys = {});
    std::uint32_t Pending() const { return Pending_; }
    void Reset() { Pending_ = 0; }

private:
    const THotKeyManager& Keys_;
    std::uint32_t Pending_ = 0;
};

// A key that reached the main window with no document window focused: no chords.
THotKeyResult MainWindowHotKey(const THotKeyManager& keys, std::uint32_t vk, std::uint32_t shiftState, bool rightAlt);

// Shift, Ctrl and Alt, left, right or either: never hot keys themselves.
inline constexpr bool IsModifierKey(std::uint32_t vk) { return (vk >= 0x10 && vk <= 0x12) || (vk >= 0xA0 && vk <= 0xA5); }
