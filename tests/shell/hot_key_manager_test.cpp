/*
 * Covers the text written for a key code, the lookup between keys and commands in the built-in
 * table, and chords of two keys. A key code packs the modifiers, the key and a chord's second key
 * into one number, which the tests build with a single helper. THotKeyChord remembers a first key
 * between calls, so the order of the KeyDown calls matters in its tests. MainWindowHotKey handles
 * each press on its own.
 */
#include "shell/hot_key_manager.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kCtrl = kHotKeyCtrl;
constexpr std::uint32_t kShift = kHotKeyShift;
constexpr std::uint32_t kAlt = kHotKeyAlt;

// The key goes into bits 8 to 15 and a chord's second key into bits 16 to 23, beside the modifier
// flags. K followed by A without modifiers gives 0x414B00.
std::uint32_t Code(std::uint32_t shift, std::uint8_t vk, std::uint8_t second = 0) {
    return shift | (std::uint32_t{vk} << 8) | (std::uint32_t{second} << 16);
}

TEST(HotKeyText, WritesModifiersInOrderAndTheChordsSecondKeyBare) {
    const struct {
        std::uint32_t Code;
        const char* Text;
    } cases[] = {
        {Code(kCtrl, 'Z'), "Ctrl+Z"},
        {Code(0, 0x7B), "F12"},
        {Code(kShift | kCtrl, 'K', 'A'), "Shift+Ctrl+K, A"},
        {Code(kShift | kCtrl | kAlt, 0x74), "Shift+Ctrl+Alt+F5"},
        {Code(kAlt, 0x08), "Alt+Backspace"},
        {Code(kCtrl, 0x6D), "Ctrl+Num -"},
        {Code(kCtrl, 'K', 192), "Ctrl+K, `"},
        {Code(kShift, 0x2D), "Shift+Ins"},
        {Code(kCtrl, 0x20), "Ctrl+Space"},
        {Code(0, 0x0D), "Enter"},
        {Code(kCtrl, 0xFF), ""},
    };
    // The last case is a key without a name: the whole text is empty, with no "Ctrl+" left over.
    for (const auto& c : cases) EXPECT_EQ(THotKeyManager::HotKeyText(c.Code), c.Text);
}

TEST(HotKeyManager, LooksUpKeysAndCommandsOfTheShippedTable) {
    THotKeyManager keys;
    EXPECT_EQ(keys.KeyToCommand(Code(kCtrl, 'S')), 180);
    EXPECT_EQ(keys.KeyToCommand(Code(0, 0x71)), 180);  // F2
    // Two keys lead to command 180, and the reverse lookup settles on Ctrl+S, which is also the
    // key shown in the caption.
    EXPECT_EQ(keys.CommandToKey(180), Code(kCtrl, 'S'));
    // A key that only begins chords gives 0, while a key with no binding, such as Alt+Q below,
    // gives -1.
    EXPECT_EQ(keys.KeyToCommand(Code(kCtrl, 'K')), 0);
    EXPECT_TRUE(keys.IsChordPrefix(Code(kCtrl, 'K')));
    EXPECT_TRUE(keys.IsChordPrefix(Code(kShift | kCtrl, 'K')));
    EXPECT_TRUE(keys.IsChordPrefix(Code(kShift | kAlt, 'K')));
    EXPECT_FALSE(keys.IsChordPrefix(Code(kCtrl, 'S')));
    EXPECT_FALSE(keys.IsChordPrefix(0));
    EXPECT_EQ(keys.KeyToCommand(Code(kCtrl, 'Q', 0)), 9260);
    EXPECT_EQ(keys.KeyToCommand(Code(kAlt, 'Q')), -1);
    // Code 0 means that the command has no key; its caption then gets no tab.
    EXPECT_EQ(keys.CommandToKey(160), 0u);
    EXPECT_EQ(keys.CaptionWithKey(180, "&Save"), "&Save\tCtrl+S");
    EXPECT_EQ(keys.CaptionWithKey(160, "Clos&e All"), "Clos&e All");
    // The bindings that name the keys they mean, not characters' codes.
    EXPECT_EQ(keys.KeyToCommand(Code(kShift | kAlt, 189)), 3008);
    EXPECT_EQ(keys.KeyToCommand(Code(kAlt, 187)), 4120);
    EXPECT_EQ(keys.KeyToCommand(Code(kShift | kAlt, '0')), 9246);
}

