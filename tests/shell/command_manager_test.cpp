/*
 * Tests the command manager against a fake context whose fields stand for the state of the
 * program. Commands are numbers: rules on that state decide whether one is enabled, and a
 * registered routine carries it out. The fixture registers one recording routine for a wide range
 * of ids, so a test sets the context, runs or queries a command, and looks at what was recorded.
 * Time comes from a variable that the tests move by hand.
 */
#include "shell/command_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "shell/fake_command_context.h"
#include "shell/hot_key_manager.h"

namespace {

// Context, Keys and Now are declared before Manager, which is given them or reads them, so they
// are built earlier and destroyed later than it. Keep that order.
class CommandManagerTest : public ::testing::Test {
protected:
    CommandManagerTest() : Doc(TDocumentMode::Hidden), Manager(Context, Keys, [this] { return Now; }) {
        // Every command has a routine, so that only the rules decide.
        Manager.SetRoutine(0, 300000, [this](std::int32_t id, const TCommandArgument& argument) {
            // Ran keeps the ids in the order they ran; Argument keeps the latest value alone.
            Ran.push_back(id);
            Argument = argument;
        });
    }

    TDocument Doc;
    TFakeCommandContext Context;
    THotKeyManager Keys;
    // The manager's clock returns this value, so time stands still until a test changes it.
    std::uint32_t Now = 1000;
    TCommandManager Manager;
    std::vector<std::int32_t> Ran;
    TCommandArgument Argument;
};

struct TRuleCase {
    std::int32_t Id;
    // Runs on a fresh context just before the query and sets what the row needs; the document
    // passed in is the fixture's Doc.
    std::function<void(TFakeCommandContext&, TDocument&)> Setup;
    bool Enabled;
};

// For rows that need an active document and nothing else.
void WithDocument(TFakeCommandContext& c, TDocument& d) { c.Active = &d; }

TEST_F(CommandManagerTest, RangeRulesDecideEnabling) {
    const auto none = [](TFakeCommandContext&, TDocument&) {};
    // Rows for one id differ in the state that decides it. For scrolling, 80 + 20 reaches 100, so
    // 6089 is disabled at that position, and 6086 is disabled at 0. Command 90105 is enabled with
    // one document, while 90113, eight ids on, is refused with 8 and allowed with 10. Ids 150050
    // and 50000 are refused although the fixture gives them a routine.
    const std::vector<TRuleCase> cases = {
        {100, none, true}, {120, none, true}, {360, none, true}, {1042, none, true}, {640, none, true},
        {180, none, false}, {180, WithDocument, true}, {2999, none, false},
        {750, WithDocument, false},
        {750, [](auto& c, auto& d) { c.Active = &d; c.Preview = true; }, true},
        {3340, WithDocument, false},
        {3420, [](auto& c, auto& d) { c.Active = &d; c.Selection = true; }, true},
        {3440, [](auto& c, auto& d) { c.Active = &d; c.Selection = true; c.ClippyDoc = true; }, false},
        {3440, [](auto& c, auto& d) { c.Active = &d; c.Selection = true; }, true},
        {3460, none, false},
        {3460, [](auto& c, auto&) { c.BankExists = true; c.BankEmpty = false; }, true},
        {3480, [](auto& c, auto& d) { c.Active = &d; c.ClippyDoc = true; c.BankExists = true; c.BankEmpty = false; }, false},
        {3840, WithDocument, false},
        {3840, [](auto& c, auto& d) { c.Active = &d; c.Undo = true; }, true},
        {3880, [](auto& c, auto& d) { c.Active = &d; c.Undo = true; }, true},
        {3860, [](auto& c, auto& d) { c.Active = &d; c.Undo = true; }, false},
        {3900, [](auto& c, auto& d) { c.Active = &d; c.Redo = true; }, true},
        {3000, none, false}, {3000, WithDocument, true},
        {3511, [](auto& c, auto& d) { c.Active = &d; c.StoredPar = true; }, false},
        {3511, [](auto& c, auto& d) { c.Active = &d; c.StoredPar = c.StoredFont = true; }, true},
        {6040, none, true},
        {6040, [](auto& c, auto&) { c.ViewSettings.HideAll = true; }, false},
        {6060, none, false}, {6060, WithDocument, true},
        {6140, [](auto& c, auto& d) { c.Active = &d; c.ViewSettings.HideAll = true; }, false},
        {6400, none, true}, {7000, none, true},
        {6086, [](auto& c, auto& d) { c.Active = &d; c.Scroll = {true, 0, 100, 20}; }, false},
        {6087, [](auto& c, auto& d) { c.Active = &d; c.Scroll = {true, 0, 100, 20}; }, true},
        {6088, [](auto& c, auto& d) { c.Active = &d; c.Scroll = {true, 5, 100, 20}; }, true},
        {6089, [](auto& c, auto& d) { c.Active = &d; c.Scroll = {true, 80, 100, 20}; }, false},
        {6091, [](auto& c, auto& d) { c.Active = &d; c.Scroll = {false, 0, 100, 20}; }, false},
        {6265, [](auto& c, auto&) { c.ToolbarSettings.Visible[0] = c.ToolbarSettings.Visible[1] = false; }, false},
        {6266, [](auto& c, auto&) { c.ToolbarSettings.Visible[2] = true; }, false},
        {6266, none, true},
        {6170, none, false}, {6170, WithDocument, true},
        {9040, WithDocument, false}, {9040, [](auto& c, auto& d) { c.Active = &d; c.StoredPar = true; }, true},
        {12040, [](auto& c, auto& d) { c.Active = &d; c.StoredFont = true; }, true},
        {12120, none, false}, {15000, WithDocument, true},
        {90060, [](auto& c, auto& d) { c.Active = &d; c.NotMinimised = false; }, false},
        {90080, [](auto& c, auto& d) { c.Active = &d; c.MinimisedByAll = true; }, true},
        {90113, [](auto& c, auto&) { c.Documents = 8; }, false},
        {90113, [](auto& c, auto&) { c.Documents = 10; }, true},
        {90105, [](auto& c, auto&) { c.Documents = 1; }, true},
        {90120, none, true}, {90140, none, true},
        {90161, [](auto& c, auto& d) { c.Active = &d; c.State = 1; }, false},
        {90162, [](auto& c, auto& d) { c.Active = &d; c.State = 1; }, true},
        {90000, none, false}, {90000, WithDocument, true},
        {100000, none, true}, {101220, none, true},
        {200500, none, true}, {220000, none, true}, {212100, none, false}, {212100, WithDocument, true},
        {150050, none, false}, {50000, none, false},
    };
    for (const TRuleCase& rule : cases) {
        TFakeCommandContext fresh;
        // Assigning resets the very object the manager was given, so nothing set by one row
        // reaches the next. The manager is not renewed: rows for commands that use its remembered
        // clipboard answer, such as 3360, would affect each other.
        Context = fresh;
        rule.Setup(Context, Doc);
        EXPECT_EQ(Manager.IsEnabled(rule.Id), rule.Enabled) << "command " << rule.Id;
    }
}

TEST_F(CommandManagerTest, ACommandWithoutRoutineIsDisabled) {
    THotKeyManager keys;
    // Shares the context but has no routines, which separates what the rules say from whether the
    // command can run.
    TCommandManager bare(Context, keys, [this] { return Now; });
    EXPECT_TRUE(bare.RulesAllow(100));
    EXPECT_FALSE(bare.IsEnabled(100));
    bool ran = false;
    bare.SetRoutine(100, [&] { ran = true; });
    bare.Execute(100);
    EXPECT_TRUE(ran);
    EXPECT_EQ(bare.LastCommand(), 100);
}

TEST_F(CommandManagerTest, ADisabledCommandDoesNothingButCountsAsActivity) {
    Context.Active = &Doc;
    Manager.Execute(100);
    Now = 5000;
    // The last command ran at 1000 and it is now 5000; a span of exactly 4000 counts as idle.
    EXPECT_TRUE(Manager.IdleFor(4000));
    // The refused command is neither recorded nor made the last command, but it moves the activity
    // time to 5000.
    Manager.Execute(3340);  // no selection
    EXPECT_TRUE(Ran == std::vector<std::int32_t>{100});
    EXPECT_EQ(Manager.LastCommand(), 100);
    EXPECT_FALSE(Manager.IdleFor(1));
    Now += 300;
    EXPECT_TRUE(Manager.IdleFor(300));
    EXPECT_FALSE(Manager.IdleFor(301));
}

TEST_F(CommandManagerTest, IdsAreExecutedOnlyThroughTheEntryOfTheirKind) {
    // Command 200500 needs a value and 120 takes none, so each goes through the wrong entry here
    // and is ignored without an error.
    Manager.Execute(200500);
    Manager.ExecuteWith(120, std::string("/tmp"));
    EXPECT_TRUE(Ran.empty());
    Manager.ExecuteWith(200500, std::string("/tmp"));
    ASSERT_EQ(Ran.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Argument), "/tmp");
}

