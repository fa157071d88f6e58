#pragma once
// Upper-casing of text in the Windows ANSI code page 1252, in which the
// documents and the string table keep their text.
#include <cstdint>
#include <string>
#include <string_view>

std::uint8_t AnsiUpperChar(std::uint8_t c);
std::string AnsiUpperCase(std::string_view s);
bool SameTextAnsi(std::string_view a, std::string_view b);
