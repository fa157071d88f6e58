/*
 * Converts a byte by decoding it to a Unicode character and looking that character up in a reverse
 * map of the target code page, which is kept for later calls.
 */
#include "codings/single_byte_conversion.h"

#include <map>

#include "platform/code_pages.h"

namespace {
constexpr char32_t kNoChar = 0xFFFD;

// The byte of each character of a code page, built once per code page.
const std::map<char32_t, std::uint8_t>& EncodeMap(int codePage) {
    static std::map<int, std::map<char32_t, std::uint8_t>> maps;
    auto [slot, fresh] = maps.try_emplace(codePage);
    if (fresh) {
        const TCodePageTable& table = DecodeTable(codePage);
        // Runs downwards, so that when two bytes stand for the same character the lower byte is
        // written last and wins.
        for (int b = 255; b >= 0; --b)
            if (table[static_cast<std::size_t>(b)] != kNoChar) slot->second[table[static_cast<std::size_t>(b)]] = static_cast<std::uint8_t>(b);
    }
    // Adding further code pages to a std::map leaves this reference valid.
    return slot->second;
}
}  // namespace

std::uint8_t ConvertSingleByte(std::uint8_t b, int from, int to) {
    char32_t ch = DecodeTable(from)[b];
    const auto& encode = EncodeMap(to);
    auto found = encode.find(ch);
    return ch == kNoChar || found == encode.end() ? '?' : found->second;
}
