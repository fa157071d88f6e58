#pragma once
// The formats shown for a selection: what every selected paragraph and
// character has in common, with undefined where they differ.
#include "model/char_format.h"
#include "model/doc_selection.h"

class TDocument;

// Two font attributes name the same font: equal, or both defined and
// registered under the same FontId (one face in two character sets).
bool SameFont(std::int32_t a, std::int32_t b);
// All 12 character attributes equal, fonts compared with SameFont.
bool FormatsEqual(const TCharFormatingState& a, const TCharFormatingState& b);
// Each attribute of a that differs from b becomes undefined.
void IntersectCharFormats(TCharFormatingState& a, const TCharFormatingState& b);
void IntersectParFormats(TParFormatingState& a, const TParFormatingState& b);
// Attributes of a defined in both and equal become undefined; the paragraph
// version leaves attribute 0 alone.
void RemoveEqualCharAttributes(TCharFormatingState& a, const TCharFormatingState& b);
void RemoveEqualParAttributes(TParFormatingState& a, const TParFormatingState& b);

// Common format of the paragraphs from the Start's to the End's.
TParFormatingState SelectionParFormat(TDocument& doc, const TDocSelection& selection);
// Common format of the characters in [Start, End); for an empty range the
// format of the character at Start.
TCharFormatingState SelectionCharFormat(TDocument& doc, const TDocSelection& selection);
// `format` narrowed by every character in [from, to), for extending a selection.
void IntersectRangeCharFormat(TDocument& doc, const TDocPosition& from, const TDocPosition& to,
                              TCharFormatingState& format);
