/*
 * Raises calculator failures as EEvaluationError, pairing the message text for an id with the
 * range at fault; values are narrowed to double for formatting.
 */
#include "tools/evaluation_error.h"

#include "foundation/string_table.h"

void RaiseEvaluationError(int messageId, TTextRange where) { throw EEvaluationError(GetStr(messageId), where); }

void RaiseRangeError(const char* range, long double value, TTextRange where) {
    throw EEvaluationError(FmtStr(7040, range, static_cast<double>(value)), where);
}

void RaiseNotIntegerError(long double value, TTextRange where) {
    throw EEvaluationError(FmtStr(7060, static_cast<double>(value)), where);
}
