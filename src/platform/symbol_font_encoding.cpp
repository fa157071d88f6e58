/*
 * Converts between Unicode characters and the single bytes of the Symbol font. One 256-entry
 * table, built at compile time from ASCII plus a list of exceptions, answers decoding by plain
 * indexing. Encoding uses a hash map derived from that same table on first use, so the two
 * directions agree, and a few extra code points are then added for encoding only.
 */
#include <array>
#include <unordered_map>

#include "platform/code_pages.h"

namespace {

// Marks a byte without a character. The reverse map skips it, so U+FFFD itself can't be encoded.
constexpr char32_t kNoChar = 0xFFFD;

// The bytes where the Symbol font differs from ASCII or has a character ASCII
// lacks. The pieces of large brackets and the radical extender, which Unicode
// keeps only for building formulas, are left out.
struct TSymbolChar {
    std::uint8_t Byte;
    char32_t Char;
};
// A byte below 0x7F that is not listed keeps its ASCII meaning, except 0x60: 0x2B stays '+', while
// 0x41 becomes capital alpha.
constexpr TSymbolChar kSymbolChars[] = {
    {0x22, U'\u2200'}, {0x24, U'\u2203'}, {0x27, U'\u220B'}, {0x2A, U'\u2217'}, {0x2D, U'\u2212'},
    {0x40, U'\u2245'}, {0x41, U'\u0391'}, {0x42, U'\u0392'}, {0x43, U'\u03A7'}, {0x44, U'\u0394'},
    {0x45, U'\u0395'}, {0x46, U'\u03A6'}, {0x47, U'\u0393'}, {0x48, U'\u0397'}, {0x49, U'\u0399'},
    {0x4A, U'\u03D1'}, {0x4B, U'\u039A'}, {0x4C, U'\u039B'}, {0x4D, U'\u039C'}, {0x4E, U'\u039D'},
    {0x4F, U'\u039F'}, {0x50, U'\u03A0'}, {0x51, U'\u0398'}, {0x52, U'\u03A1'}, {0x53, U'\u03A3'},
    {0x54, U'\u03A4'}, {0x55, U'\u03A5'}, {0x56, U'\u03C2'}, {0x57, U'\u03A9'}, {0x58, U'\u039E'},
    {0x59, U'\u03A8'}, {0x5A, U'\u0396'}, {0x5C, U'\u2234'}, {0x5E, U'\u22A5'}, {0x61, U'\u03B1'},
    {0x62, U'\u03B2'}, {0x63, U'\u03C7'}, {0x64, U'\u03B4'}, {0x65, U'\u03B5'}, {0x66, U'\u03C6'},
    {0x67, U'\u03B3'}, {0x68, U'\u03B7'}, {0x69, U'\u03B9'}, {0x6A, U'\u03D5'}, {0x6B, U'\u03BA'},
    {0x6C, U'\u03BB'}, {0x6D, U'\u03BC'}, {0x6E, U'\u03BD'}, {0x6F, U'\u03BF'}, {0x70, U'\u03C0'},
    {0x71, U'\u03B8'}, {0x72, U'\u03C1'}, {0x73, U'\u03C3'}, {0x74, U'\u03C4'}, {0x75, U'\u03C5'},
    {0x76, U'\u03D6'}, {0x77, U'\u03C9'}, {0x78, U'\u03BE'}, {0x79, U'\u03C8'}, {0x7A, U'\u03B6'},
    {0x7E, U'\u223C'}, {0xA0, U'\u20AC'}, {0xA1, U'\u03D2'}, {0xA2, U'\u2032'}, {0xA3, U'\u2264'},
    {0xA4, U'\u2044'}, {0xA5, U'\u221E'}, {0xA6, U'\u0192'}, {0xA7, U'\u2663'}, {0xA8, U'\u2666'},
    {0xA9, U'\u2665'}, {0xAA, U'\u2660'}, {0xAB, U'\u2194'}, {0xAC, U'\u2190'}, {0xAD, U'\u2191'},
    {0xAE, U'\u2192'}, {0xAF, U'\u2193'}, {0xB0, U'\u00B0'}, {0xB1, U'\u00B1'}, {0xB2, U'\u2033'},
    {0xB3, U'\u2265'}, {0xB4, U'\u00D7'}, {0xB5, U'\u221D'}, {0xB6, U'\u2202'}, {0xB7, U'\u2022'},
    {0xB8, U'\u00F7'}, {0xB9, U'\u2260'}, {0xBA, U'\u2261'}, {0xBB, U'\u2248'}, {0xBC, U'\u2026'},
    {0xBF, U'\u21B5'}, {0xC0, U'\u2135'}, {0xC1, U'\u2111'}, {0xC2, U'\u211C'}, {0xC3, U'\u2118'},
    {0xC4, U'\u2297'}, {0xC5, U'\u2295'}, {0xC6, U'\u2205'}, {0xC7, U'\u2229'}, {0xC8, U'\u222A'},
    {0xC9, U'\u2283'}, {0xCA, U'\u2287'}, {0xCB, U'\u2284'}, {0xCC, U'\u2282'}, {0xCD, U'\u2286'},
    {0xCE, U'\u2208'}, {0xCF, U'\u2209'}, {0xD0, U'\u2220'}, {0xD1, U'\u2207'}, {0xD2, U'\u00AE'},
    {0xD3, U'\u00A9'}, {0xD4, U'\u2122'}, {0xD5, U'\u220F'}, {0xD6, U'\u221A'}, {0xD7, U'\u22C5'},
    {0xD8, U'\u00AC'}, {0xD9, U'\u2227'}, {0xDA, U'\u2228'}, {0xDB, U'\u21D4'}, {0xDC, U'\u21D0'},
    {0xDD, U'\u21D1'}, {0xDE, U'\u21D2'}, {0xDF, U'\u21D3'}, {0xE0, U'\u25CA'}, {0xE1, U'\u2329'},
    {0xE5, U'\u2211'}, {0xF1, U'\u232A'}, {0xF2, U'\u222B'}, {0xF3, U'\u2320'}, {0xF5, U'\u2321'},
};

// Order matters: the ASCII defaults come first and the exceptions overwrite them. Bytes from 0x7F
// up have a character only if listed, so 0x80 to 0x9F decode to kNoChar.
constexpr std::array<char32_t, 256> kSymbolFontTable = [] {
    std::array<char32_t, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = b < 0x7F ? char32_t(b) : kNoChar;
    table[0x60] = kNoChar;
    for (const TSymbolChar& entry : kSymbolChars) table[entry.Byte] = entry.Char;
    return table;
}();

// Built once, at the first call, and shared afterwards. An ASCII character whose byte was
// reassigned has no entry: 'A' is not found, because 0x41 holds U+0391.
const std::unordered_map<char32_t, std::uint8_t>& SymbolFontBytes() {
    static const auto bytes = [] {
        std::unordered_map<char32_t, std::uint8_t> map;
        // Counting down lets the lowest byte win if two bytes ever share a character, since the
        // last assignment stays.
        for (int b = 255; b >= 0; --b)
            if (kSymbolFontTable[b] != kNoChar) map[kSymbolFontTable[b]] = static_cast<std::uint8_t>(b);
        // Other code points of the same signs.
        map.emplace(U'\u2206', 0x44);  // increment
        // One way only: U+2126 encodes to 0x57, which decodes to U+03A9. emplace leaves an
        // existing key alone, so these never displace a table entry.
        map.emplace(U'\u2126', 0x57);  // ohm
        map.emplace(U'\u00B5', 0x6D);  // micro
        map.emplace(U'\u2215', 0xA4);  // division slash
        map.emplace(U'\u27E8', 0xE1);  // mathematical angle brackets
        map.emplace(U'\u27E9', 0xF1);
        return map;
    }();
    return bytes;
}

}  // namespace

// On false, `byte` is left unchanged.
bool EncodeSymbolFontChar(char32_t ch, std::uint8_t& byte) {
    const auto& bytes = SymbolFontBytes();
    const auto found = bytes.find(ch);
    if (found == bytes.end()) return false;
    byte = found->second;
    return true;
}

// Every byte value is a valid index; one without a character gives U+FFFD.
char32_t DecodeSymbolFontByte(std::uint8_t byte) { return kSymbolFontTable[byte]; }
