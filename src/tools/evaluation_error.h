#pragma once
// A calculator failure: its message and the part of the expression at fault.
#include <cstdint>
#include <string>

#include "foundation/errors.h"

// A stretch of the expression, in characters from its start; length 0 marks a position.
struct TTextRange {
    std::int32_t Pos = 0;
    std::int32_t Length = 0;
};

class EEvaluationError : public EGeneralError {
public:
    EEvaluationError(const std::string& message, TTextRange where) : EGeneralError(message), Where(where) {}
    TTextRange Where;
};

[[noreturn]] void RaiseEvaluationError(int messageId, TTextRange where);
// Message 7040: `range` is written as the messages show it, "~" for infinity.
[[noreturn]] void RaiseRangeError(const char* range, long double value, TTextRange where);
// Message 7060.
[[noreturn]] void RaiseNotIntegerError(long double value, TTextRange where);
