/*
 * Shows messages as boxes when a windowed application runs, and otherwise writes them to the
 * standard error stream. Both entry points ask CanShowBoxes and convert their text with BoxText.
 * An ordinary message takes its colours, title and options from the program, while a fatal error
 * uses a plain QMessageBox that needs none of these.
 */
#include "shell/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <iostream>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "model/color_manager.h"
#include "model/color_scheme.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"

namespace {
// The service hands over CR LF line breaks and ANSI bytes.
QString BoxText(const std::string& text) {
    std::string lines;
    for (char c : text)
        if (c != '\r') lines += c;
    return AnsiToQString(lines);
}

bool CanShowBoxes() {
    // The cast gives null when there is no application object or it is not a QApplication; widgets
    // cannot be created then.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

TColor RoleColorOf(TMessageKind kind, int offset) {
    // The roles come in threes, one group per kind: kind value 2 with offset 1 gives the base role
    // plus 7.
    const int role = crWarningDialogBackground + 3 * static_cast<int>(kind) + offset;
    return TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(role)));
}

QString ApplicationTitle() {
    try {
        return StringTableText(kStrApplicationTitle);
    } catch (const std::exception&) {
        return QApplication::applicationDisplayName();
    }
}
}  // namespace

int TQtUserInterface::ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) {
    if (!CanShowBoxes()) {
        std::cerr << BoxText(text).toStdString() << std::endl;
        return UnattendedAnswer(buttons);
    }
    if (!Terminating)
        if (QWidget* window = QApplication::activeWindow()) window->raise();
    TMessageDlgInfo info{BoxText(text), kind, buttons, RoleColorOf(kind, 0), RoleColorOf(kind, 1), RoleColorOf(kind, 2)};
    TMessageBoxSettings settings;
    // An unset callback counts as the option being on.
    settings.Glass = !GlassDialogs || GlassDialogs();
    settings.Terminating = Terminating;
    settings.ApplicationTitle = ApplicationTitle();
    return ShowMessageBoxQt(info, settings);
}

void TQtUserInterface::ShowFatalError(const std::string& text) {
    const QString message = BoxText(text);
    // Written before the box is tried, so the text is already out if showing the box fails.
    std::cerr << message.toStdString() << std::endl;
    if (!CanShowBoxes()) return;
    QMessageBox box(QMessageBox::Critical, QString(), message, QMessageBox::Ok);
    box.exec();
}
