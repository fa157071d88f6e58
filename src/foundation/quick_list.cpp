/*
 * Keeps 32-bit items either in two inline slots or in a heap array; Capacity_ alone decides which,
 * and Items() follows it. Growth goes through EnsureRoom to SetCapacity, which moves the items
 * between the two stores, so an item pointer taken before such a call may be stale after it.
 * Deleting items lowers Count_ but keeps the storage. Callers must pass valid indexes.
 */
#include "foundation/quick_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/errors.h"
#include "foundation/quick_sort.h"

namespace {
// Capacity 7 grows by 4, 8 by 16 and 100 by 25.
std::int32_t GrowthStep(std::int32_t old) {
    if (old >= 64) return old / 4;
    return old < 8 ? 4 : 16;
}

// `n` is 64-bit because capacity plus step can pass the 32-bit limit, which is refused here before
// it reaches Capacity_.
std::unique_ptr<std::int32_t[]> AllocateItems(std::int64_t n) {
    if (n > std::numeric_limits<std::int32_t>::max()) throw EOutOfMemory();
    std::unique_ptr<std::int32_t[]> items(new (std::nothrow) std::int32_t[static_cast<std::size_t>(n)]);
    if (!items) throw EOutOfMemory();
    return items;
}

// memmove, since Move, InsertGap and DeleteRange shift items within one array, where source and
// target can overlap.
void CopyItems(std::int32_t* to, const std::int32_t* from, std::int32_t n) {
    if (n > 0) std::memmove(to, from, static_cast<std::size_t>(n) * sizeof(std::int32_t));
}
}  // namespace

TQuickList::TQuickList(const TQuickList& other) { Assign(other); }

TQuickList& TQuickList::operator=(const TQuickList& other) {
    Assign(other);
    return *this;
}

// The inline slots do not travel with Heap_ and are copied separately. Zeroing the source's
// Capacity_ makes its Items() use Inline_ instead of the emptied Heap_.
TQuickList::TQuickList(TQuickList&& other) noexcept
    : Count_(other.Count_), Capacity_(other.Capacity_), Heap_(std::move(other.Heap_)) {
    CopyItems(Inline_, other.Inline_, 2);
    other.Count_ = 0;
    other.Capacity_ = 0;
}

TQuickList& TQuickList::operator=(TQuickList&& other) noexcept {
    if (this == &other) return *this;
    Count_ = other.Count_;
    Capacity_ = other.Capacity_;
    Heap_ = std::move(other.Heap_);
    CopyItems(Inline_, other.Inline_, 2);
    other.Count_ = 0;
    other.Capacity_ = 0;
    return *this;
}

void TQuickList::SetCapacity(std::int32_t n) {
    if (n <= 2) {
        Count_ = std::min(Count_, std::max(n, 0));
        // Must run while Capacity_ still selects the heap and before the array is freed.
        if (OnHeap()) CopyItems(Inline_, Heap_.get(), Count_);
        Heap_.reset();
        Capacity_ = std::max(n, 0);
        return;
    }
    std::int64_t capacity = n;
    // The first heap array holds exactly n; later ones add at least GrowthStep, so adding items
    // one by one gives capacities 3, 7, 11, 27.
    if (OnHeap()) capacity = std::max<std::int64_t>(n, std::int64_t{Capacity_} + GrowthStep(Capacity_));
    auto items = AllocateItems(capacity);
    // Items() still gives the old store because Capacity_ is set last. If AllocateItems throws,
    // the list is unchanged.
    CopyItems(items.get(), Items(), std::min<std::int64_t>(Count_, capacity));
    Heap_ = std::move(items);
    Capacity_ = static_cast<std::int32_t>(capacity);
}

void TQuickList::EnsureRoom(std::int32_t count) {
    if (count > Capacity_) SetCapacity(count);
}

void TQuickList::SetCount(std::int32_t n) {
    EnsureRoom(n);
    if (n > Count_) std::fill(Items() + Count_, Items() + n, 0);
    Count_ = n;
}

void TQuickList::Clear() {
    Count_ = 0;
    SetCapacity(0);
}

void TQuickList::Add(std::int32_t v) {
    EnsureRoom(Count_ + 1);
    Items()[Count_++] = v;
}

void TQuickList::Insert(std::int32_t i, std::int32_t v) {
    InsertGap(i, 1);
    Items()[i] = v;
}

void TQuickList::Delete(std::int32_t i) { DeleteRange(i, 1); }

void TQuickList::Remove(std::int32_t v) {
    std::int32_t i = IndexOf(v);
    if (i >= 0) Delete(i);
}

void TQuickList::Exchange(std::int32_t i, std::int32_t j) { std::swap(Items()[i], Items()[j]); }

// `to` is the index after the move: {1, 2, 3, 4} with from 0 and to 2 becomes {2, 3, 1, 4}.
void TQuickList::Move(std::int32_t from, std::int32_t to) {
    if (from == to) return;
    std::int32_t* items = Items();
    std::int32_t v = items[from];
    if (from < to)
        CopyItems(items + from, items + from + 1, to - from);
    else
        CopyItems(items + to + 1, items + to, from - to);
    items[to] = v;
}

std::int32_t TQuickList::IndexOf(std::int32_t v) const {
    const std::int32_t* items = Items();
    for (std::int32_t i = Count_ - 1; i >= 0; --i)
        if (items[i] == v) return i;
    return -1;
}

std::int32_t TQuickList::FindSorted(std::int32_t v) const {
    const std::int32_t* items = Items();
    std::int32_t lo = 0;
    std::int32_t hi = Count_ - 1;
    while (lo <= hi) {
        // Among equal items the one probed first wins, not the lowest index: {3, 3, 3} gives 1.
        std::int32_t mid = lo + (hi - lo) / 2;
        if (items[mid] == v) return mid;
        if (items[mid] < v)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void TQuickList::Assign(const TQuickList& other) {
    if (this == &other) return;
    SetCount(other.Count_);
    CopyItems(Items(), other.Items(), Count_);
}

// Replaces the contents. Bytes are taken in machine order and a remainder is dropped, so 10 bytes
// give 2 items.
void TQuickList::LoadFrom(const void* memory, std::int32_t byteCount) {
    std::int32_t n = byteCount / 4;
    SetCount(n);
    if (n > 0) std::memcpy(Items(), memory, static_cast<std::size_t>(n) * 4);
}

void TQuickList::InsertGap(std::int32_t i, std::int32_t n) {
    if (n <= 0) return;
    EnsureRoom(Count_ + n);
    std::int32_t* items = Items();
    CopyItems(items + i + n, items + i, Count_ - i);
    std::fill(items + i, items + i + n, 0);
    Count_ += n;
}

void TQuickList::DeleteRange(std::int32_t i, std::int32_t n) {
    if (n <= 0) return;
    std::int32_t* items = Items();
    CopyItems(items + i, items + i + n, Count_ - i - n);
    Count_ -= n;
}

// `items` is fetched once, so `compare` must not resize this list.
void TQuickList::Sort(const std::function<int(std::int32_t, std::int32_t)>& compare) {
    std::int32_t* items = Items();
    ::Sort(
        0, Count_ - 1, [&](std::int32_t i, std::int32_t j) { return compare(items[i], items[j]); },
        [&](std::int32_t i, std::int32_t j) { std::swap(items[i], items[j]); });
}

void TQuickList::SortByValue() {
    // Comparing instead of subtracting avoids overflow for values far apart.
    Sort([](std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
}
