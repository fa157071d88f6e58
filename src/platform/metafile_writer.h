#pragma once
// Pictures handed to other programs as Windows metafiles (RTF \wmetafile8 data,
// the clipboard): a metafile that holds the bitmap, at the smallest depth that
// keeps every colour.
#include <cstdint>
#include <vector>

#include "platform/decoded_picture.h"

// The metafile draws the picture into a window of its own size in pixels, so a
// reader scales it to whatever size the picture is shown at. Pictures with
// transparent pixels are drawn through a mask, so what lies below shows through.
// Pictures wider or taller than a metafile can describe (32767) are refused.
std::vector<std::uint8_t> BitmapToMetafile(const TDecodedPicture& picture);
