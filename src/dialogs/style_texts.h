#pragma once
// What the style dialogs write about a style: its hot key and its formats in words.
#include <cstdint>
#include <string>

class TStyle;

// "Ctrl+Shift+N"; empty for no hot key.
std::string StyleHotKeyText(std::uint16_t hotKey);
// The style's formats as the description pane shows them.
std::string DescribeStyle(const TStyle& style);
