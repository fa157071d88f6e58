#pragma once
// Where a Unicode character goes in text whose bytes are in a font's code
// page: readers of Unicode text (UTF-8 files, RTF's \u, Word files) keep a
// character the font's set lacks by writing it in a set of the same font that
// holds it, or in the Symbol font.
#include <cstdint>
#include <optional>

struct TPlacedChar {
    std::int32_t Font;  // a registered font index
    std::uint8_t Byte;  // printable, never a control byte
};

// `font` is the registered font of the surrounding text and `charSet` the set
// its bytes are in. Nothing when no single-byte set and not the Symbol font
// holds `ch`: the caller writes its fallback and notes the data loss.
std::optional<TPlacedChar> PlaceUnicodeChar(char32_t ch, std::int32_t font, int charSet);

// The character a text byte of registered font `font` stands for: through the
// Symbol font's encoding for that font, else through the font's set (the
// program's ANSI set for -1 or an unknown font).
char32_t UnicodeOfFontByte(std::uint8_t byte, std::int32_t font);
