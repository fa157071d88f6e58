#pragma once
// Targa picture files, read into a picture (they are never written).
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

class TTargaImage {
public:
    static constexpr const char* Extension = "tga";
    static constexpr const char* Description = "Targa Image";

    // Decodes a whole Targa file; bad or unsupported data raise EGeneralError and
    // leave the previous picture in place.
    void LoadFromStream(std::span<const std::uint8_t> data);
    const TDecodedPicture& Picture() const { return Bitmap; }

private:
    TDecodedPicture Bitmap;
};
