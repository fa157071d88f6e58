/*
 * Turns termination signals into an ordinary callback: the handler writes a byte to a pipe, and
 * the notifier on its other end calls OnSignal_ from the event loop.
 */
#include "shell/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {
// Shared by the process, since a signal handler can reach only globals; -1 means not created yet.
int gWakeFds[2] = {-1, -1};

void WakeEventLoop(int) {
    const char byte = 1;
    // Only an async-signal-safe write: the rest runs in the event loop.
    [[maybe_unused]] ssize_t ignored = ::write(gWakeFds[1], &byte, 1);
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}
}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal) : OnSignal_(std::move(onSignal)) {
    // Non-blocking, so that a full pipe cannot hang the handler and the draining loop below ends
    // once the pipe is empty.
    if (gWakeFds[0] < 0 && ::pipe2(gWakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    Notifier_ = std::make_unique<QSocketNotifier>(gWakeFds[0], QSocketNotifier::Read);
    connect(Notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(gWakeFds[0], bytes, sizeof bytes) > 0) {
        }
        if (OnSignal_) OnSignal_();
    });
    // Installed last, when the pipe and its reader exist.
    Handle(SIGTERM, WakeEventLoop);
    Handle(SIGHUP, WakeEventLoop);
}

TTerminationSignals::~TTerminationSignals() {
    Handle(SIGTERM, SIG_DFL);
    Handle(SIGHUP, SIG_DFL);
}
