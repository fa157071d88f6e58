#pragma once
// Device-independent bitmaps: the header, colour table and pixels that BMP
// files, icons, cursors and clipboard bitmaps share.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/decoded_picture.h"
#include "platform/picture_resampling.h"

enum : std::uint32_t { kDibRgb = 0, kDibRle8 = 1, kDibRle4 = 2, kDibBitfields = 3, kDibAlphaBitfields = 6 };

struct TDibHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;      // always positive; TopDown tells the row order
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = kDibRgb;
    std::array<std::uint32_t, 4> Masks{};  // red, green, blue, alpha; used above 8 bits
    std::vector<std::uint32_t> Palette;    // opaque 0xAARRGGBB colours
};

// True when the bytes begin with a header size a DIB can have and a plane count of 1.
bool LooksLikeDibHeader(std::span<const std::uint8_t> data);

// Reads the header, the colour masks and the colour table at the reader's position,
// leaving it just after the colour table. Checks the sizes and the depth against
// the compression.
TDibHeader ReadDibHeader(TByteReader& reader);

// Bytes of one stored row, padded to 32 bits.
std::uint64_t DibRowStride(std::int64_t width, int bitCount);

// Decodes the pixels stored from `pixelOffset` on.
TDecodedPicture DecodeDibPixels(TByteReader& reader, const TDibHeader& header, std::uint64_t pixelOffset);
// The same shrunk to `wanted` (see ShrunkSize) row by row, so that a large
// picture drawn small never has all its pixels decoded at once (a run-length
// encoded one is decoded whole first).
TDecodedPicture DecodeDibPixelsAtSize(TByteReader& reader, const TDibHeader& header, std::uint64_t pixelOffset,
                                      TPixelSize wanted);

// The run-length encoded forms (RLE8, RLE4), into a picture already sized.
void DecodeDibRle(TByteReader& reader, const TDibHeader& header, TDecodedPicture& picture);
