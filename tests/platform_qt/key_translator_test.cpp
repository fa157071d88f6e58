#include "platform/qt/key_translator.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include "foundation/hot_key_table.h"

namespace {

struct KeyCase {
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    quint32 ScanCode;
    quint32 NativeModifiers;
    TKeyStroke Expected;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

const KeyCase kKeys[] = {
    // Without a scan code (offscreen, synthesised): what Qt reports.
    {Qt::Key_A, kNone, 0, 0, {'A', 0, false}},
    {Qt::Key_Z, kCtrl | kShift, 0, 0, {'Z', kHotKeyCtrl | kHotKeyShift, false}},
    {Qt::Key_7, Qt::AltModifier, 0, 0, {'7', kHotKeyAlt, false}},
    {Qt::Key_Minus, kCtrl, 0, 0, {0xBD, kHotKeyCtrl, false}},
    {Qt::Key_Underscore, kCtrl | kShift, 0, 0, {0xBD, kHotKeyCtrl | kHotKeyShift, false}},
    {Qt::Key_Plus, kCtrl | kShift, 0, 0, {0xBB, kHotKeyCtrl | kHotKeyShift, false}},
    {Qt::Key_BracketLeft, kCtrl, 0, 0, {0xDB, kHotKeyCtrl, false}},
    {Qt::Key_BraceRight, kCtrl | kShift, 0, 0, {0xDD, kHotKeyCtrl | kHotKeyShift, false}},
    {Qt::Key_Exclam, kShift, 0, 0, {'1', kHotKeyShift, false}},
    {Qt::Key_Left, kShift, 0, 0, {0x25, kHotKeyShift, false}},
    {Qt::Key_Down, kNone, 0, 0, {0x28, 0, false}},
    {Qt::Key_PageDown, kCtrl, 0, 0, {0x22, kHotKeyCtrl, false}},
    {Qt::Key_F1, kNone, 0, 0, {0x70, 0, false}},
    {Qt::Key_F12, kShift, 0, 0, {0x7B, kHotKeyShift, false}},
    {Qt::Key_Escape, kNone, 0, 0, {0x1B, 0, false}},
    {Qt::Key_Backtab, kShift, 0, 0, {0x09, kHotKeyShift, false}},
    // The keypad has codes of its own for digits and operators, not for its navigation keys.
    {Qt::Key_5, kKeypad, 0, 0, {0x65, 0, false}},
    {Qt::Key_Plus, kKeypad, 0, 0, {0x6B, 0, false}},
    {Qt::Key_Slash, kKeypad, 0, 0, {0x6F, 0, false}},
    {Qt::Key_Home, kKeypad, 0, 0, {0x24, 0, false}},
    {Qt::Key_Enter, kKeypad, 0, 0, {0x0D, 0, false}},
    // With a scan code the key's position decides: a German Z sits where a US Y does,
    // a Cyrillic letter and a shifted symbol give the key that carries them.
    {Qt::Key_Z, kCtrl, 29, 0, {'Y', kHotKeyCtrl, false}},
    {0x0444, kCtrl, 38, 0, {'A', kHotKeyCtrl, false}},
    {Qt::Key_Question, kShift, 20, 0, {0xBD, kHotKeyShift, false}},
    {Qt::Key_Less, kNone, 94, 0, {0xE2, 0, false}},
    // Keys off the main block keep Qt's key even with a scan code.
    {Qt::Key_Right, kNone, 114, 0, {0x27, 0, false}},
    // The level-three shift: Qt's group switch, X11's Mod5, or the AltGr key itself.
    {Qt::Key_Q, Qt::GroupSwitchModifier, 24, 0, {'Q', 0, true}},
    {Qt::Key_At, kNone, 24, 0x80, {'Q', 0, true}},
    {Qt::Key_AltGr, kNone, 108, 0, {0x12, 0, true}},
    // A key with no code of ours.
    {Qt::Key_Dead_Acute, kNone, 0, 0, {0, 0, false}},
};

TEST(KeyTranslator, TranslatesEvents) {
    for (const KeyCase& c : kKeys) {
        const QKeyEvent event(QEvent::KeyPress, c.QtKey, c.Modifiers, c.ScanCode, 0, c.NativeModifiers);
        const TKeyStroke stroke = TranslateKey(event);
        EXPECT_EQ(stroke.VirtualKey, c.Expected.VirtualKey) << std::hex << c.QtKey << " scan " << c.ScanCode;
        EXPECT_EQ(stroke.Shift, c.Expected.Shift) << std::hex << c.QtKey;
        EXPECT_EQ(stroke.AltGr, c.Expected.AltGr) << std::hex << c.QtKey;
    }
}

TEST(KeyTranslator, HotKeyCodePutsTheShiftStateBelowTheKey) {
    EXPECT_EQ(HotKeyCode({'S', kHotKeyCtrl, false}), 0x5304u);
    EXPECT_EQ(HotKeyCode({0x70, kHotKeyShift | kHotKeyCtrl, false}), 0x7005u);
    EXPECT_EQ(HotKeyCode({}), 0u);
}

}  // namespace
