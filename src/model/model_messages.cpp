#include "model/model_messages.h"

#include <cstdio>

namespace {

TModelErrorHandler& Handler() {
    static TModelErrorHandler handler;
    return handler;
}

}  // namespace

void SetModelErrorHandler(TModelErrorHandler handler) { Handler() = std::move(handler); }

void ReportModelError(const std::string& message) noexcept {
    try {
        if (Handler()) {
            Handler()(message);
            return;
        }
    } catch (...) {
        // A failing handler must not take the destructor that called it down.
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}
