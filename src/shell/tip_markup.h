#pragma once
// The tips' formatting marks as rich text for the tips window.
#include <QString>
#include <string>

// "^d" returns to the default look; "^b", "^i", "^u", "^s" toggle bold, italic,
// underline and strikeout; "^f" toggles blinking text and "^r" reversed text;
// "^A", "^R", "^B", "^G", "^F" pick the window-text, red, blue, green or fuchsia
// colour; "^p" starts a new line. Other marks are left out. Blinking text is
// drawn only while `blinkShown`.
QString TipHtml(const std::string& text, bool blinkShown);
// Whether the tip holds blinking text, so that the window needs its blink timer.
bool TipBlinks(const std::string& text);
