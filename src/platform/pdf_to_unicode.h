#pragma once
// The character map that tells a PDF reader which character each glyph id
// of a font shows, so that text can be searched and copied.
#include <cstdint>
#include <span>
#include <string>
#include <utility>

// Pairs of glyph id and character, sorted by glyph id.
std::string ToUnicodeCMap(std::span<const std::pair<std::uint32_t, char32_t>> glyphChars);
