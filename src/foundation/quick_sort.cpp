#include "foundation/quick_sort.h"

namespace {
// One partition step around the middle element. The pivot is followed by its
// index because the exchanges move it.
void Partition(std::int32_t lo, std::int32_t hi, std::int32_t& i, std::int32_t& j,
               const TCompareByIndex& compare, const TExchangeByIndex& exchange) {
    std::int32_t pivot = lo + (hi - lo) / 2;
    i = lo;
    j = hi;
    do {
        while (compare(i, pivot) < 0) ++i;
        while (compare(j, pivot) > 0) --j;
        if (i <= j) {
            if (i != j) {
                exchange(i, j);
                if (pivot == i)
                    pivot = j;
                else if (pivot == j)
                    pivot = i;
            }
            ++i;
            --j;
        }
    } while (i <= j);
}
}  // namespace

void Sort(std::int32_t lo, std::int32_t hi, const TCompareByIndex& compare,
          const TExchangeByIndex& exchange) {
    // The larger part is sorted by recursion first; the smaller one follows in
    // this loop, which keeps the order of the calls without a second frame.
    while (lo < hi) {
        if (hi - lo == 1) {
            if (compare(lo, hi) > 0) exchange(lo, hi);
            return;
        }
        std::int32_t i = 0;
        std::int32_t j = 0;
        Partition(lo, hi, i, j, compare, exchange);
        if (j - lo >= hi - i) {
            Sort(lo, j, compare, exchange);
            lo = i;
        } else {
            Sort(i, hi, compare, exchange);
            hi = j;
        }
    }
}
