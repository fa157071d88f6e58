/*
 * Builds a tab table from a list of stops in the order given, and reads back the positions alone
 * so that a test can compare them at once.
 */
#pragma once
// Tab tables for tests: TableOf({TTabStop::Make(720)}), and their positions back.
#include <cstdint>
#include <vector>

#include "model/tab_table.h"

inline TTabTable TableOf(const std::vector<TTabStop>& stops) {
    TTabTable table;
    for (const TTabStop stop : stops) table.Add(stop);
    return table;
}

inline std::vector<std::int32_t> Positions(const TTabTable& table) {
    std::vector<std::int32_t> positions;
    for (std::int32_t i = 0; i < table.Count(); ++i) positions.push_back(table.GetTabStops(i).Position());
    return positions;
}
