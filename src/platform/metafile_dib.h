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

// A part of the bitmap in rows from its top, or an empty rectangle when it
// does not lie inside the bitmap. With `fromBottom` y counts from the bottom
// row, as a DIB's own coordinates do when its rows are stored bottom-up.
TRect SourceRect(const TRecordBitmap& bitmap, std::int64_t x, std::int64_t y, std::int64_t width,
                 std::int64_t height, bool fromBottom);
