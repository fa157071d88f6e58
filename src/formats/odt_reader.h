#pragma once
// OpenDocument text (.odt): the body text with its formatting, automatic and
// common styles, lists, tables flattened, pictures, the first master page's
// layout and the metadata. Failures raise an EGeneralError saying what is wrong.
#include "formats/open_context.h"

void ReadOpenDocumentTextDocument(TOpenContext& context);
