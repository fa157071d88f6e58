#include "view/typed_text.h"

#include "platform/code_pages.h"

std::optional<std::uint8_t> TypedByte(char32_t ch, int charSet) {
    if (ch < 32 || ch == 0x7F) return std::nullopt;
    std::uint8_t byte = 0;
    if (!EncodeChar(ch, charSet, byte) || byte < 32) return std::nullopt;
    return byte;
}

std::vector<std::uint8_t> TypedBytes(const std::u32string& text, int charSet) {
    std::vector<std::uint8_t> bytes;
    for (const char32_t ch : text)
        if (const std::optional<std::uint8_t> byte = TypedByte(ch, charSet)) bytes.push_back(*byte);
    return bytes;
}

bool KeepsInsertFont(std::uint8_t c) {
    return (c >= 0x20 && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F) || c == 0x84 ||
           (c >= 0x91 && c <= 0x94) || c == 0xAB || c == 0xBB;
}
