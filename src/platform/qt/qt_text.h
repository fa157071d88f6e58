#pragma once
// Texts of the string table and the user-interface service are bytes of the ANSI
// code page; the toolkit speaks UTF-16.
#include <QString>
#include <string>

QString AnsiToQString(const std::string& ansi);
// A string-table entry for a window.
QString StringTableText(int id);
