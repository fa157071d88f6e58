#pragma once
// The dialogs' texts: the model keeps bytes of the ANSI code page, the controls UTF-16.
#include <QString>
#include <string>

#include "platform/code_pages.h"
#include "platform/qt/qt_text.h"

inline std::string QStringToAnsi(const QString& text) { return EncodeFromUtf8(text.toStdString(), kDefaultCharSet); }
