/*
 * Turns a calculator value into text. FormatResult picks fixed or scientific notation by
 * magnitude, and the helpers work with '.' throughout; the wanted decimal separator is put in only
 * at the end, because the trimming searches for the point.
 */
#include "tools/result_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The formatting must not depend on the C library's numeric locale, which the toolkit sets.
std::string ToChars(long double value, std::chars_format format, int decimals) {
    char buffer[6000];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string Fixed(long double value, int decimals) {
    std::string text = ToChars(value, std::chars_format::fixed, decimals);
    // Only zeros after a point may go: "2.500000" becomes "2.5" and "3.000000" becomes "3", while
    // "100" without a point must keep its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string Scientific(long double value, int decimals) {
    std::string text = ToChars(value, std::chars_format::scientific, decimals);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    text[e] = 'E';
    // Skips the letter and the sign: "1.000000E+12" has two digits and gets one zero, giving
    // "E+012".
    const std::size_t digits = text.size() - (e + 2);
    if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    return text;
}

}  // namespace

std::string FormatResult(long double value, const TResultFormat& format) {
    // With 10 digits, 9999999999 is still fixed and 10000000000 is scientific. NaN fails the
    // comparison and also goes to Scientific, which returns text without an 'e' unchanged.
    const bool fixed = std::fabs(value) < std::pow(10.0L, format.DigitsBeforePoint);
    std::string text = fixed ? Fixed(value, format.DigitsAfterPoint) : Scientific(value, format.DigitsAfterPoint);
    std::replace(text.begin(), text.end(), '.', format.DecimalSeparator);
    return text;
}
