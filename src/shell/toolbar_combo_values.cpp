/*
 * Fills the zoom and size boxes and reads back what is typed into them. Both parsers trim the
 * text, let ParseTenths turn it into an integer count of tenths, then check the range; on failure
 * they return nothing and put a message into the warning, which is left untouched on success.
 */
#include "shell/toolbar_combo_values.h"

#include <cctype>
#include <cmath>

#include "foundation/string_table.h"
#include "layout/page_desk.h"

namespace {

constexpr int kStrInvalidValue = 6080;
constexpr int kStrOutOfRange = 6100;
constexpr int kStrFirstViewKind = 1001;

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// Whole digits with an optional fraction, nothing else.
std::optional<std::int64_t> ParseTenths(const std::string& text) {
    // "10.25" gives 102, since digits after the first decimal are checked but cut off; "7," gives
    // 70 and ",5" gives 5.
    std::size_t i = 0;
    std::int64_t whole = 0;
    int digits = 0;
    // Nine whole digits at most keep the number small; a tenth digit stops the loop and fails the
    // check for leftover text.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 9) {
        whole = whole * 10 + (text[i++] - '0');
        ++digits;
    }
    std::int64_t tenth = 0;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            tenth = text[i] - '0';
            ++digits;
        }
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    // Refuses text without a digit, such as "." or an empty string, and text with anything left
    // over, such as a minus sign or a unit.
    if (digits == 0 || i != text.size()) return std::nullopt;
    return whole * 10 + tenth;
}

}  // namespace

std::vector<TZoomItem> ZoomBoxItems() {
    std::vector<TZoomItem> items;
    for (int zoom : {500, 250, 200, 150, 100, 75, 50, 25, 10}) items.push_back({std::to_string(zoom) + "%", {zoom, vkAsSet}});
    // Relies on the view kinds being consecutive and their strings lying in the same order: kind 2
    // reads string 1002.
    for (int kind = vkPageWidth; kind <= vkTwoPages; ++kind)
        items.push_back({GetStr(kStrFirstViewKind + kind - 1), {100, static_cast<std::uint8_t>(kind)}});
    return items;
}

const std::vector<int>& FontSizeBoxItems() {
    static const std::vector<int> sizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

std::optional<std::int32_t> ParseZoomText(const std::string& text, std::string& warning) {
    std::string value = Trimmed(text);
    while (!value.empty() && (value.back() == '%' || std::isspace(static_cast<unsigned char>(value.back()))))
        value.pop_back();
    const std::optional<std::int64_t> tenths = ParseTenths(value);
    // The zoom must be whole: "75.0" passes as 750 tenths, "75.5" is refused as invalid.
    if (!tenths || *tenths % 10 != 0) {
        warning = FmtStr(kStrInvalidValue, std::string("Zoom"));
        return std::nullopt;
    }
    const std::int64_t zoom = *tenths / 10;
    if (zoom < kMinZoom || zoom > kMaxZoom) {
        warning = FmtStr(kStrOutOfRange, std::string("Zoom"), std::to_string(kMinZoom) + "%", std::to_string(kMaxZoom) + "%");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(zoom);
}

std::optional<std::int32_t> ParseFontSizeText(const std::string& text, std::string& warning) {
    const std::optional<std::int64_t> tenths = ParseTenths(Trimmed(text));
    if (!tenths) {
        warning = FmtStr(kStrInvalidValue, std::string("Font size"));
        return std::nullopt;
    }
    // Halves go to the even neighbour, as the size dialogs round them.
    const auto halfPoints = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(*tenths) * 0.2));
    // The limits are 1 and 1000 points in half points, tested after rounding: "0.8" makes 1.6,
    // rounds to 2 and passes, while "0.7" makes 1.4, rounds to 1 and fails.
    if (halfPoints < 2 || halfPoints > 2000) {
        warning = FmtStr(kStrOutOfRange, std::string("Font size"), std::string("1"), std::string("1000"));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(halfPoints);
}

// ParseFontSizeText reads this text back to the same value: 21 gives "10.5", which is 105 tenths
// and 21 half points again.
std::string FontSizeText(std::int32_t halfPoints) {
    return std::to_string(halfPoints / 2) + (halfPoints % 2 != 0 ? ".5" : "");
}
