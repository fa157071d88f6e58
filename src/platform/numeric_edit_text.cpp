/*
 * Converts between the text of a numeric edit and its scaled 32-bit value by working on the digits
 * as strings, so no binary fraction can disturb a decimal. ParseNumericText lets NumericValueText
 * strip the unit and the separator, then accepts the result if it is entirely an integer;
 * FormatNumericValue goes the other way. SteppedValue is separate arithmetic on the value, and
 * nothing here keeps state.
 */
#include "platform/numeric_edit_text.h"

#include <charconv>
#include <cstdlib>

namespace {
bool HasDigit(const std::string& text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

std::string WithoutTail(std::string text, const std::string& tail) {
    // Without its leading spaces the tail " cm" matches "1.5cm" as well as "1.5 cm". A tail of
    // spaces alone gives an empty string, since min turns npos into the tail's length.
    const std::string bare = tail.substr(std::min(tail.find_first_not_of(' '), tail.size()));
    if (!bare.empty())
        if (std::size_t at = text.find(bare); at != std::string::npos) text.erase(at, bare.size());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The separator the text uses: the locale's, else ',', else '.'.
std::size_t SeparatorAt(const std::string& text, char separator) {
    for (char candidate : {separator, ',', '.'})
        if (std::size_t at = text.find(candidate); at != std::string::npos) return at;
    return std::string::npos;
}
}  // namespace

std::string NumericValueText(const std::string& text, const std::string& tail, int digitsAfter, char separator) {
    std::string number = WithoutTail(text, tail);
    // Without this test a lone "-" would be padded to "-00" and read as zero.
    if (!HasDigit(number)) return {};
    // A separator stays in the text here, so "12.5" with no decimals is refused by
    // ParseNumericText.
    if (digitsAfter <= 0) return number;
    std::size_t at = SeparatorAt(number, separator);
    if (at == std::string::npos) return number + std::string(static_cast<std::size_t>(digitsAfter), '0');
    // ",5" becomes "0,5" and "-,5" becomes "-0,5"; the increment keeps `at` on the separator,
    // which moved one place.
    if (at == 0 || (at == 1 && number[0] == '-')) number.insert(at++, "0");
    // With two decimals "1.239" gives "123" and "1.5" gives "150".
    std::string fraction = number.substr(at + 1, static_cast<std::size_t>(digitsAfter));
    fraction.append(static_cast<std::size_t>(digitsAfter) - fraction.size(), '0');
    return number.substr(0, at) + fraction;
}

std::optional<std::int32_t> ParseNumericText(const std::string& text, const std::string& tail, int digitsAfter,
                                             char separator) {
    const std::string integer = NumericValueText(text, tail, digitsAfter, separator);
    std::int32_t value = 0;
    const char* first = integer.data();
    const char* last = first + integer.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Requiring the end to be reached refuses stray characters such as "12a"; the error code
    // catches values outside 32 bits.
    if (integer.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string FormatNumericValue(std::int32_t value, const std::string& tail, int digitsAfter, char separator) {
    // Widened first, because the magnitude of -2147483648 does not fit 32 bits.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (digitsAfter > 0) {
        // Leaves at least one digit before the separator: 5 with two decimals becomes "005", then
        // "0.05". For 200 the zeros are removed from "2.00" up to the separator, which goes too,
        // giving "2".
        const std::size_t minimum = static_cast<std::size_t>(digitsAfter) + 1;
        if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(digitsAfter), 1, separator);
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == separator) digits.pop_back();
    }
    return (value < 0 ? "-" : "") + digits + tail;
}

std::int32_t SteppedValue(std::int32_t value, std::int32_t step, std::int32_t min, std::int32_t max) {
    if (step == 0) return value;
    const std::int64_t size = std::llabs(static_cast<long long>(step));
    // Computed in 64 bits so that a step near the ends of the 32-bit range cannot overflow before
    // the limit is applied: 2147483647 with a step of 10 gives 2147483650, which is then cut to
    // max.
    std::int64_t next = static_cast<std::int64_t>(value) + step - value % size;
    if (step < 0 && next < min) next = min;
    if (step > 0 && next > max) next = max;
    return static_cast<std::int32_t>(next);
}
