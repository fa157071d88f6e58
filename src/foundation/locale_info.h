#pragma once
// What the program needs to know about a language: its ANSI code page, the
// font character set of that code page, its name and its letters.
// Languages are named by Windows language identifiers (primary language +
// 1024 x sublanguage), as RTF documents and keyboard layouts name them.
#include <cstdint>
#include <string>

using TLocaleId = std::uint32_t;

// The locale name ("en_US"), or "" when the identifier names no locale.
std::string LocaleNameForId(TLocaleId id);
// The language of the process's locale.
TLocaleId SystemLocaleId();

// The Windows ANSI code page of the language, or 0 when it has none.
int LocaleAnsiCodePage(TLocaleId id);
// The ANSI code page of the process's locale; 1252 when it has none.
int SystemAnsiCodePage();

inline constexpr int kDefaultCharset = 1;
// The font character set of the language's code page; without one, the set of
// the system code page when `fallback` is on, else kDefaultCharset.
int LocaleCharset(TLocaleId id, bool fallback);

// The language's English name ("English (United Kingdom)") in Windows-1252; "" when unknown.
std::string LanguageName(TLocaleId id);

// The byte, read in the language's code page, is a letter or a digit.
bool IsAlphaNumericInLocale(TLocaleId id, std::uint8_t byte);
