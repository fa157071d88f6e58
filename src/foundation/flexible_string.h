#pragma once
// A growable byte buffer (not a text string: it may hold zero bytes) in which
// paragraphs, tags, hints and file images live.
#include <cstddef>
#include <cstdint>
#include <memory>

class TFlexibleString {
public:
    TFlexibleString() = default;
    TFlexibleString(const TFlexibleString& other);
    TFlexibleString& operator=(const TFlexibleString& other);
    TFlexibleString(TFlexibleString&& other) noexcept;
    TFlexibleString& operator=(TFlexibleString&& other) noexcept;
    ~TFlexibleString() = default;

    // Capacity that the growth rule gives for `n` bytes: powers of two below 256, then n + n/4.
    static std::int32_t CapacityFor(std::int32_t n);

    struct TExternalBuffer {
        void* Pointer;
        std::int32_t Capacity;
    };
    // The growth rule applied to a buffer of `capacity` bytes that someone else
    // owns and that lives in std::malloc memory (or is null): returns it
    // resized for `n` bytes, or freed when `n` is 0. On failure the buffer is
    // left as it was and EOutOfMemory is raised.
    static TExternalBuffer GrowExternal(void* pointer, std::int32_t capacity, std::int32_t n);

    std::int32_t Capacity() const { return Capacity_; }
    std::int32_t Length() const { return Length_; }
    std::uint8_t* Data() { return Data_.get(); }
    const std::uint8_t* Data() const { return Data_.get(); }
    std::uint8_t operator[](std::int32_t at) const { return Data_[static_cast<std::size_t>(at)]; }
    std::uint8_t& operator[](std::int32_t at) { return Data_[static_cast<std::size_t>(at)]; }

    void SetLength(std::int32_t n);
    void AppendByte(std::uint8_t b);
    void AppendWord(std::uint16_t w);
    void AppendDWord(std::int32_t d);
    void AppendData(const void* p, std::int32_t n);
    void Append(const TFlexibleString& other);
    void Assign(const TFlexibleString& other);
    void SetData(const void* p, std::int32_t n);
    void Insert(const void* p, std::int32_t n, std::int32_t at);
    void Delete(std::int32_t at, std::int32_t n);
    void ReadData(void* dest, std::int32_t at, std::int32_t n) const;

    // The 8-byte paragraph tag: 0, kind and auxiliary byte (16 bits), 32-bit value, 1.
    void AppendTag(std::uint16_t kindAndAux, std::int32_t value);
    void InsertTag(std::int32_t at, std::uint8_t kind, std::int32_t value);

private:
    void Reallocate(std::int32_t capacity);
    // Appends and inserts keep the block while it has room: SetLength's rule moves
    // the block on every length past 256, which would make a run of appends quadratic.
    void GrowTo(std::int32_t n);
    void CheckRange(std::int32_t at, std::int32_t n, const char* operation) const;
    bool PointsInside(const void* p) const;

    std::int32_t Capacity_ = 0;
    std::unique_ptr<std::uint8_t[]> Data_;
    std::int32_t Length_ = 0;
};
