#pragma once
// What a format reader is given: the document to fill, the opening options, the
// input and the template document of the format when the open driver loaded one.
#include <cstdint>
#include <functional>
#include <string>

#include "formats/doc_options.h"
#include "formats/read_window.h"
#include "formats/text_file_layout.h"
#include "model/document.h"

// The registered font of the same face with the system's default character set.
using TDefaultCharsetFont = std::function<std::int32_t(std::int32_t font)>;

// Where a file of our own says the caret and the view were when it was saved.
struct TOpenCaret {
    std::int32_t Paragraph = 0, Char = 0;
    std::int32_t ScrollX = 0, ScrollY = 0;
};

struct TOpenContext {
    TDocument& Document;
    TDocOpeningOptions& Options;
    TReadWindow& Window;
    TDocument* Template = nullptr;
    // Without it a template's font is taken as it is.
    TDefaultCharsetFont FontWithDefaultCharset;
    // In: whether the text is UTF-8; out: how the file was laid out.
    TTextFileLayout TextLayout;

    // Filled by a reader of a format with several versions ("6/95", "97-2003").
    std::string FormatVersion;

    // Filled by the RTF reader.
    TOpenCaret Caret;
    // From a safe copy of our own only: the name and format short name of the document it stands for.
    std::string OriginalName, OriginalFormatName;
};
