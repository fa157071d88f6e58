/*
 * Decodes the bytes to UTF-8 first, from which Qt builds its UTF-16 string.
 */
#include "platform/qt/qt_text.h"

#include "foundation/string_table.h"
#include "platform/code_pages.h"

QString AnsiToQString(const std::string& ansi) { return QString::fromStdString(DecodeToUtf8(ansi, kDefaultCharSet)); }

QString StringTableText(int id) { return AnsiToQString(GetStr(id)); }
