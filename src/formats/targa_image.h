#pragma once
// Targa picture files, read into a picture (they are never written).
#include <cstdint>
#include <span>

#include "platform/picture_file_image.h"

class TTargaImage final : public TPictureFileImage {
public:
    static constexpr const char* Extension = "tga";
    static constexpr const char* Description = "Targa Image";

    void LoadFromStream(std::span<const std::uint8_t> data) override;
};
