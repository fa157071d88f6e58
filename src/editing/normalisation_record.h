#pragma once
// Layout normalises a paragraph's content before it reads it, dropping the
// format tags an edit made redundant. A step that keeps byte offsets into the
// content it wrote would then find other bytes on its next call. So a step
// normalises what it writes at once and keeps what that dropped: its next call
// first puts those bytes back and finds the content exactly as it wrote it,
// and whatever reads the content in between finds nothing left to normalise.
#include <cstdint>
#include <vector>

#include "foundation/flexible_string.h"

class TDocument;

class TNormalisationRecord {
public:
    // Normalises paragraph `par` and keeps the bytes that went; true when any went.
    bool Normalise(TDocument& doc, std::int32_t par);
    // Puts back what the normalisations since the last call dropped, latest
    // first, and forgets it; true when any content changed.
    bool Restore(TDocument& doc);
    std::int64_t GetSize() const;

private:
    // Paragraph `Par` held `Bytes` where it now holds `Length` bytes from `At`.
    struct TDropped {
        std::int32_t Par = 0;
        std::int32_t At = 0;
        std::int32_t Length = 0;
        TFlexibleString Bytes;
    };
    std::vector<TDropped> Dropped_;
};

// Normalises paragraphs first..last, keeping nothing: for the document as a
// step finds it, where dropping a redundant tag changes no meaning. True when
// any content changed.
bool NormaliseParagraphs(TDocument& doc, std::int32_t first, std::int32_t last);
