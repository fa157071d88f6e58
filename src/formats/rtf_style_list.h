#pragma once
// Giving a document the styles its RTF file defines.
#include "formats/rtf_styles.h"

class TDocument;

// A file with a style sheet replaces the document's styles by its own, matched
// against the predefined ones; every document ends up with a Normal style.
void ApplyRtfStyleSheet(TDocument& doc, const TRtfStyleSheet& sheet);
