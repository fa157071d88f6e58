#pragma once
// The formatting with which every paragraph of a text file begins: taken from the
// format's template document when there is one, the defaults otherwise.
#include "formats/open_context.h"
#include "foundation/flexible_string.h"
#include "model/char_format.h"

struct TTextStartingFormat {
    TFlexibleString Tags;  // formatting tags that open every paragraph
    TParFormatingState ParFormat;
};

// Also makes the template's typing language the document's.
TTextStartingFormat PrepareTextStartingFormat(const TOpenContext& context);
