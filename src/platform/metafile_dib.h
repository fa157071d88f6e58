#pragma once
// Device-independent bitmaps inside metafile records.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/decoded_picture.h"
#include "platform/geometry.h"

struct TRecordBitmap {
    TDecodedPicture Picture;
    bool TopDown = false;
};

// A header and colour table followed by the pixels; nothing when they do not decode.
std::optional<TRecordBitmap> DecodeRecordDib(std::span<const std::uint8_t> dib);
// The header and colour table, and the pixels kept apart from them.
std::optional<TRecordBitmap> DecodeRecordDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// A source rectangle whose y counts from the bitmap's bottom row (as a DIB's
// own coordinates do when its rows are stored bottom-up), in rows from the top.
TRect SourceFromBottom(const TRecordBitmap& bitmap, int x, int y, int width, int height);
