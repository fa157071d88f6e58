#pragma once
// Running an importer of a binary format (Word, Write) with its failures
// reported the way every reader reports them.
#include <functional>

#include "formats/open_context.h"

// Raised by an importer for a file whose content is hidden behind a password.
struct EProtectedDocument {};

// True when `read` ran through. A failure is shown for a file source: a
// protected document by its own message, anything else as message 440.
bool RunBinaryImport(TOpenContext& context, const std::function<void()>& read);
