#include "shell/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

#include "shell/ansi_text.h"

namespace {
// The service hands over CR LF line breaks and Windows-1252 bytes.
QString BoxText(const std::string& text) {
    std::string lines;
    for (char c : text)
        if (c != '\r') lines += c;
    return QString::fromStdString(AnsiToUtf8(lines));
}

bool CanShowBoxes() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
        case TMessageKind::Warning: return QMessageBox::Warning;
        case TMessageKind::Error: return QMessageBox::Critical;
        case TMessageKind::Information: return QMessageBox::Information;
        case TMessageKind::Confirmation: return QMessageBox::Question;
        case TMessageKind::Custom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton StandardButtonOf(TMsgButton button) {
    switch (button) {
        case TMsgButton::Yes: return QMessageBox::Yes;
        case TMsgButton::No: return QMessageBox::No;
        case TMsgButton::OK: return QMessageBox::Ok;
        case TMsgButton::Cancel: return QMessageBox::Cancel;
        case TMsgButton::Abort: return QMessageBox::Abort;
        case TMsgButton::Retry: return QMessageBox::Retry;
        case TMsgButton::Ignore: return QMessageBox::Ignore;
        case TMsgButton::All: return QMessageBox::YesToAll;
        case TMsgButton::NoToAll: return QMessageBox::NoToAll;
        case TMsgButton::YesToAll: return QMessageBox::YesToAll;
        case TMsgButton::Help: return QMessageBox::Help;
    }
    return QMessageBox::NoButton;
}
}  // namespace

int TQtUserInterface::ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) {
    if (!CanShowBoxes()) {
        std::cerr << BoxText(text).toStdString() << std::endl;
        return UnattendedAnswer(buttons);
    }
    QMessageBox box(IconOf(kind), QApplication::applicationName(), BoxText(text));
    std::vector<std::pair<QAbstractButton*, TMsgButton>> offered;
    for (unsigned b = 0; b <= static_cast<unsigned>(TMsgButton::Help); ++b) {
        auto button = static_cast<TMsgButton>(b);
        if (HasButton(buttons, button)) offered.emplace_back(box.addButton(StandardButtonOf(button)), button);
    }
    for (auto [widget, button] : offered)
        if (button == DefaultButton(buttons)) box.setDefaultButton(static_cast<QPushButton*>(widget));
    box.exec();
    for (auto [widget, button] : offered)
        if (box.clickedButton() == widget) return ModalResultOf(button);
    TMsgButton escape;
    return CancelButton(buttons, escape) ? ModalResultOf(escape) : kMrNone;
}

void TQtUserInterface::ShowFatalError(const std::string& text) {
    const QString message = BoxText(text);
    std::cerr << message.toStdString() << std::endl;
    if (!CanShowBoxes()) return;
    QMessageBox box(QMessageBox::Critical, QString(), message, QMessageBox::Ok);
    box.exec();
}
