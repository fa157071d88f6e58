#pragma once
// The code-page conversion of "Convert Text...": from one coding to another,
// optionally followed by a second such pair, and the conversion most likely
// meant for a text.
#include <array>
#include <cstdint>
#include <string_view>

class TCodingManager;

struct TCodingConversion {
    int Source1 = 0, Destination1 = 1;
    bool Complex = false;
    int Source2 = 0, Destination2 = 1;
    bool operator==(const TCodingConversion&) const = default;
};

// The new byte of every byte.
std::array<std::uint8_t, 256> ConversionByteMap(const TCodingManager& codings, const TCodingConversion& conversion);

// The conversion after which `ansiText` looks most like typical ANSI text (the sum
// of the ANSI coding's weights over the converted bytes); the first of the best,
// so a complex conversion only when it beats every simple one.
TCodingConversion ProposeConversion(const TCodingManager& codings, std::string_view ansiText);
