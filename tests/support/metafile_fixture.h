#pragma once
// Small metafiles for tests: a header and an end record, nothing drawn.
#include <cstdint>
#include <vector>

#include "support/byte_builder.h"

// A Windows metafile without the placeable header, `padding` bytes of empty
// records longer than the bare minimum.
inline std::vector<std::uint8_t> BareWinMetafile(std::size_t padding = 0) {
    const std::uint32_t words = std::uint32_t(9 + 3 + padding / 2);
    TByteBuilder b;
    b.U16(1).U16(9).U16(0x0300).U32(words).U16(0).U32(3).U16(0);
    b.Fill(padding / 2 * 2);
    b.U32(3).U16(0);  // end of file record
    return b.Bytes;
}

// A placeable Windows metafile whose bounding box is width x height units at `inch` units an inch.
inline std::vector<std::uint8_t> PlaceableWinMetafile(int width, int height, int inch, std::size_t padding = 0) {
    TByteBuilder b;
    b.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(std::uint32_t(width)).U16(std::uint32_t(height)).U16(std::uint32_t(inch));
    b.U32(0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= std::uint16_t(b.Bytes[i] | (b.Bytes[i + 1] << 8));
    b.U16(checksum);
    b.Raw(BareWinMetafile(padding));
    return b.Bytes;
}

// An enhanced metafile whose frame is width x height hundredths of a millimetre.
inline std::vector<std::uint8_t> EnhancedMetafile(int width, int height) {
    TByteBuilder b;
    b.U32(1).U32(88);
    b.I32(0).I32(0).I32(width / 26).I32(height / 26);  // bounds, in device pixels
    b.I32(0).I32(0).I32(width).I32(height);            // frame
    b.Text(" EMF").U32(0x10000).U32(108).U32(2).U16(1).U16(0).U32(0).U32(0).U32(0);
    b.I32(1024).I32(768).I32(320).I32(240);
    b.U32(14).U32(20).U32(0).U32(16).U32(20);  // end of file record
    return b.Bytes;
}
