#include "formats/unicode_placement.h"

#include "model/font_manager.h"
#include "platform/code_pages.h"

namespace {

// The Symbol font only while it really is the symbol face: a machine without
// it would draw its bytes as Latin letters.
std::optional<TPlacedChar> PlaceInSymbolFont(char32_t ch) {
    TFontManager& fonts = FontManager();
    const int symbol = fonts.SymbolFont();
    std::uint8_t byte = 0;
    if (symbol < 0 || fonts.GetRegisteredFonts(symbol).CharSet != kSymbolCharSet) return std::nullopt;
    if (!EncodeSymbolFontChar(ch, byte) || byte < 32) return std::nullopt;
    return TPlacedChar{symbol, byte};
}

}  // namespace

std::optional<TPlacedChar> PlaceUnicodeChar(char32_t ch, std::int32_t font, int charSet) {
    if (const auto found = FindCharSetByte(ch, charSet)) {
        if (found->CharSet == charSet) return TPlacedChar{font, found->Byte};
        TFontManager& fonts = FontManager();
        const int variant = fonts.CharSetVariant(font, found->CharSet);
        // A symbol family keeps its own set whatever is asked for.
        if (fonts.GetRegisteredFonts(variant).CharSet == found->CharSet) return TPlacedChar{variant, found->Byte};
    }
    return PlaceInSymbolFont(ch);
}

char32_t UnicodeOfFontByte(std::uint8_t byte, std::int32_t font) {
    TFontManager& fonts = FontManager();
    if (font < 0 || font >= static_cast<std::int32_t>(fonts.RegisteredFonts().size()))
        return DecodeByte(byte, TFontManager::SystemDefaultCharSet());
    const int charSet = fonts.GetRegisteredFonts(font).CharSet;
    if (font == fonts.SymbolFont() && charSet == kSymbolCharSet) return DecodeSymbolFontByte(byte);
    return DecodeByte(byte, charSet);
}
