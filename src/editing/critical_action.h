#pragma once
// One change of a document under way. A change that fails half-way leaves the
// document in an unknown state, so the action is finished only when the scope
// is left normally; unwinding leaves it open for the owner to close the
// document.
#include <exception>

#include "editing/change_applier.h"

class TCriticalAction {
public:
    explicit TCriticalAction(TChangeApplier& applier) : Applier_(applier), Exceptions_(std::uncaught_exceptions()) {
        Applier_.BeginCriticalAction();
    }
    ~TCriticalAction() {
        if (std::uncaught_exceptions() == Exceptions_) Applier_.EndCriticalAction();
    }
    TCriticalAction(const TCriticalAction&) = delete;
    TCriticalAction& operator=(const TCriticalAction&) = delete;

private:
    TChangeApplier& Applier_;
    int Exceptions_;
};
