#pragma once
// SIGTERM and SIGHUP end the program without a chance to ask: the handler only
// wakes the event loop, which then runs the program's ending without questions.
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class TTerminationSignals : public QObject {
public:
    explicit TTerminationSignals(std::function<void()> onSignal);
    ~TTerminationSignals() override;

private:
    std::function<void()> OnSignal_;
    std::unique_ptr<QSocketNotifier> Notifier_;
};
