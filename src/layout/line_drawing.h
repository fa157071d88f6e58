#pragma once
// Drawing one laid-out line: its text in runs with per-character advances
// taken from the stored boundaries, the special symbols, tab leaders, bullets,
// objects, bar tabs, the paragraph marks in the margin, the margin lines and
// the selection. Text is never measured again here.
#include <cstdint>

#include "model/doc_position.h"
#include "platform/geometry.h"

class TCanvas;
class TDocument;
class TParLine;

// A rectangular block being extended in the window: the lines whose starts lie
// from First to Last, between two page-relative x values.
struct TBlockExtent {
    TDocPosition First;
    TDocPosition Last;
    std::int32_t X1 = 0;
    std::int32_t X2 = 0;
};

// Where a line goes: the device and, on the screen, the window's text area and
// the page's rectangle in the device's coordinates.
struct TLineDrawTarget {
    TCanvas* Canvas = nullptr;
    TRect TextArea;
    TRect PageRect;
    const TBlockExtent* Block = nullptr;
};

// Draws `line` with the page's left edge at X and the line's top at Y of the
// target. On the screen the line is built in the service bitmap and copied;
// while the document prints it is drawn straight onto the target. `next` is the
// following line on the page (null for the last), for the line's height.
void DrawLine(TDocument& doc, const TParLine& line, const TLineDrawTarget& target, std::int32_t X, std::int32_t Y,
              const TParLine* next);

// What DrawLine puts on its drawing surface, with a point (x, y) of the line
// (x from the page's left edge, y from the line's top) drawn at origin + (x, y).
// `skip` is the part of the line left of and above the window, which objects
// outside the visible part are not drawn for; `visibleWidth` the width shown.
struct TLineSurface {
    TCanvas* Canvas = nullptr;
    TPoint Origin;
    TPoint Skip;
    std::int32_t VisibleWidth = 0;
    std::int32_t VisibleHeight = 0;
    const TBlockExtent* Block = nullptr;
};
void DrawLineContent(TDocument& doc, const TParLine& line, const TLineSurface& surface, const TParLine* next);
