#pragma once
// What the status panels say of a document, read from its caret, its pages and its state.
#include "shell/status_bar_model.h"

class TDocument;

struct TStatusInputs {
    bool Overwrite = false;
    bool IsTemplate = false;
};

TStatusFacts StatusFactsOf(TDocument& doc, const TStatusInputs& inputs);
