#pragma once
// Documents for the edit scripts, formats in the ranges the commands give,
// and a copy of a document laid out from nothing to compare layouts with.
#include <cstdint>
#include <memory>

#include "model/char_format.h"

class TDocument;
class TDocPicture;

// A picture with a tiny bitmap, shown at `width` x `height` twips.
std::unique_ptr<TDocPicture> MakeTestPicture(std::int32_t width, std::int32_t height);

// 0: prose in paragraphs of many lengths; 1: a heading kept with the next
// paragraph, line and page breaks, a picture and format changes.
void FillLayoutFixture(TDocument& doc, int fixture);

// `fresh` (a new hidden document) gets the paragraphs, page settings,
// defaults and objects of `doc`, with the objects under the same ids.
void CopyForFreshLayout(const TDocument& doc, TDocument& fresh);

// One attribute set to a value a formatting command could give it.
TCharFormatingState RandomCharFormat(std::uint32_t attribute, std::uint32_t value);
TParFormatingState RandomParFormat(std::uint32_t attribute, std::uint32_t value);
