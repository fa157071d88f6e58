#pragma once
// PNG: the form raster pictures are stored in inside documents.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/decoded_picture.h"
#include "platform/picture_resampling.h"

TDecodedPicture DecodePng(std::span<const std::uint8_t> data);

// The size the header gives, checked against the decoders' caps; nothing else
// is read. Data that are no PNG fail with an EGeneralError.
TPixelSize ReadPngSize(std::span<const std::uint8_t> data);

// The picture shrunk to `wanted` (see ShrunkSize), averaged as its rows are
// read, so that a large picture drawn small never has all its pixels in memory
// (an interlaced file is decoded whole first).
TDecodedPicture DecodePngAtSize(std::span<const std::uint8_t> data, TPixelSize wanted);

// Pictures whose depth is 1, 2, 4 or 8 bits and whose colours fit that depth are
// written with a palette of that depth, so that a picture read back keeps the
// depth it came with; the others as 8-bit RGB, or RGBA when they have alpha.
// `compressionLevel` is zlib's, 0 to 9.
std::vector<std::uint8_t> EncodePng(const TDecodedPicture& picture, int compressionLevel = 6);
