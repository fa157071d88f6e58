/*
 * Builds blank pictures of a checked size and formats the errors that decoders throw.
 */
#include "platform/decoded_picture.h"

#include "foundation/errors.h"

void RaisePictureError(const std::string& who, const std::string& what) {
    throw EGeneralError(who + ": " + what);
}

void CheckPictureSize(std::int64_t width, std::int64_t height, const std::string& who) {
    // The product is formed only after both sides have passed, so it is at most 2^30 and cannot
    // overflow. 32768 x 2048 just fits the pixel cap; 32768 x 2049 does not.
    const bool fits = width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
                      width * height <= kMaxPicturePixels;
    if (!fits)
        RaisePictureError(who, "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                                   " is not supported");
}

TDecodedPicture MakePicture(std::int64_t width, std::int64_t height, int sourceBitsPerPixel,
                            const std::string& who, std::uint32_t fill) {
    CheckPictureSize(width, height, who);
    TDecodedPicture picture;
    picture.Width = int(width);
    picture.Height = int(height);
    picture.SourceBitsPerPixel = sourceBitsPerPixel;
    picture.Pixels.assign(std::size_t(width * height), fill);
    return picture;
}
