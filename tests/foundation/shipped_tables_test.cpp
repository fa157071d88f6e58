// The menus, hints, hot keys, toolbar images, help topics and tips compiled
// into the program, read back through the same readers the shell uses.
#include "foundation/hot_key_table.h"
#include "foundation/indexed_string_table.h"
#include "foundation/menu_resource.h"
#include "foundation/resources.h"
#include "foundation/tips.h"
#include "foundation/toolbar_image_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// The name goes in twice because each of these tables is stored under a second key equal to its
// own name; the menus share one key instead, see Menu.
std::span<const std::uint8_t> Resource(const char* name) { return LoadResourceData(name, name); }

// Reads the entry count from the first four bytes, low byte first: 77 00 00 00 in hex gives 119. A
// table too short to hold a count gives -1, which can't be mistaken for a real one.
std::int32_t IndexedCount(std::span<const std::uint8_t> table) {
    if (table.size() < 4) return -1;
    // The top byte is made unsigned before the shift, since a byte promotes to int and a value of
    // 128 or more moved up by 24 bits would not fit there.
    return static_cast<std::int32_t>(table[0] | table[1] << 8 | table[2] << 16 |
                                     static_cast<std::uint32_t>(table[3]) << 24);
}

// Loads and parses the menu anew on each call. The caller has to keep the returned vector for as
// long as it uses a pointer to an item inside it.
std::vector<TMenuResourceItem> Menu(const char* name) {
    return ParseMenuResource(LoadResourceData(name, "SOLVANTAMENU"));
}

// Counts the items of this level and then adds those of each submenu, at any depth. A submenu's
// own entry and the "-" separators count too, so OPENDOCUMENT, with one item that has three
// children, gives 1 + 3 = 4.
std::size_t CountItems(const std::vector<TMenuResourceItem>& items) {
    std::size_t n = items.size();
    for (const auto& item : items) n += CountItems(item.Children);
    return n;
}

constexpr std::uint32_t kShift = kHotKeyShift, kAlt = kHotKeyAlt, kCtrl = kHotKeyCtrl;
// Packs a key the way the table stores it: shift state in the low byte, first key from bit 8,
// second key from bit 16. Key(kCtrl, 'K', 'W') is kCtrl | 0x4B00 | 0x570000; a second key of 0
// means a single stroke.
constexpr std::uint32_t Key(std::uint32_t shift, std::uint32_t vk, std::uint32_t second = 0) {
    return shift | vk << 8 | second << 16;
}

}  // namespace

// topLevel counts the outermost items and total adds the nested ones, so the two are equal for a
// menu without submenus.
struct MenuShapeCase { const char* name; std::size_t topLevel, total; };
constexpr MenuShapeCase kMenuShapes[] = {
    {"MAINMENU", 8, 273},       {"SYSTRAYMENU", 2, 2},      {"DOCUMENTMENU", 4, 4},
    {"DOCUMENTBARMENU", 6, 10}, {"STATUSBARMENU", 3, 3},    {"TOOLBARMENU", 16, 18},
    {"CLIPBOARDMENU", 8, 8},    {"TEXTFORMATMENU", 10, 10}, {"OBJECTMENU", 2, 2},
    {"RULERMENU", 6, 6},        {"HORSCROLLBARMENU", 1, 1}, {"VERSCROLLBARMENU", 10, 10},
    {"OPENDOCUMENT", 1, 4},     {"SAVEDOCAS", 5, 5},        {"SAVESELAS", 3, 3},
    {"INSERTFILE", 3, 3},       {"INSERTPICTURE", 5, 5},    {"FIND", 2, 2},
    {"REPLACE", 2, 2},
};

TEST(ShippedTables, EveryMenuHasItsShape) {
    for (auto [name, topLevel, total] : kMenuShapes) {
        const auto items = Menu(name);
        EXPECT_EQ(items.size(), topLevel) << name;
        EXPECT_EQ(CountItems(items), total) << name;
    }
}