TEST(HotKeyChord, ASecondKeyCompletesTheChord) {
    THotKeyManager keys;
    THotKeyChord chord(keys);
    THotKeyResult first = chord.KeyDown('K', kShift | kCtrl, false);
    EXPECT_EQ(first.Command, -1);
    EXPECT_TRUE(first.Consumed);
    // Shift and Ctrl are still held; they neither end the chord nor count.
    EXPECT_FALSE(chord.KeyDown(0x10, kShift | kCtrl, false).Consumed);
    THotKeyResult second = chord.KeyDown('W', kShift | kCtrl, false);
    EXPECT_EQ(second.Command, 6172);
    EXPECT_TRUE(second.Consumed);
    // With nothing pending, the next press is looked up as a key of its own again.
    EXPECT_EQ(chord.Pending(), 0u);
    EXPECT_EQ(chord.KeyDown('S', kCtrl, false).Command, 180);
}

TEST(HotKeyChord, AnUnboundSecondKeyIsSwallowedAndEndsTheChord) {
    THotKeyManager keys;
    THotKeyChord chord(keys);
    chord.KeyDown('K', kCtrl, false);
    THotKeyResult second = chord.KeyDown('J', 0, false);
    EXPECT_EQ(second.Command, -1);
    EXPECT_TRUE(second.Consumed);
    // The same key is left alone now, which shows that the failed chord was dropped and not kept
    // waiting.
    THotKeyResult plain = chord.KeyDown('J', 0, false);
    EXPECT_FALSE(plain.Consumed);
}

TEST(HotKeyChord, StyleKeysComeAfterTheTable) {
    THotKeyManager keys;
    THotKeyChord chord(keys);
    std::uint32_t asked = 0;
    const auto styles = [&](std::uint32_t code) {
        asked = code;
        return code == Code(kCtrl | kAlt, 'H');
    };
    EXPECT_TRUE(chord.KeyDown('H', kCtrl | kAlt, false, styles).Consumed);
    EXPECT_EQ(asked, Code(kCtrl | kAlt, 'H'));
    // Cleared so that a zero afterwards proves the styles were not asked about a key the table
    // already binds.
    asked = 0;
    EXPECT_EQ(chord.KeyDown('S', kCtrl, false, styles).Command, 180);
    EXPECT_EQ(asked, 0u);
}

TEST(HotKeyChord, KeysTypedWithAltGrAreNeverHotKeys) {
    THotKeyManager keys;
    THotKeyChord chord(keys);
    // Ctrl+Alt+Left would compress text; with the right Alt it is a character.
    EXPECT_FALSE(chord.KeyDown(0x25, kCtrl | kAlt, true).Consumed);
    chord.KeyDown('K', kCtrl, false);
    // With a chord pending, an AltGr press is not taken as its second key: it passes through and
    // the chord is given up.
    EXPECT_FALSE(chord.KeyDown('W', kCtrl | kAlt, true).Consumed);
    EXPECT_EQ(chord.Pending(), 0u);
    EXPECT_EQ(MainWindowHotKey(keys, 0x25, kCtrl | kAlt, true).Command, -1);
}

TEST(HotKeyChord, TheMainWindowKnowsNoChords) {
    THotKeyManager keys;
    EXPECT_EQ(MainWindowHotKey(keys, 'O', kCtrl, false).Command, 120);
    const THotKeyResult prefix = MainWindowHotKey(keys, 'K', kCtrl, false);
    EXPECT_EQ(prefix.Command, -1);
    // The first key of a chord is taken even though no second key will be waited for; the J that
    // follows is not.
    EXPECT_TRUE(prefix.Consumed);
    EXPECT_FALSE(MainWindowHotKey(keys, 'J', 0, false).Consumed);
}

}  // namespace
