#pragma once
// Laying a changed paragraph out again. When its lines keep their number and
// heights they keep their places on the pages and only they are repainted;
// otherwise the summary asks for the pages from the paragraph's page on.
#include <cstdint>

#include "layout/layout_summary.h"

class TDocument;

// `fromLine` is the first line whose text may have changed; the line before
// it is repainted too, since a word may have moved up to it. A paragraph
// that is not placed is only discarded, to be laid out when it is needed.
// Returns the summary of this paragraph alone.
TLayoutSummary ReformatParagraph(TDocument& doc, std::int32_t index, std::int32_t fromLine, TLineRepaintSink& lines);

// Paragraphs first..last changed in a way that can move them on the pages
// (joins, splits, formats that decide page breaks): their layouts are
// discarded and the summary asks for the pages from the first on.
TLayoutSummary DiscardParagraphLayouts(TDocument& doc, std::int32_t first, std::int32_t last);
