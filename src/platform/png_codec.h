#pragma once
// PNG: the form raster pictures are stored in inside documents.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/decoded_picture.h"

TDecodedPicture DecodePng(std::span<const std::uint8_t> data);

// Pictures whose depth is 1, 2, 4 or 8 bits and whose colours fit that depth are
// written with a palette of that depth, so that a picture read back keeps the
// depth it came with; the others as 8-bit RGB, or RGBA when they have alpha.
// `compressionLevel` is zlib's, 0 to 9.
std::vector<std::uint8_t> EncodePng(const TDecodedPicture& picture, int compressionLevel = 6);
