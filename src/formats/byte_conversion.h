#pragma once
// Recoding bytes in place between a text coding and the ANSI code page: the read
// window applies one to what it reads, the output buffer to what it writes.
#include <cstdint>
#include <functional>
#include <span>

// Every coding is one byte per character, so a conversion never changes the length.
using TByteConversion = std::function<void(std::span<std::uint8_t> bytes)>;
