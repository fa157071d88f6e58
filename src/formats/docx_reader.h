#pragma once
// Office Open XML documents (.docx): the main text with its formatting, styles,
// lists, tables flattened, pictures, the last section's page, the settings and
// the document properties. Failures raise an EGeneralError saying what is wrong.
#include "formats/open_context.h"

void ReadOfficeOpenXmlDocument(TOpenContext& context);
