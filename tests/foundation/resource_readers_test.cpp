/*
 * Feeds byte arrays built by hand to the readers for menus, indexed strings, hot keys, toolbar
 * images and tips. Put32, PutItem and Bytes write the data in the layout the readers expect, and
 * Describe turns a menu tree into one line of text for comparing. Besides good data the tests pass
 * cut, padded and contradictory data, where a reader has to keep what is whole or return nothing
 * instead of reading past the end.
 */
#include "foundation/hot_key_table.h"
#include "foundation/indexed_string_table.h"
#include "foundation/menu_resource.h"
#include "foundation/tips.h"
#include "foundation/toolbar_image_table.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Writes the lowest byte first by shifting, so the result does not depend on the byte order of the
// machine.
void Put32(TBytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Captions must stay below 254 bytes: a length of 0xFE or 0xFF would look like the marks that open
// and close a child list.
void PutItem(TBytes& out, std::string_view caption, std::int32_t id) {
    out.push_back(static_cast<std::uint8_t>(caption.size()));
    for (char c : caption) out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, static_cast<std::uint32_t>(id));
}

TBytes Bytes(std::string_view text) { return TBytes(text.begin(), text.end()); }

// "caption=id[children]" for each item, to compare whole trees at once.
std::string Describe(const std::vector<TMenuResourceItem>& items) {
    std::string text;
    for (const TMenuResourceItem& item : items) {
        // An item with an empty child list reads the same as one without children.
        text += item.Caption + "=" + std::to_string(item.CommandId);
        if (!item.Children.empty()) text += "[" + Describe(item.Children) + "]";
        text += ";";
    }
    return text;
}

// File(New, Recent(One, Two)), Help(About)
TBytes SampleMenu(bool closeLastList) {
    TBytes m;
    PutItem(m, "&File", 0);
    m.push_back(0xFE);
    PutItem(m, "&New", 101);
    PutItem(m, "&Recent", 150050);
    m.push_back(0xFE);
    PutItem(m, "One", 7);
    PutItem(m, "Two", 7);
    m.push_back(0xFF);
    // Closes the list under File; the mark before it closed the one under Recent.
    m.push_back(0xFF);
    PutItem(m, "&Help", 0);
    m.push_back(0xFE);
    PutItem(m, "&About", 900);
    if (closeLastList) m.push_back(0xFF);
    return m;
}

}  // namespace

TEST(MenuResource, BuildsTheTreeWithOrWithoutTheLastClose) {
    const char* tree = "&File=0[&New=101;&Recent=150050[One=7;Two=7;];];&Help=0[&About=900;];";
    EXPECT_EQ(Describe(ParseMenuResource(SampleMenu(true))), tree);
    EXPECT_EQ(Describe(ParseMenuResource(SampleMenu(false))), tree);
    EXPECT_TRUE(ParseMenuResource({}).empty());
}

TEST(MenuResource, MalformedDataEndsTheMenuSafely) {
    // A list that opens with no item before it has no parent, so its content is dropped, nested
    // lists included. The three opening marks need their three closing ones before "Kept" counts
    // as a top-level item again.
    TBytes orphan{0xFE};
    PutItem(orphan, "Lost", 1);
    orphan.push_back(0xFE);
    orphan.push_back(0xFE);
    PutItem(orphan, "Deeper", 3);
    orphan.push_back(0xFF);
    orphan.push_back(0xFF);
    orphan.push_back(0xFF);
    PutItem(orphan, "Kept", 2);
    EXPECT_EQ(Describe(ParseMenuResource(orphan)), "Kept=2;");

    TBytes truncated;
    PutItem(truncated, "Whole", 1);
    PutItem(truncated, "Cut", 2);
    // "Cut" takes 1 + 3 + 4 bytes; without the last two its id is incomplete, so the whole item is
    // dropped.
    truncated.resize(truncated.size() - 2);
    EXPECT_EQ(Describe(ParseMenuResource(truncated)), "Whole=1;");

    TBytes stray;
    PutItem(stray, "Before", 1);
    // With no list open, a closing mark ends the menu, and "After" is not read.
    stray.push_back(0xFF);
    PutItem(stray, "After", 2);
    EXPECT_EQ(Describe(ParseMenuResource(stray)), "Before=1;");
}

