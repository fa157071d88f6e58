#pragma once
// Windows bitmaps: BMP files and headerless DIBs (as the clipboard and RTF carry them).
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"
#include "platform/picture_resampling.h"

// 1, 2, 4, 8, 16, 24 and 32 bits per pixel, RLE8 and RLE4, bit fields (with or
// without alpha), rows stored bottom-up or top-down.
TDecodedPicture DecodeBmp(std::span<const std::uint8_t> data);
// The picture shrunk to `wanted` (see ShrunkSize) as its rows are read.
TDecodedPicture DecodeBmpAtSize(std::span<const std::uint8_t> data, TPixelSize wanted);
// The size the headers give, checked against the decoders' caps; the pixels are not read.
TPixelSize ReadBmpSize(std::span<const std::uint8_t> data);

// A DIB: the header, colour table and pixels, with no file header in front.
TDecodedPicture DecodeDib(std::span<const std::uint8_t> data);