// children counts direct children, not deeper ones. Captions are compared byte for byte, with
// their & marks and with single Windows-1252 bytes such as \xA9, not UTF-8.
struct MenuItemCase { const char* menu; std::int32_t id; const char* caption; std::size_t children; };
constexpr MenuItemCase kMenuItems[] = {
    {"MAINMENU", 150050, "&New", 6},
    {"MAINMENU", 150060, "-", 0},
    {"MAINMENU", 150120, "Recent &Documents", 3},
    {"MAINMENU", 150500, "&Window", 9},
    {"MAINMENU", 150700, "Solvanta on the &Web", 6},
    {"MAINMENU", 643, "Formats && &Templates...", 0},
    {"MAINMENU", 703, "\"Magnifying &Glass\" Mode", 0},
    {"MAINMENU", 3003, "&Copyright (\xA9)", 0},
    {"MAINMENU", 3005, "Trade&mark (\x99)", 0},
    {"MAINMENU", 9246, "Add / Remove Space Before && After Paragrap&h", 0},
    {"MAINMENU", 90095, "-", 0},
    {"MAINMENU", 101220, "&About...", 0},
    // The Tools menu is searched before the View menu's Toolbars submenu.
    {"MAINMENU", 6220, "&Customize Toolbars...", 0},
    {"SYSTRAYMENU", 360, "&Close", 0},
    {"DOCUMENTBARMENU", 6100, "&Hide Document bar", 0},
    {"STATUSBARMENU", 3720, "\"&Insert\" Mode", 0},
    {"CLIPBOARDMENU", 3440, "Append to Clipp&y Bank", 0},
    {"OPENDOCUMENT", 150160, "Open From &Folder", 3},
    {"INSERTPICTURE", 150320, "-", 0},
    {"INSERTPICTURE", 3605, "Clipart Gallery...", 0},
    {"REPLACE", 3665, "Remove &All", 0},
};

TEST(ShippedTables, ChosenMenuItems) {
    for (auto [menu, id, caption, children] : kMenuItems) {
        const auto items = Menu(menu);
        // The result points into items, which is why the parsed menu is held in a local variable
        // for the whole pass.
        const TMenuResourceItem* item = FindMenuItemByCommand(items, id);
        // This has to be an ASSERT, because the next lines dereference the pointer.
        ASSERT_NE(item, nullptr) << menu << " " << id;
        EXPECT_EQ(item->Caption, caption) << menu << " " << id;
        EXPECT_EQ(item->Children.size(), children) << menu << " " << id;
    }
}

TEST(ShippedTables, MainMenuBar) {
    const char* const expected[] = {"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools", "&Window", "&Help"};
    const auto items = Menu("MAINMENU");
    // Stops the test on a wrong size, since the loop below runs to items.size() and would
    // otherwise read past the end of expected.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Caption, expected[i]) << i;
        EXPECT_FALSE(items[i].Children.empty()) << i;
    }
}

// An empty hint stands for an id without hint text, where the lookup gives an empty string and
// does not fail. 150050, for example, is the New submenu, not a command.
struct HintCase { std::int32_t id; const char* hint; };
constexpr HintCase kHints[] = {
    {100, "Create a new document"},
    {701, "\"Easy Hand\" mode"},
    {3940, "Convert text from current keyboard layout to next keyboard layout"},
    {6263, "Switch toolbar command set (press Ctrl twice)"},
    {9246, "Add / Remove Space Before & After Paragraph"},
    {12310, "Shrink page count"},
    {101120, "Solvanta on the Web"},
    {206100, "Zoom"},
    {212300, "Font color"},
    {105, ""},
    {150050, ""},
};

TEST(ShippedTables, CommandHints) {
    const auto table = Resource("COMMANDHINTS");
    EXPECT_EQ(IndexedCount(table), 119);
    for (auto [id, hint] : kHints) EXPECT_EQ(LookupIndexedString(table, id), hint) << id;
}

// The last case expects command 0: Ctrl+K alone is merely the first stroke of the two-stroke keys.
struct HotKeyCase { std::uint32_t key; std::int32_t command; };
constexpr HotKeyCase kHotKeys[] = {
    {Key(kCtrl, 'N'), 100},
    {Key(0, 0x71), 180},                              // F2
    {Key(kCtrl, 'K', 'W'), 600},
    {Key(kCtrl, 'K', 0xC0), 3017},                    // Ctrl+K, `
    {Key(kShift | kCtrl, 'K', 0xDE), 3020},           // Shift+Ctrl+K, '
    {Key(kShift | kAlt, 0xBD), 3008},                 // Shift+Alt+-
    {Key(kCtrl | kAlt, 0xBB), 4100},                  // Ctrl+Alt+=
    {Key(kAlt, 0xBB), 4120},                          // Alt+=
    {Key(kAlt, 0x65), 4220},                          // Alt+Num5
    {Key(kShift | kAlt, 'K', 'V'), 3511},
    {Key(kShift | kAlt, 0x08), 3860},                 // Shift+Alt+Backspace
    {Key(kShift | kCtrl, 'K', '0'), 6175},
    {Key(kCtrl, 0x6D), 6195},                         // Ctrl+Num-
    {Key(kShift | kCtrl | kAlt, 0x26), 6196},         // Shift+Ctrl+Alt+Up
    {Key(kShift | kAlt, '0'), 9246},
    {Key(kShift | kCtrl, 0xBC), 12260},               // Shift+Ctrl+,
    {Key(kCtrl, 0xDB), 12220},                        // Ctrl+[
    {Key(kAlt, '9'), 90113},
    {Key(kShift, 0x70), 100070},                      // Shift+F1
    {Key(kCtrl, 'K'), 0},
};

