#pragma once
// Reading a Windows Write document into a freshly created document.
#include "formats/open_context.h"

// The whole input is read at once. True when the document was read; false after
// a failure, which has been reported for a file source.
bool OpenWrite(TOpenContext& context);
