/*
 * Implements a growable byte buffer with a length and a separate capacity, used for raw bytes and
 * for eight-byte tags. Appending and inserting go through GrowTo, which uses spare room before it
 * reallocates, while SetLength fits the capacity to the new length in both directions. Operations
 * given a pointer first check whether it lies in the buffer itself, and if so work from a copy,
 * since the bytes may move.
 */
#include "foundation/flexible_string.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <vector>

#include "foundation/errors.h"

namespace {
// Lays out eight bytes: 0, kind, aux, the four bytes of the value in the machine's order, then 1.
// The value starts at offset 3, which is not aligned for an integer, hence the memcpy.
void WriteTag(std::uint8_t* at, std::uint8_t kind, std::uint8_t aux, std::int32_t value) {
    at[0] = 0;
    at[1] = kind;
    at[2] = aux;
    std::memcpy(at + 3, &value, 4);
    at[7] = 1;
}

std::vector<std::uint8_t> CopyOf(const void* p, std::int32_t n) {
    auto bytes = static_cast<const std::uint8_t*>(p);
    return std::vector<std::uint8_t>(bytes, bytes + n);
}
}  // namespace

TFlexibleString::TFlexibleString(const TFlexibleString& other) { Assign(other); }

TFlexibleString& TFlexibleString::operator=(const TFlexibleString& other) {
    if (this != &other) Assign(other);
    return *this;
}

TFlexibleString::TFlexibleString(TFlexibleString&& other) noexcept
    : Capacity_(other.Capacity_), Data_(std::move(other.Data_)), Length_(other.Length_) {
    // The source gave up its buffer, so its sizes must drop to 0 to agree with the null pointer.
    other.Capacity_ = 0;
    other.Length_ = 0;
}

TFlexibleString& TFlexibleString::operator=(TFlexibleString&& other) noexcept {
    if (this == &other) return *this;
    Capacity_ = other.Capacity_;
    Data_ = std::move(other.Data_);
    Length_ = other.Length_;
    other.Capacity_ = 0;
    other.Length_ = 0;
    return *this;
}

std::int32_t TFlexibleString::CapacityFor(std::int32_t n) {
    // The comparison is strict, so a small buffer has at least one spare byte: 15 gives 16, but 16
    // gives 32. From 256 on a quarter is added, so 256 gives 320 and 1000 gives 1250.
    for (std::int32_t step = 16; step <= 256; step *= 2)
        if (n < step) return step;
    // Summed in 64 bits, so a result too large for the 32-bit capacity is seen and refused instead
    // of wrapping.
    std::int64_t capacity = std::int64_t{n} + n / 4;
    if (capacity > std::numeric_limits<std::int32_t>::max()) throw EOutOfMemory();
    return static_cast<std::int32_t>(capacity);
}

// Applies the same growth steps to a block owned by the caller. The block must come from malloc or
// realloc, and the caller must go on with the returned pointer, as the old one may have been
// freed.
TFlexibleString::TExternalBuffer TFlexibleString::GrowExternal(void* pointer, std::int32_t capacity, std::int32_t n) {
    if (n == capacity) return {pointer, capacity};
    if (n == 0) {
        std::free(pointer);
        return {nullptr, 0};
    }
    std::int32_t grown = CapacityFor(n);
    if (grown == capacity) return {pointer, capacity};
    void* moved = std::realloc(pointer, static_cast<std::size_t>(grown));
    // A failed realloc leaves the old block allocated, and it still belongs to the caller.
    if (!moved) throw EOutOfMemory();
    return {moved, grown};
}

bool TFlexibleString::PointsInside(const void* p) const {
    auto begin = Data_.get();
    // The function objects give a defined order even for pointers into unrelated blocks, which the
    // plain operators do not. The test covers the whole capacity, not just the bytes in use.
    return p && begin && std::greater_equal<const void*>()(p, begin) &&
           std::less<const void*>()(p, begin + Capacity_);
}

void TFlexibleString::Reallocate(std::int32_t capacity) {
    std::unique_ptr<std::uint8_t[]> fresh(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(capacity)]);
    // The old buffer is still in place here, so running out of memory leaves the string unchanged.
    if (!fresh) throw EOutOfMemory();
    std::int32_t keep = Length_ < capacity ? Length_ : capacity;
    if (keep > 0) std::memcpy(fresh.get(), Data_.get(), static_cast<std::size_t>(keep));
    Data_ = std::move(fresh);
    Capacity_ = capacity;
}

void TFlexibleString::SetLength(std::int32_t n) {
    // An exact fit keeps the buffer; CapacityFor would ask for more, for example 32 for a length
    // of 16.
    if (n == Capacity_) {
        Length_ = n;
        return;
    }
    if (n == 0) {
        Data_.reset();
        Capacity_ = 0;
        Length_ = 0;
        return;
    }
    // This may shrink the buffer: going from 100 bytes to 20 takes the capacity from 128 to 32.
    // Bytes gained by growing are not initialised.
    std::int32_t capacity = CapacityFor(n);
    if (capacity != Capacity_) Reallocate(capacity);
    Length_ = n;
}

