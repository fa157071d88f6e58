#pragma once
// Visits the characters of a paragraph with the character format in force at
// each, in one pass over the encoded content.
#include <cstdint>
#include <functional>

#include "model/char_format.h"

class TParagraph;

// Calls `visit` (character index, its format) for every character in [from, to),
// starting from the built-in default format. The content is normalised first.
void ForEachCharFormat(TParagraph& paragraph, std::int32_t from, std::int32_t to,
                       const std::function<void(std::int32_t, const TCharFormatingState&)>& visit);

// Calls `visit` (character index, value) for the first character of the paragraph and
// for every character where `attribute` takes another value, in one pass that does
// not stop at each character. The content is normalised first.
void ForEachAttributeChange(TParagraph& paragraph, int attribute,
                            const std::function<void(std::int32_t, std::int32_t)>& visit);
