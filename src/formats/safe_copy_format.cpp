/*
 * Turns a format index into text: 0 to 3 pick a fixed name, 7 gives "Format 7", and a negative
 * index gives an empty string.
 */
#include "formats/safe_copy_format.h"

#include <iterator>
#include <string_view>

namespace {
constexpr std::string_view kBuiltInFormatNames[] = {"RTF", "MS Word", "Windows Write", "ANSI text"};
}

std::string SafeCopyFormatName(std::int32_t format) {
    if (format < 0) return {};
    if (format < std::int32_t(std::size(kBuiltInFormatNames))) return std::string(kBuiltInFormatNames[format]);
    return "Format " + std::to_string(format);
}
