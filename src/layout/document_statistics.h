#pragma once
// The counts shown by the document statistics, over the selection or, when
// it is empty, the whole document.
#include <cstdint>

#include "model/doc_selection.h"

class TDocument;
class TParagraphText;

struct TDocumentStatistics {
    std::int32_t Pages = 0;
    std::int32_t Words = 0;
    std::int32_t Sentences = 0;
    std::int32_t CharsWithoutSpaces = 0;
    std::int32_t CharsWithSpaces = 0;
    std::int32_t Paragraphs = 0;
    std::int32_t Lines = 0;
    std::int32_t Pictures = 0;
    std::int64_t FileSize = 0;
    std::int32_t Format = 0;
    bool operator==(const TDocumentStatistics&) const = default;
};

// Paginates the whole document first.
TDocumentStatistics DocumentStatistics(TDocument& doc);

// The text counts of [from, to) of one paragraph: words (each run of
// non-separators is one word), sentences, characters and pictures.
void CountText(const TParagraphText& text, std::int32_t from, std::int32_t to, TDocumentStatistics& stats);
