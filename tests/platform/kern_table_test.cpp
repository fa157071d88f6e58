/*
 * Writes small kern tables byte by byte, high byte first, and checks the pairs that ParseKernTable
 * returns. Table puts down the header and lets AddSubtable append each subtable. The parser is
 * expected to merge equal pairs and return them in order of their glyphs.
 */
#include "platform/kern_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void Put16(std::vector<std::uint8_t>& out, int v) {
    // Negative amounts come out in two's complement: -50 gives 0xFF, 0xCE.
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

struct TPair { int left, right, value; };

void AddSubtable(std::vector<std::uint8_t>& table, int coverage, const std::vector<TPair>& pairs) {
    Put16(table, 0);
    // The subtable's length counts its seven 16-bit header fields, 14 bytes, and 6 bytes per pair:
    // 26 for two pairs.
    Put16(table, 14 + 6 * static_cast<int>(pairs.size()));
    Put16(table, coverage);
    Put16(table, static_cast<int>(pairs.size()));
    for (int i = 0; i < 3; ++i) Put16(table, 0);
    for (const auto& p : pairs) {
        Put16(table, p.left);
        Put16(table, p.right);
        Put16(table, p.value);
    }
}

std::vector<std::uint8_t> Table(std::initializer_list<std::pair<int, std::vector<TPair>>> subtables) {
    std::vector<std::uint8_t> table;
    Put16(table, 0);
    Put16(table, static_cast<int>(subtables.size()));
    for (const auto& [coverage, pairs] : subtables) AddSubtable(table, coverage, pairs);
    return table;
}

TEST(KernTable, HorizontalSubtablesAreSummedUnlessOneOverrides) {
    const auto table = Table({{0x0001, {{3, 4, -50}, {1, 2, -20}}},
                              {0x0001, {{1, 2, -5}}},
                              {0x0003, {{3, 4, 99}}},     // minimum values: not kerning
                              {0x0005, {{3, 4, 99}}},     // cross-stream: not kerning
                              {0x0009, {{5, 6, -7}}}});   // override
    const auto pairs = ParseKernTable(table);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].Left, 1);
    // The pair (1, 2) occurs in two subtables: -20 - 5 = -25. The pair (3, 4) stays at -50 because
    // both 99s are skipped.
    EXPECT_EQ(pairs[0].Amount, -25);
    EXPECT_EQ(pairs[1].Left, 3);
    EXPECT_EQ(pairs[1].Amount, -50);
    EXPECT_EQ(pairs[2].Amount, -7);
}

TEST(KernTable, DamagedTablesGiveWhatCouldBeRead) {
    auto table = Table({{0x0001, {{1, 2, -20}, {3, 4, -30}}}});
    // Of 30 bytes 27 remain. The first pair fills bytes 18 to 23 and survives, while the second
    // keeps 3 of its 6, although the count still says 2.
    table.resize(table.size() - 3);  // the second pair is cut
    const auto pairs = ParseKernTable(table);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].Amount, -20);
    EXPECT_TRUE(ParseKernTable({}).empty());
    // The header promises five subtables, but a single byte follows.
    EXPECT_TRUE(ParseKernTable(std::vector<std::uint8_t>{0, 0, 0, 5, 0}).empty());
    const std::vector<std::uint8_t> apple = {0, 1, 0, 0, 0, 0, 0, 1};  // another layout: not read
    EXPECT_TRUE(ParseKernTable(apple).empty());
}

}  // namespace
