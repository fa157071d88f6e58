/*
 * Turns a typed character into a byte and a font number, and tells which bytes leave the font at
 * the caret alone. With a registered font the placement may answer with another font; without one
 * the ANSI code page decides.
 */
#include "view/typed_text.h"

#include "formats/unicode_placement.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"

std::optional<TTypedChar> PlaceTypedChar(char32_t ch, std::int32_t font) {
    if (ch < 32 || ch == 0x7F) return std::nullopt;
    const auto& fonts = FontManager().RegisteredFonts();
    // A font number outside the list is handed back unchanged with the byte.
    if (font < 0 || font >= static_cast<std::int32_t>(fonts.size())) {
        std::uint8_t byte = 0;
        if (!EncodeChar(ch, CharSetForCodePage(AnsiCodePage()), byte) || byte < 32) return std::nullopt;
        return TTypedChar{byte, font};
    }
    const std::optional<TPlacedChar> placed = PlaceUnicodeChar(ch, font, fonts[static_cast<std::size_t>(font)].CharSet);
    if (!placed) return std::nullopt;
    return TTypedChar{placed->Byte, placed->Font};
}

bool KeepsInsertFont(std::uint8_t c) {
    // The ranges leave out the letters: '5' (0x35) keeps the font, 'A' (0x41) does not.
    return (c >= 0x20 && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F) || c == 0x84 ||
           (c >= 0x91 && c <= 0x94) || c == 0xAB || c == 0xBB;
}
