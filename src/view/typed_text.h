#pragma once
// Typed characters on their way into a document: Unicode from the keyboard
// becomes a byte of the program's code page, and spaces, digits and
// punctuation keep the font at the caret whatever the keyboard layout's
// character set would choose.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The byte of `ch` in the code page of `charSet`; none when the page lacks it
// or it is a control character, which typing never inserts.
std::optional<std::uint8_t> TypedByte(char32_t ch, int charSet);
// The bytes of typed text, the characters the page lacks left out.
std::vector<std::uint8_t> TypedBytes(const std::u32string& text, int charSet);
bool KeepsInsertFont(std::uint8_t c);