void TFlexibleString::GrowTo(std::int32_t n) {
    // Unlike SetLength this keeps spare room, so a run of small appends seldom reallocates.
    if (n <= Capacity_) Length_ = n;
    else SetLength(n);
}

void TFlexibleString::AppendData(const void* p, std::int32_t n) {
    if (n <= 0) return;
    // Growing may move the bytes that `p` points into (s.Append(s)).
    if (PointsInside(p)) {
        std::vector<std::uint8_t> copy = CopyOf(p, n);
        AppendData(copy.data(), n);
        return;
    }
    // The old end is noted before GrowTo changes Length_; the data pointer is read only
    // afterwards, because the buffer may be a new one.
    std::int32_t at = Length_;
    GrowTo(Length_ + n);
    std::memcpy(Data_.get() + at, p, static_cast<std::size_t>(n));
}

void TFlexibleString::AppendByte(std::uint8_t b) { AppendData(&b, 1); }
void TFlexibleString::AppendWord(std::uint16_t w) { AppendData(&w, 2); }
void TFlexibleString::AppendDWord(std::int32_t d) { AppendData(&d, 4); }
void TFlexibleString::Append(const TFlexibleString& other) { AppendData(other.Data(), other.Length()); }

void TFlexibleString::Assign(const TFlexibleString& other) {
    if (this != &other) SetData(other.Data(), other.Length());
}

void TFlexibleString::SetData(const void* p, std::int32_t n) {
    // Shrinking reallocates too, so a part of this buffer must be copied out first.
    if (PointsInside(p)) {
        std::vector<std::uint8_t> copy = CopyOf(p, n);
        SetData(copy.data(), n);
        return;
    }
    SetLength(n);
    if (n > 0) std::memmove(Data_.get(), p, static_cast<std::size_t>(n));
}

// A range that does not lie in the buffer is a fault of the caller; it must end
// in an error, never in bytes moved outside the block.
void TFlexibleString::CheckRange(std::int32_t at, std::int32_t n, const char* operation) const {
    // The sum is made in 64 bits so that it cannot wrap. The error names the end of the range: 4
    // bytes at 6 in a string of 8 report index 10.
    if (at < 0 || n < 0 || std::int64_t{at} + n > Length_) RaiseIndexError("Byte", std::int64_t{at} + n, Length_, "TFlexibleString", operation);
}

void TFlexibleString::Insert(const void* p, std::int32_t n, std::int32_t at) {
    if (n <= 0) return;
    // A range of no bytes lets `at` equal the length, so inserting at the end is allowed.
    CheckRange(at, 0, "Insert");
    if (PointsInside(p)) {
        std::vector<std::uint8_t> copy = CopyOf(p, n);
        Insert(copy.data(), n, at);
        return;
    }
    std::int32_t tail = Length_ - at;
    GrowTo(Length_ + n);
    // The tail moves up before the gap is filled, and memmove is needed as the two places can
    // overlap. Inserting 2 bytes at 1 into 4 bytes moves 3 bytes from 1 to 3.
    std::memmove(Data_.get() + at + n, Data_.get() + at, static_cast<std::size_t>(tail));
    // A null `p` only opens the gap, which still holds old bytes until the caller fills it, as
    // InsertTag does.
    if (p) std::memcpy(Data_.get() + at, p, static_cast<std::size_t>(n));
}

void TFlexibleString::Delete(std::int32_t at, std::int32_t n) {
    if (n <= 0) return;
    CheckRange(at, n, "Delete");
    std::memmove(Data_.get() + at, Data_.get() + at + n, static_cast<std::size_t>(Length_ - at - n));
    // Only the length drops; the capacity stays for later growth.
    Length_ -= n;
}

void TFlexibleString::ReadData(void* dest, std::int32_t at, std::int32_t n) const {
    if (n > 0) CheckRange(at, n, "ReadData");
    if (n > 0) std::memcpy(dest, Data_.get() + at, static_cast<std::size_t>(n));
}

void TFlexibleString::AppendTag(std::uint16_t kindAndAux, std::int32_t value) {
    std::int32_t at = Length_;
    GrowTo(Length_ + 8);
    // The low byte is the kind and the high byte the aux: 0x0302 gives kind 2 and aux 3.
    WriteTag(Data_.get() + at, static_cast<std::uint8_t>(kindAndAux & 0xFF),
             static_cast<std::uint8_t>(kindAndAux >> 8), value);
}

void TFlexibleString::InsertTag(std::int32_t at, std::uint8_t kind, std::int32_t value) {
    // Insert also checks `at`, so a bad position throws before any tag byte is written.
    Insert(nullptr, 8, at);
    WriteTag(Data_.get() + at, kind, 0, value);
}
