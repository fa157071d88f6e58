#pragma once
// Input read through a window that a file source refills as it is consumed.
#include <cstddef>
#include <cstdint>
#include <span>

// Readers never look more than this many bytes ahead: it is what the read window
// keeps unread across a refill.
inline constexpr std::size_t kReadWindowLookAhead = 31;

class TByteSource {
public:
    virtual ~TByteSource() = default;
    // The unread bytes now held. When fewer than `wanted` are held and the input
    // has more, the window is refilled first, so fewer come back only at the end
    // of the input. A refill may move the bytes: spans from earlier calls are then stale.
    virtual std::span<const std::uint8_t> Unread(std::size_t wanted) = 0;
    // Marks the first `count` unread bytes as read; `count` never exceeds what
    // the last Unread returned.
    virtual void Consume(std::size_t count) = 0;
};

// A block of memory: the window is the whole block and is never refilled.
class TMemoryByteSource final : public TByteSource {
public:
    explicit TMemoryByteSource(std::span<const std::uint8_t> data) : Data(data) {}
    std::span<const std::uint8_t> Unread(std::size_t) override { return Data.subspan(Pos); }
    void Consume(std::size_t count) override { Pos += count < Data.size() - Pos ? count : Data.size() - Pos; }
    std::size_t Position() const { return Pos; }

private:
    std::span<const std::uint8_t> Data;
    std::size_t Pos = 0;
};
