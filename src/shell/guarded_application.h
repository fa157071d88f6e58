#pragma once
// The application object: every event is delivered through a guard, so that
// no exception crosses the toolkit's event loop. A failure goes to the
// program's error path (the message, or the emergency path of a failed
// critical action).
#include <QApplication>
#include <functional>
#include <string>

// Runs `deliver`; an exception it raises goes to `onError` (without one it is shown
// as the exception report) and the result is true: the event counts as handled.
bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const std::string& message)>& onError = {});

class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // Without a handler the failure is shown as the exception report.
    std::function<void(const std::string& message)> OnError;
};
