#pragma once
// Telling picture files apart by their first bytes, and decoding any of them.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

enum class TPictureFormat { Unknown, Png, Jpeg, Gif, Bmp, Dib, Icon, Cursor, AnimatedCursor, WinMetafile, EnhMetafile };

TPictureFormat SniffPictureFormat(std::span<const std::uint8_t> data);

// Metafiles are recognised but not decoded here: they are kept as bytes and drawn elsewhere.
bool IsMetafileFormat(TPictureFormat format);

// Decodes a raster picture of any format SniffPictureFormat tells; metafiles and
// unknown data fail with an EGeneralError.
TDecodedPicture DecodePicture(std::span<const std::uint8_t> data);
