#pragma once
// Reading Rich Text Format into a freshly created document.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "formats/rtf_pictures.h"
#include "formats/rtf_styles.h"

class TDocument;

// What the open driver hands the reader and what it gets back.
struct TRtfOpenContext {
    TDocument& Doc;
    TByteSource& Input;
    bool FromMemory = false;  // a paste or a template: an unreadable picture abandons the read
    std::string FileName;     // named in the failure message

    // Filled by the reader.
    std::int32_t CharCount = 0;  // plain-text characters read, paragraph ends excluded
    bool Preview = false;
    std::int32_t CaretParagraph = 0, CaretChar = 0;
    std::int32_t ScrollX = 0, ScrollY = 0;
    std::int32_t DefaultTabInterval = 720;
    // The tab tables paragraphs and styles name by index, each sorted and distinct.
    std::vector<std::vector<std::uint32_t>> TabTables;
    TRtfStyleSheet Styles;               // Read is false when the file has no style sheet
    // Pictures and objects, which tags of kind 13 and 14 name by index.
    std::vector<TRtfPicture> Pictures;
    std::vector<TRtfObject> Objects;
    // From a safe copy of our own only: the document it was taken from.
    std::string OriginalName, OriginalFormatName;

    std::function<void(std::uint64_t position)> Progress;  // optional
};

// True when the document was read; false after a failure, which has been reported
// (for a file) or abandoned quietly (for memory).
bool OpenRTF(TRtfOpenContext& context);
