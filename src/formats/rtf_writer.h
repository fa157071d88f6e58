#pragma once
// Writing a document, or a range of it, as Rich Text Format.
#include <cstdint>
#include <string>

#include "formats/save_context.h"

// The user's RTF options and what the document window knows that the
// document itself does not: where the caret and the scroll position were.
struct TRtfSaveOptions {
    bool CompactTables = true;  // "CmpctFnt&Clr": only the fonts and colours in use
    bool Supercompact = false;  // "SuperCmpctSave": raw bytes, no line ends, PNG and JPEG pictures
    bool SaveCaretPos = false;  // "SaveCaretPos"
    std::int32_t CaretParagraph = 0, CaretChar = 0;
    std::int32_t ScrollX = 0, ScrollY = 0;
    // The short name of the document's format, written into a safe copy; when
    // empty the built-in formats' names are used.
    std::string FormatName;
};

// Writes the options' range of the document. Returns 0, or 2 after any error,
// whose text is left in context.ErrorMessage.
int SaveRTF(TSaveContext& context, const TRtfSaveOptions& options = {});
