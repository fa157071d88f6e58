/*
 * Splits the text at CR LF and turns each non-empty line into a tip with an optional help context.
 */
#include "foundation/tips.h"

#include <charconv>
#include <string_view>

namespace {

TTip ParseTip(std::string_view line) {
    // The last '#' counts: "Press #1#120" gives the text "Press #1" and context 120.
    const auto hash = line.rfind('#');
    if (hash != std::string_view::npos && hash + 1 < line.size()) {
        const std::string_view digits = line.substr(hash + 1);
        std::int32_t context = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), context);
        // from_chars would accept a minus sign, so "#-5" is refused here and stays in the text; a
        // number beyond 32 bits is refused through error.
        const bool onlyDigits = digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (onlyDigits && error == std::errc() && end == digits.data() + digits.size())
            return {std::string(line.substr(0, hash)), context};
    }
    return {std::string(line), 0};
}

}  // namespace

std::vector<TTip> ParseTips(std::span<const std::uint8_t> data) {
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::vector<TTip> tips;
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!line.empty()) tips.push_back(ParseTip(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 2);
    }
    return tips;
}
