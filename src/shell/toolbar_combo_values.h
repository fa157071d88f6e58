#pragma once
// What the toolbar's zoom and size boxes accept: the typed text read as a zoom
// or a font size, or the warning that tells why it is not one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/command_argument.h"

struct TZoomItem {
    std::string Text;
    TZoomEntry Entry;
};
// 500% .. 10%, then the five view kinds.
std::vector<TZoomItem> ZoomBoxItems();
// The sizes the size box offers, in points.
const std::vector<int>& FontSizeBoxItems();

// "75 %" and "75%" are 75; without a zoom, `warning` holds the message.
std::optional<std::int32_t> ParseZoomText(const std::string& text, std::string& warning);
// Half points; the text is read to one decimal ("10.25" is 10.2 points, 20 half points).
std::optional<std::int32_t> ParseFontSizeText(const std::string& text, std::string& warning);
// 21 half points read "10.5", 24 read "12".
std::string FontSizeText(std::int32_t halfPoints);
