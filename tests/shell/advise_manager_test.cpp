/*
 * Checks which tip is shown at a given run count and how the history of shown tips is walked, then
 * how events reach their listeners. Tips are numbered texts, so a result names the index that was
 * chosen. The picker for later runs is passed in, which makes the order predictable.
 */
#include "shell/advise_manager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<TTip> Tips(int count) {
    std::vector<TTip> tips;
    for (int i = 0; i < count; ++i) tips.push_back({"tip " + std::to_string(i), 0});
    return tips;
}

TEST(AdviseManager, EarlyRunsShowTheTipOfTheRunCountClampedToTheTips) {
    EXPECT_EQ(TAdviseManager(Tips(20), 9).NextTip().Text, "tip 9");
    EXPECT_EQ(TAdviseManager(Tips(20), 0).NextTip().Text, "tip 0");
    // Three tips end at index 2, so run 9 is clamped to that one.
    EXPECT_EQ(TAdviseManager(Tips(3), 9).NextTip().Text, "tip 2");
    EXPECT_EQ(TAdviseManager({}, 3).NextTip().Text, "");
}

TEST(AdviseManager, LaterRunsShowEveryTipOnceBeforeRepeating) {
    int next = 0;
    // The picker counts upwards modulo the number it is given, so no chance is involved.
    TAdviseManager tips(Tips(5), 10, [&next](std::int32_t count) { return next++ % count; });
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) seen.insert(tips.NextTip().Text);
    EXPECT_EQ(seen.size(), 5u);
    // With all five tips used up, a further call must still give one.
    EXPECT_FALSE(tips.NextTip().Text.empty());
}

TEST(AdviseManager, GoingBackAndForwardRetracesTheHistory) {
    TAdviseManager tips(Tips(20), 1);
    const std::string first = tips.NextTip().Text;
    EXPECT_FALSE(tips.HasPrevious());
    const std::string second = tips.NextTip().Text;
    ASSERT_TRUE(tips.HasPrevious());
    EXPECT_EQ(tips.PreviousTip().Text, first);
    EXPECT_FALSE(tips.HasPrevious());
    // Stepping back at the start throws and leaves the position alone, as the next call still
    // gives the second tip.
    EXPECT_THROW(tips.PreviousTip(), std::exception);
    EXPECT_EQ(tips.NextTip().Text, second);
    // Twenty tips have the indexes 0 to 19.
    EXPECT_THROW(tips.GetAdvices(20), std::exception);
}

}  // namespace

#include "shell/event_manager.h"

namespace {

TEST(EventManager, ListenersHearEveryEventInOrderAndNamesAreFixed) {
    TEventManager events;
    std::vector<std::string> heard;
    events.AddListener([&heard](std::int32_t id) { heard.push_back("a" + std::to_string(id)); });
    events.AddListener([&heard](std::int32_t id) { heard.push_back("b" + std::to_string(id)); });
    events.RaiseEvent(11060);
    EXPECT_EQ(heard, (std::vector<std::string>{"a11060", "b11060"}));
    EXPECT_EQ(EventName(11060), "RULER_PLACETABSTOP");
    EXPECT_EQ(EventName(200), "START");
    EXPECT_EQ(EventName(13100), "MOUSE_DOUBLECLICK");
    // An id without a name gives an empty string, not an error.
    EXPECT_EQ(EventName(201), "");
}

}  // namespace
