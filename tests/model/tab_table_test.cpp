/*
 * Checks the packed form of one tab stop and the table that holds such stops: its capacity, index
 * checks, order, deletion and the search for the next stop. Make folds position, kind and leader
 * into one 32-bit value, so comparing values compares all three at once.
 */
#include "model/tab_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/errors.h"
#include "tab_builder.h"

namespace {

struct PackCase { std::int64_t position; std::uint8_t kind, leader; std::uint32_t value; };
// The position fills the low 24 bits, and kind and leader share the top byte: 0x120005A0 holds
// 0x5A0, which is 1440. Positions outside the range are clamped, not masked.
const PackCase kPacking[] = {
    {720, tkLeft, tlNone, 720},
    {5, tkLeft, tlNone, 15},                 // below 16 is kept as 15
    {0, tkLeft, tlNone, 15},
    {-40, tkLeft, tlNone, 15},
    {16, tkLeft, tlNone, 16},
    {1440, tkRight, tlDots, 0x120005A0},
    {2880, tkBar, tlUnderline, 0x34000B40},
    {0x1000000, tkLeft, tlNone, 0xFFFFFF},   // never wraps round into the kind bits
};

}  // namespace

TEST(TabStop, Packing) {
    for (const auto& c : kPacking) {
        const TTabStop stop = TTabStop::Make(c.position, c.kind, c.leader);
        EXPECT_EQ(stop.Value, c.value) << c.position;
        EXPECT_EQ(stop.Kind(), c.kind) << c.position;
        EXPECT_EQ(stop.Leader(), c.leader) << c.position;
    }
    // The largest position can also come from Make, so kind 15 is what sets this value apart from
    // a real stop.
    EXPECT_EQ(kNoTabStop.Position(), 16777215);
    EXPECT_EQ(kNoTabStop.Kind(), 15);
}

TEST(TabTable, AtMostFiftyStops) {
    TTabTable table;
    for (int i = 1; i <= kMaxTabStops; ++i) EXPECT_TRUE(table.Add(TTabStop::Make(i * 100))) << i;
    // A refused stop leaves the table as it was, and deleting one makes room again.
    EXPECT_FALSE(table.Add(TTabStop::Make(9999)));
    EXPECT_EQ(table.Count(), 50);
    EXPECT_FALSE(table.ContainsPosition(9999));
    table.DeleteTabStop(0);
    EXPECT_TRUE(table.Add(TTabStop::Make(9999)));
}

TEST(TabTable, CheckedAccess) {
    TTabTable table = TableOf({TTabStop::Make(720)});
    // These are the neighbours of 0, the single valid index.
    for (const std::int32_t i : {-1, 1}) {
        try {
            table.GetTabStops(i);
            ADD_FAILURE() << i;
        } catch (const EGeneralError& e) {
            EXPECT_EQ(e.what(), IndexErrorText("Tab stop", i, 1, "TTabTable", "GetTabStops"));
        }
    }
    // An index equal to the count is an error here and does not append.
    EXPECT_THROW(table.SetTabStops(1, TTabStop::Make(1)), EGeneralError);
    EXPECT_THROW(table.DeleteTabStop(1), EGeneralError);
}

TEST(TabTable, PositionsAndSorting) {
    TTabTable table = TableOf({TTabStop::Make(2000), TTabStop::Make(720, tkRight), TTabStop::Make(1440),
                               TTabStop::Make(720, tkCentred)});
    EXPECT_EQ(table.IndexOfPosition(720), 3);  // the last match
    EXPECT_EQ(table.IndexOfPosition(721), -1);
    table.Sort();
    EXPECT_EQ(Positions(table), (std::vector<std::int32_t>{720, 720, 1440, 2000}));
    EXPECT_EQ(table.GetTabStops(0).Kind(), tkRight);  // equal positions keep their order
    // Only the last match goes, here the centred stop, so the right-aligned one added first
    // survives. Deleting a position that is not there changes nothing.
    table.DeletePosition(720);
    EXPECT_EQ(Positions(table), (std::vector<std::int32_t>{720, 1440, 2000}));
    EXPECT_EQ(table.GetTabStops(0).Kind(), tkRight);
    table.DeletePosition(5);
    EXPECT_EQ(table.Count(), 3);
}

TEST(TabTable, NextStopSkipsBars) {
    const TTabTable table =
        TableOf({TTabStop::Make(720), TTabStop::Make(1440, tkBar), TTabStop::Make(2000, tkRight, tlDots)});
    struct Case { std::int32_t position; bool inclusive; std::uint32_t value; };
    // Inclusive lets a stop at the position itself count, but not a bar: from 1440 the search goes
    // on to 2000. Past the last stop, or in an empty table, the answer is kNoTabStop.
    const Case cases[] = {
        {0, false, TTabStop::Make(720).Value},
        {720, true, TTabStop::Make(720).Value},
        {720, false, TTabStop::Make(2000, tkRight, tlDots).Value},
        {1440, true, TTabStop::Make(2000, tkRight, tlDots).Value},
        {2000, false, kNoTabStop.Value},
    };
    for (const auto& c : cases) EXPECT_EQ(table.NextStop(c.position, c.inclusive).Value, c.value) << c.position;
    EXPECT_EQ(TTabTable().NextStop(0, true).Value, kNoTabStop.Value);
}
