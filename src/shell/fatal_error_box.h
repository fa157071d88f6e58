#pragma once
// The error box of last resort: for failures during start-up and shutdown, before or
// after there is a main window to report through.
#include <string>

// `text` is string-table text: code page 1252, "||" breaks the line. Also written to the
// standard error stream, so that a start without a visible desktop still tells why.
void ShowFatalError(const std::string& text);