TEST(ShippedTables, HotKeys) {
    const THotKeyTable table(Resource("HOTKEYTABLE"));
    ASSERT_EQ(table.Count(), 167u);
    // The table opens with the three first strokes that wait for a second key. They carry command
    // 0, and the sorting test below relies on their being exactly entries 0 to 2.
    const std::uint32_t prefixes[] = {Key(kCtrl, 'K'), Key(kShift | kCtrl, 'K'), Key(kShift | kAlt, 'K')};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.KeyCode(i), prefixes[i]) << i;
        EXPECT_EQ(table.CommandId(i), 0) << i;
    }
    for (auto [key, command] : kHotKeys) EXPECT_EQ(table.CommandForKey(key), command) << std::hex << key;
    // A command with several keys shows the one listed first.
    EXPECT_EQ(table.KeyForCommand(180), Key(kCtrl, 'S'));
    // Shift+Alt+Backspace runs 3860 as well, as kHotKeys shows, so this holds only while Ctrl+Y
    // stands before it in the table.
    EXPECT_EQ(table.KeyForCommand(3860), Key(kCtrl, 'Y'));
    // A command without a key gives 0.
    EXPECT_EQ(table.KeyForCommand(105), 0u);
}

TEST(ShippedTables, HotKeysAreSortedAndUnique) {
    const THotKeyTable table(Resource("HOTKEYTABLE"));
    std::set<std::uint32_t> keys;
    for (std::size_t i = 0; i < table.Count(); ++i) {
        // insert reports false in second when the key code is already in the set, so one key bound
        // to two commands fails here.
        EXPECT_TRUE(keys.insert(table.KeyCode(i)).second) << std::hex << table.KeyCode(i);
        // Skips the three prefixes; the first pair compared is entries 3 and 4. Equal neighbours
        // are allowed because a command may have several keys.
        if (i > 3) {
            EXPECT_LE(table.CommandId(i - 1), table.CommandId(i)) << i;
        }
    }
}

TEST(ShippedTables, ToolbarImages) {
    const auto commands = ToolbarImageCommands(Resource("TOOLBARIMAGECOMMANDS"));
    // 112 commands carry an image; the last image belongs to no command.
    ASSERT_EQ(commands.size(), 113u);
    // The binary searches below give meaningless answers on an unsorted list, so the order is
    // checked first.
    EXPECT_TRUE(std::is_sorted(commands.begin(), commands.end()));
    EXPECT_EQ(commands.front(), 100);
    // The filler id is larger than the command ids, so it can close the list without breaking the
    // order.
    EXPECT_EQ(commands.back(), 1000000000);
    for (std::int32_t id : {3440, 6263, 9246, 12310, 90080, 100000, 101120})
        EXPECT_TRUE(std::binary_search(commands.begin(), commands.end(), id)) << id;
    // Having a hint does not imply having an image: 206100 has the hint "Zoom" in kHints but is
    // absent here.
    for (std::int32_t id : {105, 6043, 206100})
        EXPECT_FALSE(std::binary_search(commands.begin(), commands.end(), id)) << id;
}

TEST(ShippedTables, HelpTopicsAndTips) {
    const auto topics = Resource("HELPINDEXTABLE");
    EXPECT_EQ(LookupIndexedString(topics, 1000), "html/_choose_doc_template.htm");
    // An id without a topic gives an empty string, which the check on the tips below depends on.
    EXPECT_EQ(LookupIndexedString(topics, 999), "");
    const auto tips = ParseTips(Resource("TIPS"));
    ASSERT_FALSE(tips.empty());
    int withTopic = 0;
    for (const auto& tip : tips) {
        EXPECT_FALSE(tip.Text.empty());
        EXPECT_EQ(tip.Text.find('#'), std::string::npos) << tip.Text;
        // A help context of 0 marks a tip without a topic, so there is nothing to look up.
        if (tip.HelpContext == 0) continue;
        ++withTopic;
        // An empty result means that the tip refers to a topic the help index lacks.
        EXPECT_NE(LookupIndexedString(topics, tip.HelpContext), "") << tip.HelpContext;
    }
    // Without this the topic check would pass unnoticed if every tip came back with context 0.
    EXPECT_GT(withTopic, 0);
}
