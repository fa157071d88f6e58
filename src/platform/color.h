#pragma once
// A colour as documents, palettes and options store it: the 32-bit value
// 0x00BBGGRR (red in the lowest byte), so values read from files and settings
// pass through unchanged. Colours are always opaque.
#include <cstdint>

class TColor {
public:
    constexpr TColor() = default;
    static constexpr TColor FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return TColor(std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16);
    }
    // The top byte is not part of the colour and is dropped.
    static constexpr TColor FromColorRef(std::uint32_t value) { return TColor(value & 0x00FFFFFFu); }

    constexpr std::uint8_t Red() const { return std::uint8_t(Value_); }
    constexpr std::uint8_t Green() const { return std::uint8_t(Value_ >> 8); }
    constexpr std::uint8_t Blue() const { return std::uint8_t(Value_ >> 16); }
    constexpr std::uint32_t ColorRef() const { return Value_; }
    constexpr TColor Inverted() const { return TColor(~Value_ & 0x00FFFFFFu); }

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    constexpr explicit TColor(std::uint32_t value) : Value_(value) {}
    std::uint32_t Value_ = 0;
};

inline constexpr TColor kBlack = TColor::FromRgb(0, 0, 0);
inline constexpr TColor kWhite = TColor::FromRgb(255, 255, 255);
