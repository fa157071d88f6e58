/*
 * Reduces a Qt key event to a virtual-key code, a shift mask and an AltGr flag. TranslateKey looks
 * up the physical key first and turns to the Qt key when that table has no entry, as for arrows
 * and function keys. Keypad events skip the physical step and get codes of their own where these
 * exist. HotKeyCode then packs the stroke into one number.
 */
#include "platform/qt/key_translator.h"

#include <QKeyEvent>
#include <utility>

#include "foundation/hot_key_table.h"

namespace {

using TKeyPair = std::pair<int, std::uint32_t>;

// Holds what the arithmetic in VirtualKeyOfQtKey does not cover. Several Qt keys may share a code:
// Key_Exclam gives '1', since on a US keyboard both sit on one key.
constexpr TKeyPair kQtKeys[] = {
    {Qt::Key_Backspace, kVkBack}, {Qt::Key_Tab, kVkTab}, {Qt::Key_Backtab, kVkTab},
    {Qt::Key_Clear, kVkClear}, {Qt::Key_Return, kVkReturn}, {Qt::Key_Enter, kVkReturn},
    {Qt::Key_Shift, kVkShift}, {Qt::Key_Control, kVkControl}, {Qt::Key_Alt, kVkMenu},
    {Qt::Key_AltGr, kVkMenu}, {Qt::Key_Pause, 0x13}, {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, kVkEscape}, {Qt::Key_Space, kVkSpace},
    {Qt::Key_PageUp, kVkPrior}, {Qt::Key_PageDown, kVkNext}, {Qt::Key_End, kVkEnd},
    {Qt::Key_Home, kVkHome}, {Qt::Key_Left, kVkLeft}, {Qt::Key_Up, kVkUp},
    {Qt::Key_Right, kVkRight}, {Qt::Key_Down, kVkDown}, {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, kVkInsert}, {Qt::Key_Delete, kVkDelete}, {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B}, {Qt::Key_Super_L, 0x5B}, {Qt::Key_Super_R, 0x5C}, {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90}, {Qt::Key_ScrollLock, 0x91},
    // Punctuation of the US layout, shifted or not, at the key that bears it.
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA}, {Qt::Key_Equal, 0xBB}, {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC}, {Qt::Key_Less, 0xBC}, {Qt::Key_Minus, 0xBD}, {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE}, {Qt::Key_Greater, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// Keys of the numeric keypad that have codes of their own there.
constexpr TKeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E}, {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// XKB key codes (evdev plus 8) of the main block, with the key they carry on a US layout.
constexpr TKeyPair kScanCodes[] = {
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'},
    {18, '9'}, {19, '0'}, {20, 0xBD}, {21, 0xBB},
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'},
    {32, 'O'}, {33, 'P'}, {34, 0xDB}, {35, 0xDD},
    {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'},
    {46, 'L'}, {47, 0xBA}, {48, 0xDE}, {49, 0xC0}, {51, 0xDC},
    {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
    {59, 0xBC}, {60, 0xBE}, {61, 0xBF}, {94, 0xE2},
};

// Zero stands for not found, so no table may map a key to 0.
template <std::size_t N>
std::uint32_t Find(const TKeyPair (&table)[N], int key) {
    for (const auto& [from, to] : table)
        if (from == key) return to;
    return 0;
}

// X11's Mod5, where XKB puts the level-three shift.
constexpr quint32 kLevelThreeMask = 0x80;

}  // namespace

// The keypad's 3 gives 0x60 + 3 = 0x63. Keypad keys without a special code, such as Enter, fall
// through to the general rules.
std::uint32_t VirtualKeyOfQtKey(int qtKey, bool keypad) {
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + static_cast<std::uint32_t>(qtKey - Qt::Key_0);
        if (const std::uint32_t code = Find(kKeypadKeys, qtKey)) return code;
    }
    // Qt numbers these keys by their ASCII capitals, so Key_A is already 0x41.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<std::uint32_t>(qtKey);
    // Key_F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kVkF1 + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
    return Find(kQtKeys, qtKey);
}

// XKB code 24 gives 'Q' even where the layout prints another letter on that key.
std::uint32_t VirtualKeyOfScanCode(std::uint32_t xkbKeyCode) {
    return Find(kScanCodes, static_cast<int>(xkbKeyCode));
}

TKeyStroke TranslateKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    TKeyStroke stroke;
    // Codes outside the main block, and 0 from events without one, leave VirtualKey at 0 for the
    // next step.
    if (!keypad) stroke.VirtualKey = VirtualKeyOfScanCode(event.nativeScanCode());
    if (stroke.VirtualKey == 0) stroke.VirtualKey = VirtualKeyOfQtKey(event.key(), keypad);
    if (modifiers.testFlag(Qt::ShiftModifier)) stroke.Shift |= kHotKeyShift;
    if (modifiers.testFlag(Qt::AltModifier)) stroke.Shift |= kHotKeyAlt;
    if (modifiers.testFlag(Qt::ControlModifier)) stroke.Shift |= kHotKeyCtrl;
    // Pressing AltGr itself may not yet show in the modifiers, so the key is tested too.
    stroke.AltGr = modifiers.testFlag(Qt::GroupSwitchModifier) || event.key() == Qt::Key_AltGr ||
                   (event.nativeModifiers() & kLevelThreeMask) != 0;
    return stroke;
}

// With no modifiers F1 gives 0x70 << 8 = 0x7000. The shift bits must fit in the low byte or they
// would run into the key. AltGr is not encoded, so a caller that cares must test it.
std::uint32_t HotKeyCode(const TKeyStroke& stroke) {
    return stroke.Shift | (stroke.VirtualKey << 8);
}
