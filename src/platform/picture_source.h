#pragma once
// A picture that a canvas asks for at the size it needs: decoded at that size
// (its owner keeps the pixels for the next time), or, on a canvas that can hold
// a JPEG file as it is, taken as the file itself.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"
#include "platform/picture_resampling.h"

class TPictureSource {
public:
    virtual ~TPictureSource() = default;
    // Its own size in pixels.
    virtual TPixelSize PixelSize() const = 0;
    // The JPEG file the picture is; empty for any other picture.
    virtual std::span<const std::uint8_t> JpegFile() const = 0;
    // The bytes the picture is kept as: pictures with the same bytes are the
    // same picture. Empty when it has none.
    virtual std::span<const std::uint8_t> Identity() const = 0;
    // The pixels for drawing it `drawn` large (see ShrunkSize), valid until
    // the next call. Bad data fail with an EGeneralError.
    virtual const TDecodedPicture& PixelsFor(TPixelSize drawn) = 0;
};
