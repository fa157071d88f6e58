#pragma once
// Plain text in the ANSI code page into paragraphs. Text in another single-byte
// coding reaches the reader already converted by the read window; UTF-8 (the
// context's text layout says so) is decoded here, and its layout noted.
#include "formats/open_context.h"

// Reads the whole input into the document from its first paragraph on; adds the
// characters read (paragraph ends excluded) to the options' CharCount. A final
// line without a line break is left without its paragraph end, for the open
// driver to finish. False after a failure, which is reported for a file source.
bool OpenText(TOpenContext& context);
