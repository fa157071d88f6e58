#pragma once
// Reading a Word 6/95 or Word 97-2003 document into a freshly created document.
#include "formats/open_context.h"

// The whole input is read at once. True when the document was read; false after
// a failure (a damaged, encrypted or password-protected file), which has been
// reported for a file source. The context's FormatVersion names the version read.
bool OpenWord(TOpenContext& context);
