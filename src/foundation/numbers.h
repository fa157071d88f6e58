#pragma once
// Number, letter and Roman numeral conversions (the expression evaluator and
// page numbering). Parsing failures raise "Invalid integer constant".
#include <cstdint>
#include <string>
#include <string_view>

std::int32_t ParseBinary(std::string_view s);
std::int32_t ParseOctal(std::string_view s);
std::int32_t ParseHex(std::string_view s);
std::string FormatBinary(std::int32_t n);
std::string FormatOctal(std::int32_t n);
std::string FormatHex(std::int32_t n);

// 1 "A", 26 "Z", 27 "AA", 28 "BB"; empty for n <= 0.
std::string FormatLetters(std::int32_t n);
// Empty for n <= 0.
std::string FormatRoman(std::int32_t n);
std::int32_t ParseRoman(std::string_view s);

// No decimals, thousands grouped with a space: 1234567 gives "1 234 567".
std::string FormatGrouped(std::int64_t number);
