#pragma once
// The quicksort shared by the lists and the string table: it sorts anything
// that can compare and exchange two elements by index.
#include <cstdint>
#include <functional>

using TCompareByIndex = std::function<int(std::int32_t i, std::int32_t j)>;
using TExchangeByIndex = std::function<void(std::int32_t i, std::int32_t j)>;

// Sorts the elements lo..hi (inclusive). Not stable.
void Sort(std::int32_t lo, std::int32_t hi, const TCompareByIndex& compare,
          const TExchangeByIndex& exchange);
