#pragma once
// A range of a document between two positions, as the selection holds it.
#include "model/doc_position.h"

struct TDocSelection {
    TDocPosition Start;
    TDocPosition End{.LineHint = kPreferPreviousLine};

    bool IsEmpty() const { return ComparePositions(Start, End) == 0; }
};

// Start <= position < End of a selection that is not empty.
inline bool PositionInSelection(const TDocSelection& selection, const TDocPosition& position) {
    return !selection.IsEmpty() && ComparePositions(selection.Start, position) <= 0 &&
           ComparePositions(position, selection.End) < 0;
}

// The later start and the earlier end; false (result unchanged) when they cross.
inline bool IntersectRanges(const TDocSelection& a, const TDocSelection& b, TDocSelection& result) {
    TDocSelection r;
    r.Start = ComparePositions(a.Start, b.Start) >= 0 ? a.Start : b.Start;
    r.End = ComparePositions(a.End, b.End) <= 0 ? a.End : b.End;
    if (ComparePositions(r.Start, r.End) > 0) return false;
    result = r;
    return true;
}
