#pragma once
// The characters of one line that a rectangular block covers. Drawing the
// block and processing it (delete, format, copy, sum) must agree on them, so
// both ask here.
#include <cstdint>

#include "model/text_boundaries.h"

class TDocument;
class TParLine;

// The characters of `line` whose boundaries fall between the page-relative
// screen x values x1 and x2 (either order), relative to the line. The
// paragraph's end mark and a closing line or page break stay out: taking
// them would pull the following line into the block's line.
TCharRange BlockPartOfLine(const TDocument& doc, const TParLine& line, std::int32_t x1, std::int32_t x2);
