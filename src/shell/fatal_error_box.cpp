/*
 * Prints a fatal message to standard error, then shows it in a modal box where one can be
 * displayed; the caller is held until the box is dismissed.
 */
#include "shell/fatal_error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "shell/ansi_text.h"

namespace {

std::string WithLineBreaks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pairs are taken from the left and a bar left over is kept: "a|||b" becomes "a", a line
        // break, then "|b".
        if (text.compare(i, 2, "||") == 0) {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Without a screen nobody could dismiss the box, and the process would never end.
bool CanShowBoxes() {
    // The cast gives null both when no application object exists and when it is one without
    // widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

}  // namespace

void ShowFatalError(const std::string& text) {
    const std::string message = AnsiToUtf8(WithLineBreaks(text));
    std::cerr << message << std::endl;
    if (!CanShowBoxes()) return;
    QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(message), QMessageBox::Ok);
    box.exec();
}
