#pragma once
// The size a metafile declares in its header, for placing it in a document.
#include <cstdint>
#include <optional>
#include <span>

struct TMetafileFrame {
    std::int32_t WidthTwips = 0;
    std::int32_t HeightTwips = 0;
};

// The frame of an enhanced metafile (kept in hundredths of a millimetre) or the
// bounding box of a placeable Windows metafile (in its own units per inch), in
// twips. Nothing for a Windows metafile without the placeable header, which
// declares no size, or for a header whose frame is empty or whose units are 0.
std::optional<TMetafileFrame> ReadMetafileFrame(std::span<const std::uint8_t> data);
