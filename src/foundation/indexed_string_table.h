#pragma once
// Tables of short texts keyed by number ("COMMANDHINTS", "HELPINDEXTABLE"):
// N, N ascending keys, N locators (length in bits 0-7, offset in bits 8-31), the texts.
#include <cstdint>
#include <span>
#include <string>

// The text for `key`, or "" when the key is absent or the table is malformed.
std::string LookupIndexedString(std::span<const std::uint8_t> table, std::int32_t key);
