#pragma once
// What lies under a point of the desk: the page, the line, the nearest
// character boundary and the character whose cell holds the point.
#include <cstdint>

#include "model/doc_position.h"
#include "model/text_boundaries.h"
#include "platform/geometry.h"

class TDocument;

enum THitArea : std::uint8_t {
    haText = 0,
    haAboveText = 1,     // above the first line of a page: taken to that line
    haSelectionBar = 2,  // more than 10 layout pixels left of the line's start
    haRightOfLine = 3,
    haBelowText = 4,
    haOutsidePages = 5,
};

struct TDocHitInfo {
    THitArea Area = haOutsidePages;
    TDocPosition Pos;           // the nearest boundary, located
    TDocPosition CharPos;       // the character whose cell holds the point
    std::int32_t CharOffset = -1;  // the character left of the point; -1 when that is a space
    bool InSelection = false;
    bool OnURL = false;
    TCharRange Url;             // the address around Pos when OnURL
    bool OnObject = false;
    std::int32_t Object = -1;
    TRect ObjectRect;           // desk coordinates
    // 1..8 when the object is the whole selection and the point lies in one of its
    // resize handles: 1 top-left, 2 top, 3 top-right, 4 left, 5 right, 6 bottom-left,
    // 7 bottom, 8 bottom-right.
    int Handle = 0;
};

// The handle of `r` whose 12 x 12 square holds `p` (the nearest centre when
// several do); 0 for none.
int HandleAt(const TRect& r, TPoint p);
// The desk rectangle of the object that is the whole selection; empty when none is.
TRect SelectedObjectRect(TDocument& doc);

// `desk` is in desk coordinates. A point outside every page is taken to the
// nearest line of the nearest page, so that a drag may leave the pages.
// Pages are made as far as a point below the last one needs.
TDocHitInfo HitTest(TDocument& doc, TPoint desk);

// Where a located boundary stands on the desk: a caret-wide strip the height
// of its line; empty when its page is not made yet.
TRect BoundaryDeskRect(TDocument& doc, const TDocPosition& position);
