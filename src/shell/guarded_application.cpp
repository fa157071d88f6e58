#include "shell/guarded_application.h"

#include <exception>

#include "foundation/user_interface.h"

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowMessageBox(error.what(), TMessageKind::Error, Buttons({TMsgButton::OK}));
    } catch (...) {
        ShowMessageBox("Unknown error", TMessageKind::Error, Buttons({TMsgButton::OK}));
    }
    return true;
}
