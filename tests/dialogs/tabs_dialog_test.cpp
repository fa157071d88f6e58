/*
 * Tests the tab stop dialog and the small dialog that asks for one position. The tab dialog works
 * on a copy of the stops of one table; Confirm turns them into a table index, which TabTable
 * returns, looking in the tab manager for an equal table before adding one. An index of -1 stands
 * for no stops, and in style mode an undefined value can be passed in and come back out. Positions
 * are in 1440ths of an inch.
 */
#include "dialogs/tabs_dialog.h"

#include <QListWidget>

#include "dialog_fixture.h"
#include "model/tab_manager.h"

namespace {

class TabsDialogTest : public DialogTest {
protected:
    // Two stops, at half an inch and one inch; the second has a kind and a leader of its own, so
    // that tests can tell whether these survive an edit.
    TabsDialogTest() {
        TTabTable table;
        table.Add(TTabStop::Make(720));
        table.Add(TTabStop::Make(1440, tkRight, tlDots));
        Table = Tabs.FindOrAdd(table);
    }
    TTabManager Tabs{nullptr};
    std::int32_t Table = -1;
};

TEST_F(TabsDialogTest, TheStopsOfTheTableAreListedAndTheFirstSelected) {
    TTabsDialog dialog(Tabs, 720, Table, false);
    ASSERT_EQ(dialog.PositionList().count(), 2);
    EXPECT_EQ(dialog.PositionList().item(1)->text(), "1''");
    EXPECT_EQ(dialog.Selected(), 0);
}

// 1440 is taken, so the count stays 2 and the stop there is selected. 1080 falls between 720 and
// 1440 and goes in at index 1, as the stops are kept in order of position.
TEST_F(TabsDialogTest, AddingAtAPositionThatHasAStopSelectsIt) {
    TTabsDialog dialog(Tabs, 720, Table, false);
    dialog.AddStop(1440);
    EXPECT_EQ(dialog.Stops().Count(), 2);
    EXPECT_EQ(dialog.Selected(), 1);
    dialog.AddStop(1080);
    ASSERT_EQ(dialog.Stops().Count(), 3);
    EXPECT_EQ(dialog.Stops().GetTabStops(1).Position(), 1080);
    EXPECT_EQ(dialog.Selected(), 1);
}

TEST_F(TabsDialogTest, ModifyKeepsKindAndLeader) {
    TTabsDialog dialog(Tabs, 720, Table, false);
    dialog.PositionList().setCurrentRow(1);
    dialog.ModifyStop(360);
    // Moved from 1440 to 360, the stop now comes before the one at 720, so both its index and the
    // selection go from 1 to 0.
    const TTabStop moved = dialog.Stops().GetTabStops(0);
    EXPECT_EQ(moved.Position(), 360);
    EXPECT_EQ(moved.Kind(), tkRight);
    EXPECT_EQ(moved.Leader(), tlDots);
    EXPECT_EQ(dialog.Selected(), 0);
}

TEST_F(TabsDialogTest, ABarStopHasNoLeader) {
    TTabsDialog dialog(Tabs, 720, Table, false);
    dialog.PositionList().setCurrentRow(1);
    dialog.SetKind(tkBar);
    EXPECT_EQ(dialog.Stops().GetTabStops(1).Leader(), tlNone);
}

TEST_F(TabsDialogTest, DeletingEveryStopGivesNoTable) {
    TTabsDialog dialog(Tabs, 720, Table, false);
    dialog.DeleteStop();
    dialog.DeleteStop();
    // One call more than there are stops: on an empty list it has to do nothing.
    dialog.DeleteStop();
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.TabTable(), -1);
}

TEST_F(TabsDialogTest, AnUnchangedTableIsFoundAgainAndANewOneAdded) {
    {
        TTabsDialog dialog(Tabs, 720, Table, false);
        ASSERT_TRUE(dialog.Confirm());
        EXPECT_EQ(dialog.TabTable(), Table);
    }
    TTabsDialog dialog(Tabs, 720, Table, false);
    dialog.AddStop(2880);
    // One inch typed gives an interval of 1440. The added stop makes a table the manager does not
    // have, so it is appended at the end with 3 stops.
    Type(dialog.IntervalField(), "1");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.TabTable(), Tabs.TabTableCount() - 1);
    EXPECT_EQ(Tabs.GetTabTables(dialog.TabTable()).Count(), 3);
    EXPECT_EQ(dialog.DefaultInterval(), 1440);
}

// Confirming untouched must not turn undefined into an empty table. The first stop added is what
// makes the value defined.
TEST_F(TabsDialogTest, InStyleModeAnUndefinedTableStaysUndefinedUntilAStopIsAdded) {
    TTabsDialog untouched(Tabs, 720, kUndefinedAttribute, true);
    ASSERT_TRUE(untouched.Confirm());
    EXPECT_FALSE(IsDefinedAttribute(untouched.TabTable()));

    TTabsDialog added(Tabs, 720, kUndefinedAttribute, true);
    added.AddStop(720);
    ASSERT_TRUE(added.Confirm());
    EXPECT_EQ(added.Stops().Count(), 1);
    EXPECT_EQ(added.TabTable(), Tabs.TabTableCount() - 1);
}

TEST_F(TabsDialogTest, SetUndefinedStateDropsTheStyleOwnStops) {
    TTabsDialog dialog(Tabs, 720, Table, true);
    EXPECT_FALSE(dialog.Undefined());
    dialog.MakeUndefined();
    EXPECT_EQ(dialog.PositionList().count(), 0);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(IsDefinedAttribute(dialog.TabTable()));
}

TEST_F(TabsDialogTest, TheTabPositionDialogWantsAPosition) {
    TTabPositionDialog empty(std::nullopt);
    EXPECT_FALSE(empty.Confirm());
    Type(empty.PositionField(), "0.75");
    ASSERT_TRUE(empty.Confirm());
    // 0.75 inch times 1440 is 1080.
    EXPECT_EQ(empty.Position(), 1080);
}

}  // namespace