TEST_F(CommandManagerTest, ZoomCommandsAskForAnUpdate) {
    Context.Active = &Doc;
    Manager.ExecuteWith(206100, TZoomEntry{150, 0});
    EXPECT_EQ(Context.UpdateRequests, 1);
    Manager.ExecuteWith(212100, std::string("Arial"));
    // Still 1: the font command adds no request of its own.
    EXPECT_EQ(Context.UpdateRequests, 1);
}

TEST_F(CommandManagerTest, ClipboardIsAskedAgainOnlyAfterItChanged) {
    Context.Active = &Doc;
    Context.Pasteable = true;
    EXPECT_TRUE(Manager.IsEnabled(3360));
    EXPECT_TRUE(Manager.IsEnabled(3380));
    // The first query asked the context, and the second command was served from the same answer.
    EXPECT_EQ(Context.ClipboardQueries, 1);
    Context.Pasteable = false;
    EXPECT_TRUE(Manager.IsEnabled(3360));  // the cached answer
    // Without this call the manager would go on giving the remembered answer, as the line before
    // shows.
    Manager.MarkClipboardDirty();
    EXPECT_FALSE(Manager.IsEnabled(3360));
    EXPECT_EQ(Context.ClipboardQueries, 2);
    EXPECT_FALSE(Manager.IsEnabled(203500));
}

