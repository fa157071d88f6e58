#pragma once
// Repainting one line changed in place: its strip across the page is handed
// to the document's view, which draws it at the next paint.
#include <cstdint>

#include "platform/geometry.h"

class TDocument;
class TParLine;

// The line's strip on the page desk, in desk pixels: the page's width, from
// the line's top down one pixel past its height.
TRect LineDeskRect(const TDocument& doc, const TParLine& line);

// Nothing for a hidden document, a line on no page, a page out of view or
// indexes that no longer name a line.
void RepaintLine(TDocument& doc, std::int32_t par, std::int32_t line);
