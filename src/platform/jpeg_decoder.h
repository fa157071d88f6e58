#pragma once
// JPEG pictures: their header read on its own, and their pixels decoded at
// the size they are needed at.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"
#include "platform/picture_resampling.h"

struct TJpegInfo {
    int Width = 0;
    int Height = 0;
    int Components = 0;       // 1 grey, 3 colour, 4 CMYK or YCCK
    bool Progressive = false;
    // What a PDF reader can show from the file as it is: 8-bit samples in
    // grey or colour, Huffman coded.
    bool PlainForPdf = false;
};

// Reads the header only; a file that is not a JPEG, or a picture larger than
// the decoders' caps, fails with an EGeneralError.
TJpegInfo ReadJpegInfo(std::span<const std::uint8_t> data);

// A file that ends before its last scan is refused rather than shown half grey.
TDecodedPicture DecodeJpeg(std::span<const std::uint8_t> data);

// The picture shrunk to `wanted` (see ShrunkSize): the decoder's own scaling
// by 1/2, 1/4 or 1/8 does most of the work, so a photo drawn small is never
// decoded at its full size; the rest is averaged as the rows arrive.
TDecodedPicture DecodeJpegAtSize(std::span<const std::uint8_t> data, TPixelSize wanted);
