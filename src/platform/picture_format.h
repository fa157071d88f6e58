#pragma once
// Telling picture files apart by their first bytes, and decoding any of them.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"
#include "platform/picture_resampling.h"

enum class TPictureFormat { Unknown, Png, Jpeg, Gif, Bmp, Dib, Icon, Cursor, AnimatedCursor, WinMetafile, EnhMetafile };

TPictureFormat SniffPictureFormat(std::span<const std::uint8_t> data);

// Metafiles are recognised but not decoded here: they are kept as bytes and drawn elsewhere.
bool IsMetafileFormat(TPictureFormat format);

// Decodes a raster picture of any format SniffPictureFormat tells; metafiles and
// unknown data fail with an EGeneralError.
TDecodedPicture DecodePicture(std::span<const std::uint8_t> data);

// The size of a PNG, JPEG or BMP picture from its headers alone; the other
// formats are decoded for it. Fails as DecodePicture does.
TPixelSize ReadPictureSize(std::span<const std::uint8_t> data);

// The picture shrunk to `wanted` (see ShrunkSize): JPEG, PNG and BMP files are
// shrunk while they are decoded, the others once decoded.
TDecodedPicture DecodePictureAtSize(std::span<const std::uint8_t> data, TPixelSize wanted);