TEST(MenuResource, SearchTakesChildrenLastToFirstBeforeTheirParent) {
    const std::vector<TMenuResourceItem> menu = ParseMenuResource(SampleMenu(true));
    const TMenuResourceItem* two = FindMenuItemByCommand(menu, 7);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Caption, "Two");
    // File and Help both have id 0. The search starts with the last item on the top level too, so
    // Help is found.
    const TMenuResourceItem* help = FindMenuItemByCommand(menu, 0);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Caption, "&Help");
    EXPECT_EQ(FindMenuItemByCommand(menu, 150050)->Caption, "&Recent");
    EXPECT_EQ(FindMenuItemByCommand(menu, 12345), nullptr);
}

TEST(IndexedStringTable, FindsKeysByBinarySearch) {
    TBytes table;
    Put32(table, 3);
    for (std::uint32_t key : {1000u, 1001u, 2000u}) Put32(table, key);
    const std::string_view texts[] = {"html/_choose_doc_template.htm", "", "x"};
    // Texts begin after the count and, for each of the three entries, a key and a location word:
    // byte 28.
    std::uint32_t offset = 4 + 8 * 3;
    for (std::string_view text : texts) {
        // Length in the low byte, offset in the upper 24 bits. The first text has 29 characters at
        // 28, so the empty one and "x" both get offset 57.
        Put32(table, static_cast<std::uint32_t>(text.size()) | offset << 8);
        offset += static_cast<std::uint32_t>(text.size());
    }
    for (std::string_view text : texts) table.insert(table.end(), text.begin(), text.end());

    EXPECT_EQ(LookupIndexedString(table, 1000), "html/_choose_doc_template.htm");
    EXPECT_EQ(LookupIndexedString(table, 1001), "");
    EXPECT_EQ(LookupIndexedString(table, 2000), "x");
    // Misses below, between and above the keys. -1 would be larger than every key if compared as
    // unsigned. A miss gives the same empty text as key 1001, so callers cannot tell them apart.
    for (std::int32_t missing : {0, 999, 1500, 2001, -1}) EXPECT_EQ(LookupIndexedString(table, missing), "");

    TBytes empty;
    Put32(empty, 0);
    EXPECT_EQ(LookupIndexedString(empty, 0), "");
    EXPECT_EQ(LookupIndexedString({}, 1000), "");

    TBytes lying = table;
    // 200 entries would need 4 + 8 * 200 = 1604 bytes, far more than the 58 there are.
    lying[0] = 200;  // more entries than bytes
    EXPECT_EQ(LookupIndexedString(lying, 1000), "");
    TBytes pastEnd = table;
    pastEnd.resize(pastEnd.size() - 1);  // the last text runs past the end
    EXPECT_EQ(LookupIndexedString(pastEnd, 2000), "");
}

