#include "formats/odt_reader.h"

#include "foundation/errors.h"

void ReadOpenDocumentTextDocument(TOpenContext&) { throw EGeneralError("OpenDocument text is not read yet"); }
