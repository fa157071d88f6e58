#pragma once
// Pair kerning of a font that has no 'kern' table, found by letting the
// shaper apply the font's positioning to each pair of characters.
#include <array>
#include <string>
#include <vector>

#include "platform/font_face_data.h"

// `chars` holds the character of every byte, 0 where the byte has none.
// Amounts are in font units; the result is sorted by first, then second byte.
std::vector<TByteKerning> ShapedPairKerning(const std::string& file, int index, const std::array<char32_t, 256>& chars);
