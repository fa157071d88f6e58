#pragma once
// What a format writer is given: the document, the saving options (the range
// and the target) and the output the bytes go to.
#include <cstdint>
#include <functional>
#include <string>

#include "formats/doc_options.h"
#include "formats/output_buffer.h"
#include "formats/text_file_layout.h"
#include "model/document.h"

struct TSaveContext {
    TDocument& Document;
    TDocSavingOptions& Options;
    TOutputBuffer& Output;
    // Told the number of paragraphs written so far.
    std::function<void(std::int32_t paragraphs)> Progress;
    // Out: why the writer failed, for the caller to report.
    std::string ErrorMessage;
    // How a UTF-8 text target is to be laid out.
    TTextFileLayout TextLayout;
};
