#pragma once
// A picture decoded from a file: what the drawing code and the PNG encoder work from.
#include <cstdint>
#include <string>
#include <vector>

// Limits that every decoder applies before it allocates: a hostile header can
// claim any size, so the picture's sides and its total pixel count are capped.
inline constexpr std::int64_t kMaxPictureSide = 32768;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// Pixels are 32-bit values 0xAARRGGBB (alpha in the top byte, blue in the lowest),
// stored row by row from the top row down, Width values a row. Alpha is straight,
// not premultiplied; pictures without transparency have every alpha at 255.
struct TDecodedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    bool HasAlpha = false;       // some pixel may be less than opaque
    int SourceBitsPerPixel = 0;  // depth of the file's pixels: 1, 4, 8 for palettes, 16, 24, 32...

    std::uint32_t Pixel(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
    std::uint32_t& Pixel(int x, int y) { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
};

inline constexpr std::uint32_t MakeArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
inline constexpr std::uint32_t MakeRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return MakeArgb(255, r, g, b);
}
inline constexpr std::uint8_t AlphaOf(std::uint32_t p) { return std::uint8_t(p >> 24); }
inline constexpr std::uint8_t RedOf(std::uint32_t p) { return std::uint8_t(p >> 16); }
inline constexpr std::uint8_t GreenOf(std::uint32_t p) { return std::uint8_t(p >> 8); }
inline constexpr std::uint8_t BlueOf(std::uint32_t p) { return std::uint8_t(p); }

// Fails with "<who>: picture size W x H is not supported" unless both sides are
// positive and within the caps.
void CheckPictureSize(std::int64_t width, std::int64_t height, const std::string& who);

// A picture of the checked size, every pixel set to `fill`.
TDecodedPicture MakePicture(std::int64_t width, std::int64_t height, int sourceBitsPerPixel,
                            const std::string& who, std::uint32_t fill = MakeRgb(0, 0, 0));

// "<who>: <what>" as an EGeneralError: the one way decoders report bad data.
[[noreturn]] void RaisePictureError(const std::string& who, const std::string& what);
