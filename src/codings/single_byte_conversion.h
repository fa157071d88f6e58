#pragma once
// One byte from one single-byte code page to another, through Unicode.
#include <cstdint>

// The byte of code page `to` for byte `b` of code page `from`; '?' when `to`
// has no such character.
std::uint8_t ConvertSingleByte(std::uint8_t b, int from, int to);
