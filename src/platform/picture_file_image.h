#pragma once
// A picture file format that a class of its own reads: the picture registry
// loads a file through the class registered for its extension.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

class TPictureFileImage {
public:
    virtual ~TPictureFileImage() = default;
    // Decodes a whole file; bad or unsupported data raise EGeneralError and leave
    // the previous picture in place.
    virtual void LoadFromStream(std::span<const std::uint8_t> data) = 0;
    const TDecodedPicture& Picture() const { return Bitmap; }

protected:
    TDecodedPicture Bitmap;
};
