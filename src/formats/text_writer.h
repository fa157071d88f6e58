#pragma once
// A range of a document as plain text in the ANSI code page; the output buffer
// converts it into the target coding. A UTF-8 target (the context's text layout)
// is encoded here instead, each run through its own font's character set.
#include "formats/save_context.h"

// Writes the options' range. A file target leaves out the final paragraph end
// (a text file does not end with a line break); a memory target keeps it.
// Returns 0, or 2 after any error, whose text is left in context.ErrorMessage.
int SaveText(TSaveContext& context);
