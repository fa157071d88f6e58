#pragma once
// Word, address and sentence boundaries in the plain text of one paragraph,
// for caret movement, selection by words and the document statistics.
#include <cstdint>

class TParagraphText;

struct TCharRange {
    std::int32_t From = 0;
    std::int32_t To = 0;
    bool IsEmpty() const { return From >= To; }
    bool operator==(const TCharRange&) const = default;
};

// The word around boundary i: the run of non-separators, without leading
// characters that are neither letters nor digits; empty (at i) when the word
// would start after i. With addressesAsWords an address at i is the word.
TCharRange WordAt(const TParagraphText& text, std::int32_t i, bool addressesAsWords);
// The e-mail address or URL around boundary i, or an empty range at i.
TCharRange AddressAt(const TParagraphText& text, std::int32_t i);
// Where moving the caret one word left or right of boundary i lands, within the paragraph.
std::int32_t WordLeft(const TParagraphText& text, std::int32_t i, bool addressesAsWords);
std::int32_t WordRight(const TParagraphText& text, std::int32_t i, bool addressesAsWords);
// The sentence around boundary i (empty when only spaces are there).
TCharRange SentenceAt(const TParagraphText& text, std::int32_t i);
