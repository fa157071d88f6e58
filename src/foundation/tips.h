#pragma once
// The "TIPS" resource: one tip a line, lines separated by CR LF. A tip ending in
// "#" and decimal digits names the help context of its details topic.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TTip {
    std::string Text;              // Windows-1252, with the viewer's "^x" marks
    std::int32_t HelpContext = 0;  // 0: no details topic
};

// Empty lines hold no tip and are skipped.
std::vector<TTip> ParseTips(std::span<const std::uint8_t> data);
