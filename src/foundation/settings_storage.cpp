/*
 * Turns stored numbers into settings: one function parses text strictly, the other narrows a
 * 64-bit value into range.
 */
#include "foundation/settings_storage.h"

#include <charconv>

std::int32_t ClampSetting(std::int64_t value, std::int32_t min, std::int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return static_cast<std::int32_t>(value);
}

bool ParseSettingInteger(const std::string& text, std::int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a '-' but no '+'.
    if (first != last && *first == '+') ++first;
    std::int32_t parsed = 0;
    auto [end, error] = std::from_chars(first, last, parsed);
    // Rejects leftovers such as "12px"; `value` stays untouched on failure.
    if (error != std::errc() || end != last || first == last) return false;
    value = parsed;
    return true;
}
