#pragma once
// Typed characters on their way into a document: each becomes a byte of the
// font at the caret or, when that font's character set lacks it, a byte of a
// set of the same font that holds it (or of the Symbol font); spaces, digits
// and punctuation keep the font at the caret whatever the keyboard layout's
// character set would choose.
#include <cstdint>
#include <optional>

struct TTypedChar {
    std::uint8_t Byte = 0;
    std::int32_t Font = -1;  // the registered font to type it in; the caret's font when unchanged
};

// Nothing for control characters, which typing never inserts, and for
// characters no set holds. `font` is the registered font at the caret.
std::optional<TTypedChar> PlaceTypedChar(char32_t ch, std::int32_t font);
bool KeepsInsertFont(std::uint8_t c);
