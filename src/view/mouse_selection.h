#pragma once
// Selecting with the mouse: the units a drag selects by, the range from the
// anchor's unit to the mouse's, and the extension to whole words.
#include <cstdint>

#include "model/doc_selection.h"

class TDocument;

enum TDragMode : std::uint8_t {
    dmCharacters = 0,
    dmSentences = 1,
    dmLines = 2,
    dmParagraphs = 3,
    dmWords = 4,
};

// The unit of `mode` around a located position: the word (the boundary
// itself when there is none), sentence, laid-out line or whole paragraph.
TDocSelection UnitAt(TDocument& doc, TDragMode mode, const TDocPosition& position);

// The range a drag selects from `anchor` to `mouse`, always holding the
// anchor's unit. Character drags take whole words when `wholeWords`; word
// drags always do. `anchorFirst` says on which side the anchor ended up.
struct TDragRange {
    TDocSelection Range;
    bool AnchorFirst = true;
};
TDragRange DragRange(TDocument& doc, TDragMode mode, const TDocPosition& anchor, const TDocPosition& mouse,
                     bool wholeWords);

// Sets the selection to the range, the anchor to its end on the anchor's
// side and the caret to the other end, while the mouse selects. Nothing
// happens when the range is already the selection.
void SelectDragRange(TDocument& doc, const TDragRange& range);
