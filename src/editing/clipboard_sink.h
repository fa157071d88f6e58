#pragma once
// Where editing puts what it copies. The clipboard manager implements it over
// the system clipboard; editing only says what goes there and with which of
// the program's private markers.
#include <cstdint>
#include <string_view>

#include "foundation/flexible_string.h"

class TDocument;

enum TClipboardMarker : int {
    cmRectangularSelection = 1,  // one paragraph per line of a rectangular block
    cmNotWholeWords = 2,         // pasting applies no smart spacing
};

class TClipboardSink {
public:
    virtual ~TClipboardSink() = default;
    // Replaces the clipboard's content with a fragment stream of `source`
    // (whose fonts, colours, styles and objects its tags refer to), holding
    // `parBreaks` paragraph breaks, with the marker bits `markers`. False when
    // the clipboard could not take it; the clipboard is then left empty.
    virtual bool PutFragment(const TDocument& source, const TFlexibleString& stream, std::int32_t parBreaks,
                             int markers) = 0;
    // The same for plain text in the ANSI code page.
    virtual bool PutText(std::string_view text, int markers) = 0;
};
