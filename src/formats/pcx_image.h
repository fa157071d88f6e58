#pragma once
// PCX picture files, read into a picture (they are never written).
#include <cstdint>
#include <span>

#include "platform/picture_file_image.h"

class TPCXImage final : public TPictureFileImage {
public:
    static constexpr const char* Extension = "pcx";
    static constexpr const char* Description = "PCX Image";

    void LoadFromStream(std::span<const std::uint8_t> data) override;
};
