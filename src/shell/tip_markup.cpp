/*
 * Translates the tips' caret marks into HTML spans. TipHtml walks the text once, gathering
 * characters into a run and keeping the current look in a TTipLook; at each mark it closes the run
 * in a span of its own before the look changes.
 */
#include "shell/tip_markup.h"

#include "platform/qt/qt_text.h"

namespace {

struct TTipLook {
    bool Bold = false, Italic = false, Underline = false, Strikeout = false;
    bool Blink = false, Reversed = false;
    char Colour = 'A';
};

// A null result means no colour of its own: for 'A' the text then takes the window's colour.
const char* ColourName(char code) {
    switch (code) {
        case 'R': return "#ff0000";
        case 'B': return "#0000ff";
        case 'G': return "#008000";
        case 'F': return "#ff00ff";
        default: return nullptr;
    }
}

// The case of a code matters: 'b' toggles bold here, while 'B' is blue in ColourName.
bool* Toggle(TTipLook& look, char code) {
    switch (code) {
        case 'b': return &look.Bold;
        case 'i': return &look.Italic;
        case 'u': return &look.Underline;
        case 's': return &look.Strikeout;
        case 'f': return &look.Blink;
        case 'r': return &look.Reversed;
        default: return nullptr;
    }
}

// One span per run of text, so that marks may overlap in any order.
QString OpenSpan(const TTipLook& look, bool blinkShown) {
    QString style;
    if (look.Bold) style += "font-weight:bold;";
    if (look.Italic) style += "font-style:italic;";
    if (look.Underline || look.Strikeout)
        style += QString("text-decoration:%1%2;").arg(look.Underline ? " underline" : "", look.Strikeout ? " line-through" : "");
    const char* colour = ColourName(look.Colour);
    // Reversed text is white on the chosen colour, or on black when none is chosen.
    if (look.Reversed) style += QString("color:#ffffff;background-color:%1;").arg(colour ? colour : "#000000");
    else if (colour) style += QString("color:%1;").arg(colour);
    // A hidden blink phase keeps the text's room, so the lines do not jump.
    if (look.Blink && !blinkShown) style += "color:transparent;";
    return "<span style=\"" + style + "\">";
}

}  // namespace

QString TipHtml(const std::string& text, bool blinkShown) {
    const QString plain = AnsiToQString(text);
    TTipLook look;
    QString html;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty()) html += OpenSpan(look, blinkShown) + run.toHtmlEscaped() + "</span>";
        run.clear();
    };
    for (int i = 0; i < plain.size(); ++i) {
        // A caret at the very end has no code after it and stays as text.
        if (plain[i] != '^' || i + 1 >= plain.size()) {
            run += plain[i];
            continue;
        }
        // Must come before the look changes: "^bHi^b all" gives a bold span "Hi" and a plain span
        // " all".
        flush();
        // The code is consumed even when unknown, so "^x" disappears whole.
        const char code = plain[++i].toLatin1();
        if (bool* mark = Toggle(look, code)) *mark = !*mark;
        else if (code == 'd') look = {};
        else if (code == 'p') html += "<br>";
        else if (code == 'A' || ColourName(code) != nullptr) look.Colour = code;
    }
    flush();
    return html;
}

bool TipBlinks(const std::string& text) {
    return text.find("^f") != std::string::npos;
}
