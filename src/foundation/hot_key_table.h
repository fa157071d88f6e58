#pragma once
// The "HOTKEYTABLE" resource: N key codes, then N command ids, sorted by command id.
// A key code holds the shift state in bits 0-7 (1 Shift, 2 Alt, 4 Ctrl), the
// virtual key in bits 8-15 and the second key of a two-key chord in bits 16-23.
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint32_t kHotKeyShift = 1;
inline constexpr std::uint32_t kHotKeyAlt = 2;
inline constexpr std::uint32_t kHotKeyCtrl = 4;

class THotKeyTable {
public:
    explicit THotKeyTable(std::span<const std::uint8_t> data);

    std::size_t Count() const { return Count_; }
    std::uint32_t KeyCode(std::size_t i) const;
    std::int32_t CommandId(std::size_t i) const;

    // Searched from the end, so of two entries with the same key the later one wins; 0 when none.
    std::int32_t CommandForKey(std::uint32_t keyCode) const;
    // The key stored first for the command; 0 when none.
    std::uint32_t KeyForCommand(std::int32_t commandId) const;

private:
    std::span<const std::uint8_t> Data_;
    std::size_t Count_;
};
