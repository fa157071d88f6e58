#pragma once
// Painting a document window: the visible pages with their frames, shadows,
// margins and numbers, the space between them, and the lines of each page.
// Pages are made as painting reaches them.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/region.h"

class TCanvas;
class TDocument;
class TPage;
struct TBlockExtent;

// The window's canvas, its text area there (showing the desk from the view's
// scroll position) and the part to be painted, in the canvas's coordinates.
struct TPaintTarget {
    TCanvas* Canvas = nullptr;
    TRect TextArea;
    TRegion Invalid;
    const TBlockExtent* Block = nullptr;
};

void Paint(TDocument& doc, const TPaintTarget& target);

// Draws the page with its top-left at `origin` of the target's canvas, from
// the paragraph with index `fromPar` on (-1: all of it). While the document
// prints, every line is drawn and nothing around the lines is.
void DrawPage(TPage& page, const TPaintTarget& target, TPoint origin, std::int32_t fromPar);
