/*
 * Checks how equal tab tables are shared and which stops a paragraph ends up with. Tables go in
 * through FindOrAdd, which hands back an index. PrepareEffective takes that index with a limit, or
 * a paragraph that holds one, and returns the table's own stops followed by default stops. Most
 * results are compared as plain positions, so kinds and leaders matter only in the sharing test.
 */
#include "model/tab_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/errors.h"
#include "model/document.h"
#include "tab_builder.h"

namespace {

// Both ends are included, and the interval must be positive for the loop to end. Every(720, 720,
// 8640) gives 12 positions.
std::vector<std::int32_t> Every(std::int32_t interval, std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> positions;
    for (std::int32_t p = from; p <= to; p += interval) positions.push_back(p);
    return positions;
}

}  // namespace

TEST(TabManager, FindOrAddSharesEqualTables) {
    TTabManager tabs(nullptr);
    // An empty table is not stored; -1 stands for having no stops of its own.
    EXPECT_EQ(tabs.FindOrAdd(TTabTable()), -1);
    EXPECT_EQ(tabs.TabTableCount(), 0);
    const TTabTable a = TableOf({TTabStop::Make(720), TTabStop::Make(1440)});
    EXPECT_EQ(tabs.FindOrAdd(a), 0);
    EXPECT_EQ(tabs.FindOrAdd(TableOf({TTabStop::Make(720), TTabStop::Make(1440)})), 0);
    EXPECT_EQ(tabs.TabTableCount(), 1);
    // Order, kind and leader all count.
    EXPECT_EQ(tabs.FindOrAdd(TableOf({TTabStop::Make(1440), TTabStop::Make(720)})), 1);
    EXPECT_EQ(tabs.FindOrAdd(TableOf({TTabStop::Make(720), TTabStop::Make(1440, tkRight)})), 2);
    EXPECT_EQ(tabs.FindOrAdd(TableOf({TTabStop::Make(720)})), 3);
    // Indexes handed out earlier stay valid while other tables are added, since paragraphs hold
    // them as plain numbers.
    EXPECT_EQ(tabs.FindOrAdd(a), 0);
    EXPECT_EQ(tabs.TabTableCount(), 4);
    EXPECT_EQ(tabs.GetTabTables(0), a);
    try {
        // Index 4 is the first one past the end, so index and count are both 4 in the message.
        tabs.GetTabTables(4);
        ADD_FAILURE();
    } catch (const EGeneralError& e) {
        EXPECT_EQ(e.what(), IndexErrorText("Tab table", 4, 4, "TTabManager", "GetTabTables"));
    }
}

TEST(TabManager, DefaultIntervalFallsBackTo720) {
    TTabManager tabs(nullptr);
    EXPECT_EQ(tabs.DefaultTabInterval(), 720);
    // An interval of zero or less would never move the default stops forward, so it gives way to
    // 720.
    for (const std::int32_t bad : {0, -360}) {
        tabs.SetDefaultTabInterval(bad);
        EXPECT_EQ(tabs.DefaultTabInterval(), 720) << bad;
    }
    tabs.SetDefaultTabInterval(567);
    EXPECT_EQ(tabs.DefaultTabInterval(), 567);
}

TEST(TabManager, EffectiveStops) {
    TTabManager tabs(nullptr);
    const std::int32_t single = tabs.FindOrAdd(TableOf({TTabStop::Make(1000)}));
    const std::int32_t beyond = tabs.FindOrAdd(TableOf({TTabStop::Make(9000), TTabStop::Make(9500)}));
    const std::int32_t withBar = tabs.FindOrAdd(TableOf({TTabStop::Make(1000), TTabStop::Make(3000, tkBar)}));
    const std::int32_t barFirst = tabs.FindOrAdd(TableOf({TTabStop::Make(9000, tkBar)}));
    struct Case { const char* what; std::int32_t table; std::int64_t limit; std::vector<std::int32_t> positions; };
    std::vector<std::int32_t> afterSingle{1000};
    for (std::int32_t p : Every(720, 1440, 8640)) afterSingle.push_back(p);
    // Defaults are the multiples of the interval past the last stop, bars included. The bar at
    // 3000 leads to 3600 and 4320, while 5040 is over the limit of 5000. If no real stop came out,
    // one default is given even beyond the limit: the bar at 9000 leads to 9360, though the limit
    // is 8640.
    const Case cases[] = {
        {"defaults only", -1, 8640, Every(720, 720, 8640)},
        {"undefined table", kUndefinedAttribute, 8640, Every(720, 720, 8640)},
        {"the first default always", -1, 100, {720}},
        {"defaults continue after the stops", single, 8640, afterSingle},
        {"the first stop is kept beyond the limit", beyond, 8640, {9000}},
        {"a bar is not a stop but moves the defaults on", withBar, 5000, {1000, 3600, 4320}},
        {"a bar alone", barFirst, 8640, {9360}},
    };
    for (const auto& c : cases) EXPECT_EQ(Positions(tabs.PrepareEffective(c.table, c.limit)), c.positions) << c.what;
}

TEST(TabManager, EffectiveStopsStopAtFifty) {
    TTabManager tabs(nullptr);
    tabs.SetDefaultTabInterval(1);
    // Without the limit of the table this would be two billion default stops.
    const TTabTable& stops = tabs.PrepareEffective(-1, std::int64_t{1} << 31);
    EXPECT_EQ(stops.Count(), kMaxTabStops);
    EXPECT_EQ(stops.GetTabStops(49).Position(), 50);
}

TEST(TabManager, EffectiveStopsFollowTheRightLimit) {
    TDocument doc(TDocumentMode::Hidden);
    TTabManager& tabs = doc.TabTables();
    const std::int32_t table = tabs.FindOrAdd(TableOf({TTabStop::Make(1000), TTabStop::Make(5000)}));
    TParagraph& wide = doc.GetParagraphs(0);
    wide.ParFormat[paTabTable] = table;
    // The new paragraph takes over the table index of the wide one, so only the right indent sets
    // the two apart.
    TParagraph& narrow = doc.AddParagraph(wide);
    narrow.ParFormat[paRightIndent] = 7000;  // limit 12240 - 1800 - 7000 = 3440
    const std::vector<std::int32_t> wideStops{1000, 5000, 5040, 5760, 6480, 7200, 7920, 8640, 9360, 10080};
    // The stop at 5000 is beyond the narrow limit and ends the stops; defaults would follow it.
    const std::vector<std::int32_t> narrowStops{1000};
    EXPECT_EQ(Positions(tabs.PrepareEffective(wide)), wideStops);
    // Same table, different limit: the stops of the wide paragraph must not be reused.
    EXPECT_EQ(Positions(tabs.PrepareEffective(narrow)), narrowStops);
    EXPECT_EQ(Positions(tabs.PrepareEffective(wide)), wideStops);
    // A new interval must also replace stops already prepared for the same table and limit.
    tabs.SetDefaultTabInterval(1000);
    EXPECT_EQ(Positions(tabs.PrepareEffective(wide)),
              (std::vector<std::int32_t>{1000, 5000, 6000, 7000, 8000, 9000, 10000}));
    wide.ParFormat[paTabTable] = -1;
    EXPECT_EQ(Positions(tabs.PrepareEffective(wide)), Every(1000, 1000, 10000));
    // A manager without a document refuses a paragraph, although the call with an index and a
    // limit works without one.
    EXPECT_THROW(TTabManager(nullptr).PrepareEffective(wide), EGeneralError);
}
