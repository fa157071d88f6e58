#pragma once
// Fonts registered by the names an office document gives them in UTF-8, each once.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TImportedFonts {
public:
    std::int32_t FontOf(std::string_view name);
    // The face as a symbol font, whose characters are its bytes.
    std::int32_t SymbolFontOf(std::string_view name);

private:
    using TNames = std::map<std::string, std::int32_t, std::less<>>;
    std::int32_t Register(TNames& names, std::string_view name, int charSet);
    TNames Fonts_, SymbolFonts_;
};
