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
