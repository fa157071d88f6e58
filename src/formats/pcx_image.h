#pragma once
// PCX picture files, read into a picture (they are never written).
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

class TPCXImage {
public:
    static constexpr const char* Extension = "pcx";
    static constexpr const char* Description = "PCX Image";

    // Decodes a whole PCX file; bad or unsupported data raise EGeneralError and
    // leave the previous picture in place.
    void LoadFromStream(std::span<const std::uint8_t> data);
    const TDecodedPicture& Picture() const { return Bitmap; }

private:
    TDecodedPicture Bitmap;
};
