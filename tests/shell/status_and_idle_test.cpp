/*
 * Checks the status panel texts, the status bar's modes and the idle scheduler as plain objects,
 * without a window. The panel tests change a TStatusFacts between calls to one TStatusPanels,
 * which shows what the panels remember from earlier calls. The bar and scheduler tests depend on
 * the order of their calls in the same way.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "model/document.h"
#include "shell/idle_scheduler.h"
#include "shell/status_bar_model.h"

namespace {

TEST(StatusPanels, ShowTheCaretAndTheDocumentsState) {
    TDocument doc(TDocumentMode::Hidden);
    TStatusPanels panels;
    TStatusFacts facts;
    EXPECT_EQ(panels.Texts(facts), (std::array<std::string, 6>{"", "", "", "", "000000", ""}));
    facts.Document = &doc;
    facts.CaretPage = 1;
    facts.PageCount = 3;
    facts.LineTop = 2.5;
    facts.UnitSuffix = " cm";
    facts.LineOnPage = 4;
    facts.Column = 0;
    facts.Modified = true;
    facts.Icons[3] = facts.Icons[4] = true;
    facts.Language = "German";
    EXPECT_EQ(panels.Texts(facts),
              (std::array<std::string, 6>{"Page 2 (3)", "At 2.50 cm  Line 5  Col 1", "Modified", "Insert", "000110", "German"}));
    facts.Preview = true;
    facts.Overwrite = true;
    facts.Modified = false;
    EXPECT_EQ(panels.Texts(facts)[1], "");
    EXPECT_EQ(panels.Texts(facts)[2], "");
    EXPECT_EQ(panels.Texts(facts)[3], "Overwrite");
}

TEST(StatusPanels, ThePageCountNeverDropsWhileThePagesAreMadeAgainAndIsKeptPerDocument) {
    TDocument first(TDocumentMode::Hidden), second(TDocumentMode::Hidden);
    TStatusPanels panels;
    TStatusFacts facts;
    facts.Document = &first;
    facts.PageCount = 40;
    EXPECT_EQ(panels.Texts(facts)[0], "Page 1 (40)");
    facts.PageCount = 3;
    // While the layout is invalid the count of 3 is below the remembered 40, so 40 stays. Once it
    // is valid again, 3 is accepted.
    facts.LayoutInvalid = true;
    EXPECT_EQ(panels.Texts(facts)[0], "Page 1 (40)");
    // Another document's count is its own, even during its re-pagination.
    TStatusFacts other = facts;
    other.Document = &second;
    EXPECT_EQ(panels.Texts(other)[0], "Page 1 (3)");
    facts.LayoutInvalid = false;
    EXPECT_EQ(panels.Texts(facts)[0], "Page 1 (3)");
}

TEST(StatusBarModel, ProgressStepsStayOnTheBar) {
    TStatusBarModel bar;
    bar.StartProgress(100, "Loading");
    EXPECT_EQ(bar.Mode(), kStatusProgress);
    // The argument is a position, not an increment. At four steps a unit, 3 is still unit 0 and
    // changes nothing, while 9 gives 9 / 4 = 2. The return value tells whether the bar moved.
    EXPECT_FALSE(bar.StepProgress(3));
    EXPECT_TRUE(bar.StepProgress(9));
    EXPECT_EQ(bar.ProgressPosition(), 2);
    // A position past the end is held at the maximum.
    EXPECT_TRUE(bar.StepProgress(1000));
    EXPECT_EQ(bar.ProgressPosition(), TStatusBarModel::kProgressMax);
    bar.EndProgress(true);
    EXPECT_EQ(bar.Mode(), kStatusPanels);
    bar.StartProgress(5, "Small");  // fewer than 25 steps: one a unit
    EXPECT_TRUE(bar.StepProgress(1));
    EXPECT_EQ(bar.ProgressPosition(), 1);
}

TEST(StatusBarModel, RestoringTakesBackTheOutermostSavedState) {
    TStatusBarModel bar;
    EXPECT_THROW(bar.RestoreState(), EGeneralError);
    bar.SetMode(kStatusText);
    bar.SetSimpleText("Ready");
    bar.SaveState();
    bar.SaveState();
    bar.StartProgress(10, "Working");
    // Saves nest: with two outstanding, the first restore only undoes the inner one and leaves the
    // progress showing. The second brings back the text, and a third has nothing to match and
    // throws.
    bar.RestoreState();
    EXPECT_EQ(bar.Mode(), kStatusProgress);
    bar.RestoreState();
    EXPECT_EQ(bar.Mode(), kStatusText);
    EXPECT_EQ(bar.SimpleText(), "Ready");
    EXPECT_THROW(bar.RestoreState(), EGeneralError);
}

TEST(IdleScheduler, RunsWorkOnlyAfterItsPauseAndAsksToBeWokenOnlyWhenThereIsWork) {
    TIdleScheduler scheduler;
    int pages = 2, runs = 0;
    scheduler.Add({500, [&] { return pages > 0; }, [&] { --pages; ++runs; }});
    scheduler.Add({300, [] { return false; }, [] { FAIL(); }});
    // 500 - 120 = 380 is left to wait. The second job has no work, so its shorter pause, which
    // would give 180, does not count.
    EXPECT_EQ(scheduler.RunDue(120), std::optional<std::uint32_t>(380));
    EXPECT_EQ(runs, 0);
    // One page is done and one remains, so the answer 0 asks for another call at once.
    EXPECT_EQ(scheduler.RunDue(500), std::optional<std::uint32_t>(0));
    EXPECT_EQ(scheduler.RunDue(600), std::nullopt);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(scheduler.RunDue(10000), std::nullopt);
}

}  // namespace
