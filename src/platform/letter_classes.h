#pragma once
// Letters and digits of document text. A byte is judged by the Unicode
// character it stands for in the code page of a language, so the answer is
// the same on every machine whatever the process locale is.
#include <cstdint>

// The byte, decoded in the code page of font character set `charSet`, is a
// letter or a digit.
bool IsLetterOrDigitInCharSet(std::uint8_t byte, int charSet);
bool IsLetterInCharSet(std::uint8_t byte, int charSet);

// The character set whose code page writes language `language` (a Windows
// language identifier); Windows-1252 for a language without an ANSI code page.
int CharSetOfLanguage(std::int32_t language);

// The byte is a letter or a digit in the language of the character.
bool IsLetterOrDigitInLanguage(std::uint8_t byte, std::int32_t language);
