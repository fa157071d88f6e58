/*
 * Looks keys up in the hot key table, names them for menus and follows two-key chords. A key code
 * holds the modifiers in its low byte, the first key in the next and a chord's second key in the
 * third. Command 0 in the table marks the first key of a chord. THotKeyChord keeps that key in
 * Pending_ until the next key press, while MainWindowHotKey keeps no state.
 */
#include "shell/hot_key_manager.h"

#include "foundation/resources.h"

namespace {

constexpr std::uint32_t kVkMask = 0xFF;

std::uint32_t FirstKeyOf(std::uint32_t code) { return code & 0xFFFF; }

std::string ModifierText(std::uint32_t shiftState) {
    std::string text;
    if (shiftState & kHotKeyShift) text += "Shift+";
    if (shiftState & kHotKeyCtrl) text += "Ctrl+";
    if (shiftState & kHotKeyAlt) text += "Alt+";
    return text;
}

}  // namespace

THotKeyManager::THotKeyManager() : THotKeyManager(LoadResourceData("HOTKEYTABLE", "HOTKEYTABLE")) {}

THotKeyManager::THotKeyManager(std::span<const std::uint8_t> table) : Table_(table) {}

std::int32_t THotKeyManager::KeyToCommand(std::uint32_t code) const {
    // From the end, so of two bindings of one key the later one wins.
    for (std::size_t i = Table_.Count(); i-- > 0;)
        if (Table_.KeyCode(i) == code) return Table_.CommandId(i);
    return -1;
}

std::uint32_t THotKeyManager::CommandToKey(std::int32_t id) const {
    // Id 0 marks chord prefixes in the table, so it is no command whose key could be shown.
    if (id == 0) return 0;
    return Table_.KeyForCommand(id);
}

// Code 0 means that no key is pending, so it must not count as a prefix.
bool THotKeyManager::IsChordPrefix(std::uint32_t code) const { return code != 0 && KeyToCommand(code) == 0; }

// Code 0x414B00 has no modifiers, first key 0x4B and second key 0x41, and gives "K, A". A first
// key without a name gives an empty text, and CaptionWithKey then leaves the caption as it is.
std::string THotKeyManager::HotKeyText(std::uint32_t code) {
    const std::string first = VirtualKeyName(static_cast<std::uint8_t>((code >> 8) & kVkMask));
    if (first.empty()) return {};
    std::string text = ModifierText(code & kVkMask) + first;
    if (const std::uint8_t second = static_cast<std::uint8_t>((code >> 16) & kVkMask); second != 0)
        text += ", " + VirtualKeyName(second);
    return text;
}

std::string THotKeyManager::CaptionWithKey(std::int32_t id, const std::string& caption) const {
    const std::uint32_t key = CommandToKey(id);
    const std::string text = key ? HotKeyText(key) : std::string();
    return text.empty() ? caption : caption + "\t" + text;
}

std::string VirtualKeyName(std::uint8_t vk) {
    switch (vk) {
        case 0x08: return "Backspace";
        case 0x09: return "Tab";
        case 0x0D: return "Enter";
        case 0x13: return "Pause";
        case 0x1B: return "Esc";
        case 0x20: return "Space";
        case 0x21: return "PgUp";
        case 0x22: return "PgDn";
        case 0x23: return "End";
        case 0x24: return "Home";
        case 0x25: return "Left";
        case 0x26: return "Up";
        case 0x27: return "Right";
        case 0x28: return "Down";
        case 0x2D: return "Ins";
        case 0x2E: return "Del";
        case 0x6A: return "Num *";
        case 0x6B: return "Num +";
        case 0x6D: return "Num -";
        case 0x6E: return "Num .";
        case 0x6F: return "Num /";
        case 186: return ";";
        case 187: return "=";
        case 188: return ",";
        case 189: return "-";
        case 190: return ".";
        case 191: return "/";
        case 192: return "`";
        case 219: return "[";
        case 220: return "\\";
        case 221: return "]";
        case 222: return "'";
        default: break;
    }
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    // 0x63 is 3 above 0x60 and gives "Num 3".
    if (vk >= 0x60 && vk <= 0x69) return "Num " + std::string(1, static_cast<char>('0' + vk - 0x60));
    // 0x7B - 0x70 + 1 is 12, so 0x7B gives "F12"; the range ends at F24.
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
    return {};
}

THotKeyResult THotKeyChord::KeyDown(std::uint32_t vk, std::uint32_t shiftState, bool rightAlt,
                                    const TStyleKeys& styleKeys) {
    // Pending_ stays as it is here, so pressing Shift or Ctrl between the two keys does not break
    // the chord.
    if (vk == 0 || IsModifierKey(vk)) return {};
    if (rightAlt) {
        // A character typed through AltGr ends a chord and is never a hot key.
        Pending_ = 0;
        return {};
    }
    const bool secondKey = Keys_.IsChordPrefix(Pending_);
    // The modifiers of a second key are ignored: after 0x4B00, key 0x41 gives 0x414B00 whether or
    // not Ctrl is still held.
    const std::uint32_t code =
        secondKey ? FirstKeyOf(Pending_) | ((vk & kVkMask) << 16) : (shiftState & kVkMask) | ((vk & kVkMask) << 8);
    THotKeyResult result;
    if (const std::int32_t command = Keys_.KeyToCommand(code); command >= 0) {
        // A chord prefix is consumed but has nothing to execute, so its 0 becomes -1.
        result.Command = command == 0 ? -1 : command;
        result.Consumed = true;
    } else {
        // A second key that completes no chord is consumed too, so it does not type a character.
        result.Consumed = (styleKeys && styleKeys(code)) || secondKey;
    }
    // Any key that is not itself a prefix ends the chord, matched or not.
    Pending_ = Keys_.IsChordPrefix(code) ? code : 0;
    return result;
}

THotKeyResult MainWindowHotKey(const THotKeyManager& keys, std::uint32_t vk, std::uint32_t shiftState, bool rightAlt) {
    if (vk == 0 || IsModifierKey(vk) || rightAlt) return {};
    const std::int32_t command = keys.KeyToCommand((shiftState & kVkMask) | ((vk & kVkMask) << 8));
    // Unlike KeyDown, an unbound key is left unconsumed here.
    if (command < 0) return {};
    return {command == 0 ? -1 : command, true};
}
