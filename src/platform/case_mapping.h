#pragma once
// Upper and lower case of one character by the rules of a language (a Windows
// language identifier), so that Turkish i and German text map as their readers expect.
#include <cstdint>

// The character itself when its case form is not one character.
char32_t UpperCaseInLanguage(char32_t ch, std::int32_t language);
char32_t LowerCaseInLanguage(char32_t ch, std::int32_t language);
bool IsUpperCaseLetter(char32_t ch);
bool IsLetter(char32_t ch);