TEST_F(CommandManagerTest, AClipboardStillBeingWrittenIsAskedAgainLater) {
    Context.Active = &Doc;
    Context.Pasteable = true;
    Context.Writing = true;
    // While the clipboard is being written the answer is no, but it is not kept, and an update is
    // requested so that the state gets looked at again.
    EXPECT_FALSE(Manager.IsEnabled(3360));
    EXPECT_EQ(Context.UpdateRequests, 1);
    Context.Writing = false;
    // Enabled without MarkClipboardDirty, which shows that the earlier refusal was not remembered.
    EXPECT_TRUE(Manager.IsEnabled(3360));
}

TEST_F(CommandManagerTest, CheckStatesFollowTheDocumentAndTheSettings) {
    EXPECT_EQ(Manager.GetState(12120), kStateOff);  // no document
    // With no document the state comes from the defaults for new documents; once Doc is active the
    // same command reads the document and is off.
    EXPECT_EQ(Manager.GetState(6000), kStateOn);    // the new-document default
    Context.Active = &Doc;
    // An undefined attribute gives the mixed state, neither on nor off.
    Context.Format.Bold = kUndefinedAttribute;
    Context.Format.Italic = 1;
    // The value picks one command of a group: alignment 2 checks 9082 and leaves 9080 off.
    Context.Format.Alignment = 2;
    Context.Format.Script = 2;
    Context.Format.LineSpacing = 360;
    EXPECT_EQ(Manager.GetState(12120), kStateMixed);
    EXPECT_EQ(Manager.GetState(12140), kStateOn);
    EXPECT_EQ(Manager.GetState(12160), kStateOff);
    EXPECT_EQ(Manager.GetState(9082), kStateOn);
    EXPECT_EQ(Manager.GetState(9080), kStateOff);
    EXPECT_EQ(Manager.GetState(12200), kStateOn);
    EXPECT_EQ(Manager.GetState(12180), kStateOff);
    EXPECT_EQ(Manager.GetState(9200), kStateOn);
    // The number stays 360, but it counts as this command's spacing just when it is a multiple.
    Context.Format.LineSpacingIsMultiple = false;
    EXPECT_EQ(Manager.GetState(9200), kStateOff);
    EXPECT_EQ(Manager.GetState(6000), kStateOff);  // the document's own flag
    // The mouse mode is matched to an id in the same way: 3 checks 703 and not 700.
    Context.Mouse = 3;
    EXPECT_TRUE(Manager.IsChecked(703));
    EXPECT_FALSE(Manager.IsChecked(700));
    Context.ViewSettings.ScrollBars = 2;
    EXPECT_FALSE(Manager.IsChecked(6080));
    EXPECT_TRUE(Manager.IsChecked(6081));
    Context.ViewSettings.DocBtnBarAlign = 3;
    EXPECT_TRUE(Manager.IsChecked(6123));
    Context.ToolbarSettings.CommandSet = 1;
    EXPECT_TRUE(Manager.IsChecked(6261));
    EXPECT_TRUE(Manager.IsChecked(6041));
    EXPECT_FALSE(Manager.IsChecked(6042));
    // An id that no rule knows is reported as off, without an error.
    EXPECT_EQ(Manager.GetState(50000), kStateOff);
}

