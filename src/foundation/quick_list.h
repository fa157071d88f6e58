#pragma once
// A compact list of 32-bit values, used for almost every collection. Up to two
// items live inside the list itself: most lists in a document are that small.
// Item access is not range-checked here; classes that expose a list check
// indexes themselves with CheckIndex.
#include <cstdint>
#include <functional>
#include <memory>

class TQuickList {
public:
    TQuickList() = default;
    TQuickList(const TQuickList& other);
    TQuickList& operator=(const TQuickList& other);
    TQuickList(TQuickList&& other) noexcept;
    TQuickList& operator=(TQuickList&& other) noexcept;
    ~TQuickList() = default;

    std::int32_t Count() const { return Count_; }
    std::int32_t Capacity() const { return Capacity_; }
    std::int32_t* Items() { return OnHeap() ? Heap_.get() : Inline_; }
    const std::int32_t* Items() const { return OnHeap() ? Heap_.get() : Inline_; }
    std::int32_t& operator[](std::int32_t i) { return Items()[i]; }
    std::int32_t operator[](std::int32_t i) const { return Items()[i]; }
    std::int32_t* begin() { return Items(); }
    std::int32_t* end() { return Items() + Count_; }
    const std::int32_t* begin() const { return Items(); }
    const std::int32_t* end() const { return Items() + Count_; }

    // 0 frees the heap array, 1..2 use the inline slots, from 3 on the heap
    // array grows by at least a step that depends on its size.
    void SetCapacity(std::int32_t n);
    void SetCount(std::int32_t n);  // new items are 0
    void Clear();
    void Add(std::int32_t v);
    void Insert(std::int32_t i, std::int32_t v);
    void Delete(std::int32_t i);
    void Remove(std::int32_t v);
    void Exchange(std::int32_t i, std::int32_t j);
    void Move(std::int32_t from, std::int32_t to);
    std::int32_t IndexOf(std::int32_t v) const;  // the last equal item, or -1
    bool Contains(std::int32_t v) const { return IndexOf(v) >= 0; }
    std::int32_t FindSorted(std::int32_t v) const;  // items sorted as signed integers
    void Assign(const TQuickList& other);
    void LoadFrom(const void* memory, std::int32_t byteCount);
    void InsertGap(std::int32_t i, std::int32_t n);  // the gap holds zeros
    void DeleteRange(std::int32_t i, std::int32_t n);
    // `compare` receives two item values; what the original passed as extra
    // data travels in the callable's captures.
    void Sort(const std::function<int(std::int32_t, std::int32_t)>& compare);
    void SortByValue();

private:
    bool OnHeap() const { return Capacity_ > 2; }
    void EnsureRoom(std::int32_t count);

    std::int32_t Count_ = 0;
    std::int32_t Capacity_ = 0;
    std::int32_t Inline_[2] = {0, 0};
    std::unique_ptr<std::int32_t[]> Heap_;
};
