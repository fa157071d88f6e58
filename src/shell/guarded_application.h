#pragma once
// The application object: every event is delivered through a guard, so that no
// exception reaches the toolkit's event loop. A failure is reported to the user and the
// event counts as handled.
#include <QApplication>
#include <functional>

// Runs `deliver`; an exception it raises is shown as an error message and the result is true.
bool DeliverGuarded(const std::function<bool()>& deliver);

class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
