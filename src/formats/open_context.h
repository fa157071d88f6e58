#pragma once
// What a format reader is given: the document to fill, the opening options, the
// input and the template document of the format when the open driver loaded one.
#include <cstdint>
#include <functional>

#include "formats/doc_options.h"
#include "formats/read_window.h"
#include "formats/text_file_layout.h"
#include "model/document.h"

// The registered font of the same face with the system's default character set.
using TDefaultCharsetFont = std::function<std::int32_t(std::int32_t font)>;

struct TOpenContext {
    TDocument& Document;
    TDocOpeningOptions& Options;
    TReadWindow& Window;
    TDocument* Template = nullptr;
    // Without it a template's font is taken as it is.
    TDefaultCharsetFont FontWithDefaultCharset;
    // In: whether the text is UTF-8; out: how the file was laid out.
    TTextFileLayout TextLayout;
};
