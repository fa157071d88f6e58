/*
 * Upper-cases single bytes by fixed rules for the code page, without consulting the locale; the
 * string functions apply them byte by byte.
 */
#include "foundation/ansi_case.h"

#include <algorithm>

std::uint8_t AnsiUpperChar(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
    // Accented letters à..þ lie 32 above their capitals; ÷ (247) and ß (223) have none.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<std::uint8_t>(c - 32);
    // These pairs do not lie 32 apart, so each is listed.
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return c;
    }
}

std::string AnsiUpperCase(std::string_view s) {
    std::string upper(s);
    for (char& c : upper) c = static_cast<char>(AnsiUpperChar(static_cast<std::uint8_t>(c)));
    return upper;
}

bool SameTextAnsi(std::string_view a, std::string_view b) {
    // Given both ends, std::equal returns false for texts of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return AnsiUpperChar(static_cast<std::uint8_t>(x)) == AnsiUpperChar(static_cast<std::uint8_t>(y));
    });
}
