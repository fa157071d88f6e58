/*
 * Appends PDF numbers, references and hex text straight to the end of the caller's buffer, keeping
 * nothing between calls. Whole numbers go through AppendInt, which the other number functions
 * build on, and hex digits come from AppendHex4.
 */
#include "platform/pdf_syntax.h"

#include <charconv>
#include <cmath>

#include <unicode/unistr.h>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

void AppendInt(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Rounding comes first, so 2.99999 at 4 decimals takes the integer path as "3", and -0.00001 comes
// out as "0" rather than "-0".
void AppendReal(std::string& out, double value, int decimals) {
    const double unit = std::pow(10.0, decimals);
    const double rounded = std::round(value * unit) / unit;
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
        AppendInt(out, std::int64_t(rounded));
        return;
    }
    char digits[64];
    char* end = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals).ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    out.append(digits, end);
}

void AppendHalves(std::string& out, std::int64_t halves) {
    if (halves % 2 == 0) {
        AppendInt(out, halves / 2);
        return;
    }
    // The sign is written apart because -1 / 2 is 0 in integers and would lose it: -1 gives "-",
    // "0", ".5".
    if (halves < 0) out += '-';
    const std::int64_t magnitude = halves < 0 ? -halves : halves;
    AppendInt(out, magnitude / 2);
    out += ".5";
}

void AppendReference(std::string& out, int object) {
    AppendInt(out, object);
    out += " 0 R";
}

void AppendHex4(std::string& out, std::uint32_t code) {
    const char hex[4] = {kHexDigits[(code >> 12) & 15], kHexDigits[(code >> 8) & 15], kHexDigits[(code >> 4) & 15],
                         kHexDigits[code & 15]};
    out.append(hex, 4);
}

void AppendTextString(std::string& out, std::string_view utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), std::int32_t(utf8.size())));
    out += "<FEFF";
    // The loop runs over UTF-16 units, so a character above FFFF takes two groups of four digits.
    for (std::int32_t i = 0; i < text.length(); ++i) AppendHex4(out, text.charAt(i));
    out += '>';
}
