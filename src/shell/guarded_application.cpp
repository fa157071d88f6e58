#include "shell/guarded_application.h"

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {
void Report(const std::function<void(const std::string&)>& handler, const std::string& message) {
    try {
        if (handler) handler(message);
        else ShowError(FmtStr(kStrExceptionReport, message));
    } catch (...) {
        // The report itself failed; there is nothing left to tell the user with.
    }
}
}  // namespace

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Report(OnError, error.what());
    } catch (...) {
        Report(OnError, "Unknown exception");
    }
    return false;
}
