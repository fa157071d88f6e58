#pragma once
// The desktop's colours for the few user-interface elements the program
// paints in them. Without a desktop (tests, the converter) they are the
// classic defaults; the shell installs the toolkit's palette.
#include <cstdint>

using TColorRef = std::int32_t;  // 00BBGGRR

constexpr TColorRef RGBColor(int r, int g, int b) { return static_cast<TColorRef>(r | g << 8 | b << 16); }
// Named apart from the pixel accessors of decoded pictures, which keep red elsewhere.
constexpr int ColorRefRed(TColorRef c) { return c & 0xFF; }
constexpr int ColorRefGreen(TColorRef c) { return (c >> 8) & 0xFF; }
constexpr int ColorRefBlue(TColorRef c) { return (c >> 16) & 0xFF; }

enum class TSystemColor : std::uint8_t { Window, WindowText, AppWorkspace, ButtonFace, ButtonShadow };
inline constexpr int kSystemColorCount = 5;

TColorRef SystemColor(TSystemColor which);
void SetSystemColor(TSystemColor which, TColorRef color);
void ResetSystemColors();
