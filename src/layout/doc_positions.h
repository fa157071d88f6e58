#pragma once
// Positions in a laid-out document: finding their line, page and x, stepping
// over characters, and the ranges the editing commands start from.
#include <cstdint>

#include "model/doc_selection.h"

class TDocument;

// Fills LineIndex, PageIndex and X of `position`, laying out its paragraph and
// making pages as far as its line when needed.
void Locate(TDocument& doc, TDocPosition& position, bool preferPrevious);
TDocPosition LocatedPosition(TDocument& doc, std::int32_t parIndex, std::int32_t charIndex, std::int32_t hint,
                             bool preferPrevious = false);

// One character back or forward, across paragraph ends; false at the document's edge.
bool PrevChar(const TDocument& doc, TDocPosition& position);
bool NextChar(const TDocument& doc, TDocPosition& position);

// The selection is one character of one paragraph, a picture or an embedded object.
bool IsSingleObjectSelected(const TDocument& doc);
// The object id the tag of the character at `position` refers to, or -1.
std::int32_t ObjectAt(const TDocument& doc, const TDocPosition& position);
// Not empty, not a single object, and each end at a paragraph edge or next to a separator.
bool RangeOnWordBoundaries(const TDocument& doc, const TDocSelection& range);

// From the selection Start's paragraph to the End's (the caret's paragraph when empty).
TDocSelection ParagraphRange(const TDocument& doc);
TDocSelection WholeDocumentRange(const TDocument& doc);
