/*
 * Routes each event through DeliverGuarded, which turns an exception from QApplication::notify
 * into a call of Report and the result true.
 */
#include "shell/guarded_application.h"

#include <exception>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {
// Runs inside the catch blocks of DeliverGuarded, where a further exception would escape into the
// event loop, so it swallows whatever the handler or the message box throws.
void Report(const std::function<void(const std::string&)>& handler, const std::string& message) {
    try {
        if (handler) handler(message);
        else ShowError(FmtStr(kStrExceptionReport, message));
    } catch (...) {
        // The report itself failed; there is nothing left to tell the user with.
    }
}
}  // namespace

bool DeliverGuarded(const std::function<bool()>& deliver, const std::function<void(const std::string&)>& onError) {
    try {
        return deliver();
    } catch (const std::exception& error) {
        Report(onError, error.what());
    } catch (...) {
        Report(onError, "Unknown exception");
    }
    return true;
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, OnError);
}
