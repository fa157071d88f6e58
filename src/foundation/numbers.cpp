/*
 * Converts integers to and from binary, octal, hexadecimal and Roman notation, and also writes
 * them as letters or as decimals in groups of three. The three bases share ParseInBase and
 * FormatInBase. Parsers report a bad character or a value past the 32-bit maximum through
 * RaiseInvalidInteger, while the letter and Roman formatters give an empty string for zero and
 * below.
 */
#include "foundation/numbers.h"

#include <limits>

#include "foundation/char_classes.h"
#include "foundation/errors.h"

namespace {
constexpr std::int64_t kMaxValue = std::numeric_limits<std::int32_t>::max();

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// An optional sign, then the digits of `base` between optional spaces.
std::int32_t ParseInBase(std::string_view s, int base) {
    // The sign must be the very first character, with spaces allowed after it: "- 101" in base 2
    // gives -5.
    bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    s = TrimSpaces(s);
    if (s.empty()) RaiseInvalidInteger();
    std::int64_t value = 0;
    for (char c : s) {
        int digit = CharClasses().HexDigitValue[static_cast<std::uint8_t>(c)];
        // This is the only test for foreign characters, so it needs the table to hold 16 or more
        // for them.
        if (digit >= base) RaiseInvalidInteger();
        value = value * base + digit;
        // Checking after each digit keeps the next multiplication within 64 bits. The limit
        // applies to the magnitude, so the lowest result is -2147483647.
        if (value > kMaxValue) RaiseInvalidInteger();
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string FormatInBase(std::int32_t n, int base) {
    // The magnitude of the most negative value does not fit in 32 bits.
    std::int64_t magnitude = n < 0 ? -std::int64_t{n} : n;
    std::string digits;
    // Running the body once before the test makes zero come out as "0".
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude % base]);
        magnitude /= base;
    } while (magnitude > 0);
    return n < 0 ? "-" + digits : digits;
}

// One decimal place of a Roman numeral: 9, 5..8, 4 or 0..3 times the unit.
std::string RomanDigit(int digit, char one, char five, char ten) {
    if (digit == 9) return {one, ten};
    if (digit == 4) return {one, five};
    std::string text = digit >= 5 ? std::string(1, five) : std::string();
    // For 8 with 'X', 'L' and 'C', one 'L' is followed by 8 % 5 = 3 times 'X': "LXXX".
    return text + std::string(static_cast<std::size_t>(digit % 5), one);
}

int RomanValue(char c) {
    switch (c) {
        case 'C': case 'c': return 100;
        case 'D': case 'd': return 500;
        case 'I': case 'i': return 1;
        case 'L': case 'l': return 50;
        case 'M': case 'm': return 1000;
        case 'V': case 'v': return 5;
        case 'X': case 'x': return 10;
        default: return 0;
    }
}
}  // namespace

std::int32_t ParseBinary(std::string_view s) { return ParseInBase(s, 2); }
std::int32_t ParseOctal(std::string_view s) { return ParseInBase(s, 8); }
std::int32_t ParseHex(std::string_view s) { return ParseInBase(s, 16); }
std::string FormatBinary(std::int32_t n) { return FormatInBase(n, 2); }
std::string FormatOctal(std::int32_t n) { return FormatInBase(n, 8); }
std::string FormatHex(std::int32_t n) { return FormatInBase(n, 16); }

std::string FormatLetters(std::int32_t n) {
    if (n <= 0) return "";
    // The letter repeats instead of carrying: 26 gives "Z", 27 "AA", 28 "BB" and 53 "AAA".
    return std::string(static_cast<std::size_t>((n - 1) / 26 + 1), static_cast<char>('A' + (n - 1) % 26));
}

std::string FormatRoman(std::int32_t n) {
    if (n <= 0) return "";
    // Thousands simply repeat, so 4000 is "MMMM"; 1994 is "M" + "CM" + "XC" + "IV".
    return std::string(static_cast<std::size_t>(n / 1000), 'M') + RomanDigit(n / 100 % 10, 'C', 'D', 'M') +
           RomanDigit(n / 10 % 10, 'X', 'L', 'C') + RomanDigit(n % 10, 'I', 'V', 'X');
}

std::int32_t ParseRoman(std::string_view s) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int value = RomanValue(s[i]);
        if (value == 0) RaiseInvalidInteger();
        int next = i + 1 < s.size() ? RomanValue(s[i + 1]) : 0;
        // A smaller numeral before a larger one is subtracted and both are consumed: "XIV" adds
        // 10, then 5 - 1. An invalid next character has value 0 here and is refused on its own
        // turn.
        if (next > value) {
            total += next - value;
            ++i;
        } else {
            total += value;
        }
        if (total > kMaxValue) RaiseInvalidInteger();
    }
    return static_cast<std::int32_t>(total);
}

std::string FormatGrouped(std::int64_t number) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(number);
    // Negating as unsigned also works for the most negative value, whose magnitude no signed
    // 64-bit number holds.
    if (number < 0) magnitude = 0 - magnitude;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The number of digits still to come decides the gap: 1234567 gets spaces at i = 1 and i =
        // 4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return number < 0 ? "-" + grouped : grouped;
}
