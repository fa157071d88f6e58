#pragma once
// The one translation of a toolkit key event into the virtual-key code and shift state the
// hot-key table, the document window and the keyboard switch speak.
#include <cstdint>

class QKeyEvent;

// Virtual-key codes the program names itself; the rest follow the same numbering
// (letters and digits are their capital ASCII codes).
inline constexpr std::uint32_t kVkBack = 0x08, kVkTab = 0x09, kVkClear = 0x0C, kVkReturn = 0x0D;
inline constexpr std::uint32_t kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
inline constexpr std::uint32_t kVkEscape = 0x1B, kVkSpace = 0x20;
inline constexpr std::uint32_t kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24;
inline constexpr std::uint32_t kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
inline constexpr std::uint32_t kVkInsert = 0x2D, kVkDelete = 0x2E;
inline constexpr std::uint32_t kVkF1 = 0x70;

struct TKeyStroke {
    std::uint32_t VirtualKey = 0;  // 0: a key with no code of its own (a dead key, a symbol)
    std::uint32_t Shift = 0;       // kHotKeyShift | kHotKeyAlt | kHotKeyCtrl
    bool AltGr = false;            // the right Alt (level three) is held: a character, not a chord

    bool operator==(const TKeyStroke&) const = default;
};

// Letters, digits and punctuation come from the key's physical position when the event
// carries an XKB key code, so hot keys stay where they are on every layout; otherwise
// (the offscreen platform, synthesised events) from the key Qt reports.
TKeyStroke TranslateKey(const QKeyEvent& event);

// The key code of the hot-key table for a single stroke: shift state in the low byte,
// virtual key in the next.
std::uint32_t HotKeyCode(const TKeyStroke& stroke);

// The parts, usable without an event.
std::uint32_t VirtualKeyOfQtKey(int qtKey, bool keypad);
std::uint32_t VirtualKeyOfScanCode(std::uint32_t xkbKeyCode);
