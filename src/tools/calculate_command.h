#pragma once
// The Calculate command: the selected expression, or with no selection the one
// found around the caret, is evaluated and its result delivered as the
// settings say, in one undoable operation when it goes into the text.
#include <functional>

#include "tools/calculator_settings.h"

class TClipboardSink;
class TOperationManager;

enum class TCalculateOutcome {
    Refused,    // no selection, and nothing could be found or detection is off
    Detected,   // an expression around the caret is selected for the next Calculate
    Failed,     // the part at fault is selected and the message shown
    Delivered,  // the result is in the text or on the clipboard
};

TCalculateOutcome Calculate(TOperationManager& history, const TCalculatorSettings& settings, TClipboardSink& clipboard,
                            const std::function<void()>& beep);
