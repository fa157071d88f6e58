/*
 * Tests a Sort that sees only indexes: the caller passes one callback to compare two positions and
 * one to exchange them, and keeps the data itself. SortValues supplies both over a vector and
 * records what they were asked to do, so tests can check the steps as well as the result.
 */
#include "foundation/quick_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {
struct TSorted {
    std::vector<int> values;
    std::vector<std::pair<int, int>> exchanges;
    int compares = 0;
};

TSorted SortValues(std::vector<int> values) {
    TSorted run{std::move(values), {}, 0};
    // Both bounds are inclusive, so an empty vector gives 0 to -1, and Sort must then call neither
    // callback.
    Sort(
        0, static_cast<std::int32_t>(run.values.size()) - 1,
        [&](std::int32_t i, std::int32_t j) {
            ++run.compares;
            return run.values[i] < run.values[j] ? -1 : (run.values[i] > run.values[j] ? 1 : 0);
        },
        [&](std::int32_t i, std::int32_t j) {
            run.exchanges.emplace_back(i, j);
            std::swap(run.values[i], run.values[j]);
        });
    return run;
}
}  // namespace

TEST(QuickSort, SortsEveryShape) {
    // The fixed seed gives the same inputs on each run. Values below 20 force many duplicates into
    // the lists of 100 and 1000.
    std::mt19937 random(7);
    std::vector<std::vector<int>> inputs = {{}, {1}, {2, 1}, {1, 2}, {3, 3, 3}, {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6}};
    for (int n : {17, 100, 1000}) {
        std::vector<int> values(static_cast<std::size_t>(n));
        for (int& v : values) v = static_cast<int>(random() % 20);
        inputs.push_back(values);
    }
    for (const auto& input : inputs) {
        std::vector<int> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SortValues(input).values, expected) << input.size();
    }
}

TEST(QuickSort, TwoElementsCompareOnceAndExchangeWhenGreater) {
    TSorted run = SortValues({2, 1});
    EXPECT_EQ(run.compares, 1);
    EXPECT_EQ(run.exchanges, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(SortValues({1, 1}).exchanges.empty());
}

TEST(QuickSort, PivotFollowsItsExchange) {
    // The middle element 1 is the pivot; it moves to index 0 in the first exchange
    // and must still be compared as the pivot from there.
    TSorted run = SortValues({3, 9, 1, 7, 2});
    EXPECT_EQ(run.values, (std::vector<int>{1, 2, 3, 7, 9}));
    ASSERT_FALSE(run.exchanges.empty());
    // From the left, 3 is not below the pivot 1; from the right, 2 and 7 are above it, so the scan
    // stops on the pivot itself at index 2. After the exchange index 2 holds 3, which would be the
    // wrong value to compare with.
    EXPECT_EQ(run.exchanges.front(), (std::pair<int, int>{0, 2}));
}
