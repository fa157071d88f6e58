#pragma once
// Where the model reports an inconsistency it must not throw for (a destructor
// finding unbalanced state). The shell installs a handler that shows a message
// box, except during emergency shutdown; without one the text goes to stderr.
#include <functional>
#include <string>

using TModelErrorHandler = std::function<void(const std::string& message)>;

void SetModelErrorHandler(TModelErrorHandler handler);
void ReportModelError(const std::string& message) noexcept;