TEST(HotKeyTable, LooksUpBothWays) {
    constexpr std::uint32_t ctrlK = kHotKeyCtrl | 'K' << 8;
    constexpr std::uint32_t ctrlN = kHotKeyCtrl | 'N' << 8;
    constexpr std::uint32_t ins = 0x2D << 8;
    constexpr std::uint32_t chord = kHotKeyCtrl | 'K' << 8 | 'W' << 16;
    constexpr std::uint32_t keys[] = {ctrlK, ctrlN, ins, chord, ctrlN};
    // Parallel to keys: entry i pairs keys[i] with commands[i]. Ctrl+N and command 100 each occur
    // twice, so both lookups have to choose.
    constexpr std::int32_t commands[] = {0, 100, 100, 200, 300};
    TBytes data;
    for (std::uint32_t k : keys) Put32(data, k);
    for (std::int32_t c : commands) Put32(data, static_cast<std::uint32_t>(c));
    data.push_back(9);  // a stray byte is no entry

    // 41 bytes at 8 per entry give 5 entries and a remainder of one byte.
    const THotKeyTable table(data);
    ASSERT_EQ(table.Count(), 5u);
    EXPECT_EQ(table.KeyCode(3), chord);
    EXPECT_EQ(table.CommandId(3), 200);
    EXPECT_THROW(table.KeyCode(5), EGeneralError);

    EXPECT_EQ(table.CommandForKey(ins), 100);
    EXPECT_EQ(table.CommandForKey(chord), 200);
    EXPECT_EQ(table.CommandForKey(ctrlN), 300);  // the later of two entries wins
    // 0 means that the key is not bound, although the entry for Ctrl+K stores command 0 as well.
    EXPECT_EQ(table.CommandForKey(kHotKeyAlt | 'N' << 8), 0);

    // The two lookups are not inverse: command 100 gives Ctrl+N, but Ctrl+N gives 300.
    EXPECT_EQ(table.KeyForCommand(100), ctrlN);  // the key stored first
    EXPECT_EQ(table.KeyForCommand(200), chord);
    EXPECT_EQ(table.KeyForCommand(300), ctrlN);
    EXPECT_EQ(table.KeyForCommand(0), ctrlK);
    // 150 falls between stored commands; 0 stands for no key.
    EXPECT_EQ(table.KeyForCommand(150), 0u);
    EXPECT_EQ(THotKeyTable({}).KeyForCommand(100), 0u);
}

TEST(ToolbarImageTable, ReadsTheCommandIds) {
    TBytes data;
    for (std::uint32_t id : {101u, 205u, 1000000000u}) Put32(data, id);
    // An incomplete id at the end is ignored.
    data.push_back(1);
    EXPECT_EQ(ToolbarImageCommands(data), (std::vector<std::int32_t>{101, 205, 1000000000}));
}

struct TipCase { const char* line; const char* text; std::int32_t context; };

TEST(Tips, HelpContextOnlyFromDigitsToTheLineEnd) {
    // Only the last "#" can start a help context, and only if nothing but digits follows up to the
    // line end. Otherwise, and when the number does not fit 32 bits, the line stays whole and the
    // context is 0.
    const TipCase cases[] = {
        {"Press ^bF1^d for help.#1000", "Press ^bF1^d for help.", 1000},
        {"No details here.", "No details here.", 0},
        {"Issue #5 of the tips", "Issue #5 of the tips", 0},
        {"Ends with a hash#", "Ends with a hash#", 0},
        {"Digits then text#12a", "Digits then text#12a", 0},
        {"Sign is no digit#-3", "Sign is no digit#-3", 0},
        {"Two marks #1#2", "Two marks #1", 2},
        {"Too large#99999999999", "Too large#99999999999", 0},
    };
    for (const TipCase& c : cases) {
        const std::vector<TTip> tips = ParseTips(Bytes(c.line));
        ASSERT_EQ(tips.size(), 1u) << c.line;
        EXPECT_EQ(tips[0].Text, c.text) << c.line;
        EXPECT_EQ(tips[0].HelpContext, c.context) << c.line;
    }
}

TEST(Tips, LinesAreSeparatedByCrLf) {
    const std::vector<TTip> tips = ParseTips(Bytes("First#7\r\nSecond\r\n\r\nThird\r\n"));
    // The empty line and the CR LF at the end produce no tips of their own.
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0].Text, "First");
    EXPECT_EQ(tips[0].HelpContext, 7);
    EXPECT_EQ(tips[1].Text, "Second");
    EXPECT_EQ(tips[2].Text, "Third");
    EXPECT_TRUE(ParseTips({}).empty());
}
