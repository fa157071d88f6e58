#pragma once
// Reading Rich Text Format into a freshly created document.
#include <cstdint>
#include <functional>
#include <string>

#include "formats/byte_source.h"
#include "formats/open_context.h"

class TDocument;

// The reader's own terms: a document, any byte source, and what it found out
// besides the document's content.
struct TRtfOpenContext {
    TDocument& Doc;
    TByteSource& Input;
    bool FromMemory = false;  // a paste or a template: an unreadable picture abandons the read
    std::string FileName;     // named in the failure message

    // Filled by the reader.
    std::int32_t CharCount = 0;  // plain-text characters read, paragraph ends excluded
    bool Preview = false;
    TOpenCaret Caret;
    // From a safe copy of our own only: the document it was taken from.
    std::string OriginalName, OriginalFormatName;

    std::function<void(std::uint64_t position)> Progress;  // optional
};

// Styles, tab tables, pictures and objects go into the document's own lists.
// True when the document was read; false after a failure, which has been reported
// (for a file) or abandoned quietly (for memory).
bool OpenRTF(TRtfOpenContext& context);
// The same as the open driver calls every reader: the options' character count
// grows by the characters read; preview, caret and the safe copy's origin are returned.
bool OpenRTF(TOpenContext& context);
