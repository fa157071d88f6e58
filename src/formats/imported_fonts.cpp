/*
 * Turns UTF-8 face names into font numbers and remembers them by name, in separate maps for text
 * and symbol faces, so that a name used both ways is registered once for each.
 */
#include "formats/imported_fonts.h"

#include "model/char_format.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"

std::int32_t TImportedFonts::FontOf(std::string_view name) { return Register(Fonts_, name, kUndefinedAttribute); }

std::int32_t TImportedFonts::SymbolFontOf(std::string_view name) {
    return Register(SymbolFonts_, name, kSymbolCharSet);
}

std::int32_t TImportedFonts::Register(TNames& names, std::string_view name, int charSet) {
    const auto known = names.find(name);
    if (known != names.end()) return known->second;
    const std::string ansi = EncodeFromUtf8(name, TFontManager::SystemDefaultCharSet());
    const std::int32_t font = FontManager().RegisterFont(ansi, charSet, true, 0);
    names.emplace(std::string(name), font);
    return font;
}
