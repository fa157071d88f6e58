/*
 * Exercises TQuickList, a list of 32-bit integers that holds up to two items inline and moves to
 * the heap beyond that. ListOf builds a list through Add, and Values copies one into a vector, so
 * tests can compare the whole content at once. The cases cross the border between inline and heap
 * storage in both directions, since the items have to be carried over there.
 */
#include "foundation/quick_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::int32_t> Values(const TQuickList& list) { return {list.begin(), list.end()}; }

TQuickList ListOf(std::initializer_list<std::int32_t> values) {
    TQuickList list;
    for (std::int32_t v : values) list.Add(v);
    return list;
}
}  // namespace

TEST(QuickList, CapacityGrowsByTheRule) {
    struct Step { std::int32_t count, capacity; };
    // Inline up to two, exactly three on moving to the heap, then +4 below 8, +16 below 64, +old/4.
    const Step steps[] = {{1, 1}, {2, 2}, {3, 3}, {4, 7}, {8, 11}, {12, 27}, {28, 43}, {60, 75}, {76, 93}};
    TQuickList list;
    // Each step adds the item that no longer fits: 3 + 4 = 7, 7 + 4 = 11, 11 + 16 = 27, 27 + 16 =
    // 43. The growth to 59 at the 44th item is passed on the way to 60, where 59 + 16 = 75; then
    // 75 + 75 / 4 = 93.
    for (auto [count, capacity] : steps) {
        while (list.Count() < count) list.Add(list.Count());
        EXPECT_EQ(list.Capacity(), capacity) << count;
    }
    EXPECT_EQ(list[75], 75);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(QuickList, ShrinkingToInlineKeepsTheFirstItems) {
    TQuickList list = ListOf({5, 6, 7, 8});
    // A capacity below the count cuts the list, here from four items to two.
    list.SetCapacity(2);
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{5, 6}));
    list.Add(9);
    EXPECT_EQ(list.Capacity(), 3);
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{5, 6, 9}));
}

TEST(QuickList, IndexOfFindsTheLastEqualItem) {
    TQuickList list = ListOf({4, 9, 4, 1});
    // The search runs from the end, so of the 4s at 0 and 2 the later is found. Remove picks the
    // same one, which leaves the first 4 in place.
    EXPECT_EQ(list.IndexOf(4), 2);
    EXPECT_EQ(list.IndexOf(7), -1);
    list.Remove(4);
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{4, 9, 1}));
    list.Remove(7);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Contains(9));
}

TEST(QuickList, EditingOperations) {
    struct Case {
        const char* name;
        void (*edit)(TQuickList&);
        std::vector<std::int32_t> expected;
    };
    // The target of Move is the index after the item was taken out: Move(1, 3) lifts 1 out,
    // leaving {0, 2, 3, 4}, and puts it back at index 3. InsertGap and a growing SetCount fill the
    // new places with zero.
    const Case cases[] = {
        {"insert", [](TQuickList& l) { l.Insert(1, 10); }, {0, 10, 1, 2, 3, 4}},
        {"insert at end", [](TQuickList& l) { l.Insert(5, 10); }, {0, 1, 2, 3, 4, 10}},
        {"delete", [](TQuickList& l) { l.Delete(0); }, {1, 2, 3, 4}},
        {"exchange", [](TQuickList& l) { l.Exchange(0, 4); }, {4, 1, 2, 3, 0}},
        {"move forward", [](TQuickList& l) { l.Move(1, 3); }, {0, 2, 3, 1, 4}},
        {"move back", [](TQuickList& l) { l.Move(4, 0); }, {4, 0, 1, 2, 3}},
        {"gap", [](TQuickList& l) { l.InsertGap(2, 3); }, {0, 1, 0, 0, 0, 2, 3, 4}},
        {"delete range", [](TQuickList& l) { l.DeleteRange(1, 3); }, {0, 4}},
        {"set count up", [](TQuickList& l) { l.SetCount(7); }, {0, 1, 2, 3, 4, 0, 0}},
        {"set count down", [](TQuickList& l) { l.SetCount(2); }, {0, 1}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so no edit sees the result of another.
        TQuickList list = ListOf({0, 1, 2, 3, 4});
        c.edit(list);
        EXPECT_EQ(Values(list), c.expected) << c.name;
    }
}

TEST(QuickList, FindSortedSearchesSignedOrder) {
    // The smallest value is written as a difference because 2147483648 does not fit in an int. An
    // unsigned comparison would sort it and -3 behind 100.
    TQuickList list = ListOf({7, -3, 100, 0, -2147483647 - 1, 42});
    list.SortByValue();
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{-2147483647 - 1, -3, 0, 7, 42, 100}));
    for (std::int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.FindSorted(list[i]), i);
    EXPECT_EQ(list.FindSorted(5), -1);
    EXPECT_EQ(TQuickList().FindSorted(5), -1);
}

TEST(QuickList, CopiesAndLoadsItems) {
    TQuickList source = ListOf({1, 2, 3, 4});
    TQuickList copy;
    copy.Assign(source);
    EXPECT_EQ(Values(copy), Values(source));
    TQuickList moved = std::move(copy);
    EXPECT_EQ(Values(moved), Values(source));
    // A single item lies inline, so the move has to carry the value itself and not just a heap
    // pointer.
    TQuickList small = ListOf({8});
    TQuickList movedSmall = std::move(small);
    EXPECT_EQ(Values(movedSmall), (std::vector<std::int32_t>{8}));

    const std::int32_t memory[] = {11, 12, 13};
    TQuickList loaded;
    // The length is in bytes: 11 / 4 gives two whole items.
    loaded.LoadFrom(memory, 11);  // a partial item is not loaded
    EXPECT_EQ(Values(loaded), (std::vector<std::int32_t>{11, 12}));
}

TEST(QuickList, SortWithCompare) {
    TQuickList list = ListOf({3, 1, 2, 5, 4});
    // Subtracting is fine for these small numbers; values far apart would overflow.
    list.Sort([](std::int32_t a, std::int32_t b) { return b - a; });
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
}
