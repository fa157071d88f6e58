#pragma once
// Letter and digit tests on document bytes: the byte is decoded in its
// character set and the character asked about, so the result depends on the
// text's own code page and never on the locale the process runs in.
#include <cstdint>

bool IsDigitChar(std::uint8_t byte, int charSet);
bool IsLetterChar(std::uint8_t byte, int charSet);
// A Unicode character (not a document byte) is a letter.
bool IsLetterCodePoint(char32_t ch);
// The character with its case folded away, as searches ignoring case compare them.
char32_t FoldCase(char32_t ch);
// The decimal separator of the program's default language as a byte of
// `charSet`; '.' when the set cannot write it.
std::uint8_t DecimalSeparatorByte(int charSet);
