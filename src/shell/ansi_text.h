#pragma once
// Texts from the string table are stored in the Windows ANSI code page; everything the
// program hands to the desktop (window titles, desktop entries) is UTF-8.
#include <string>
#include <string_view>

std::string AnsiToUtf8(std::string_view ansi);
// Characters the code page lacks become "?".
std::string Utf8ToAnsi(std::string_view utf8);