TEST_F(CommandManagerTest, ZoomEntriesAreCheckedByKindAndForKindZeroByZoom) {
    Context.Active = &Doc;
    // Kind 0 is a plain zoom value, so 6175 is checked at 100 and unchecked at 120.
    Context.Kind = 0;
    Context.ZoomValue = 100;
    EXPECT_TRUE(Manager.IsChecked(6175));
    Context.ZoomValue = 120;
    EXPECT_FALSE(Manager.IsChecked(6175));
    // For another kind the kind alone decides: 6172 is checked although the zoom value is still
    // 120.
    Context.Kind = 3;
    EXPECT_TRUE(Manager.IsChecked(6172));
    EXPECT_FALSE(Manager.IsChecked(6175));
}

TEST_F(CommandManagerTest, TheOverrideDocumentIsTheCurrentOne) {
    TDocument other(TDocumentMode::Hidden);
    Context.Active = &Doc;
    // The override wins over the context's active document until it is cleared with null. It is
    // cleared here while the other document still exists, as that one is destroyed before the
    // manager.
    Manager.SetCurrentDocOverride(&other);
    EXPECT_EQ(Manager.CurrentDocument(), &other);
    Manager.SetCurrentDocOverride(nullptr);
    EXPECT_EQ(Manager.CurrentDocument(), &Doc);
}

TEST_F(CommandManagerTest, HintsComeFromTheTableWithTheKeyOnRequest) {
    EXPECT_EQ(Manager.GetHint(180, false), "Save document");
    EXPECT_EQ(Manager.GetHint(180, true), "Save document (Ctrl+S)");
    // A command without a key gets no brackets, even when the key is asked for.
    EXPECT_EQ(Manager.GetHint(160, true), "Close ALL documents");
    // A key made of two strokes is shown with both, separated by a comma.
    EXPECT_EQ(Manager.GetHint(6172, true), "Zoom Whole Page (Shift+Ctrl+K, W)");
    EXPECT_EQ(Manager.GetHint(123456, true), "Unknown command");
}

TEST_F(CommandManagerTest, ClipboardRequestsOfOtherProgramsRunTheClipboardCommands) {
    Context.Active = &Doc;
    // The requests go through the usual rules, so without a selection and something to paste the
    // commands would be refused and not recorded.
    Context.Selection = true;
    Context.Pasteable = true;
    Manager.HandleClipboardRequest(TCommandManager::TClipboardRequest::Cut);
    Manager.HandleClipboardRequest(TCommandManager::TClipboardRequest::Copy);
    Manager.HandleClipboardRequest(TCommandManager::TClipboardRequest::Paste);
    Manager.HandleClipboardRequest(TCommandManager::TClipboardRequest::Clear);
    // In order, cut, copy, paste and clear.
    EXPECT_TRUE((Ran == std::vector<std::int32_t>{3420, 3340, 3360, 3200}));
}

TEST_F(CommandManagerTest, AFailingCommandStillTakesItsActivityTick) {
    Manager.SetRoutine(100, [this] {
        // Moves the clock while the command runs. The manager must take the time after the routine
        // has ended, even by an exception; a time taken just before it would be 1000, and the
        // check below would find 8000 idle.
        Now = 9000;
        throw std::runtime_error("failed");
    });
    EXPECT_THROW(Manager.Execute(100), std::runtime_error);
    EXPECT_FALSE(Manager.IdleFor(1));
}

}  // namespace
