#pragma once
// Pictures and OLE objects as a document holds them, before they join its objects.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TRtfPictureKind : std::uint8_t { None, Png, Jpeg, Emf, Wmf, Unsupported };

struct TRtfPicture {
    TRtfPictureKind Kind = TRtfPictureKind::None;
    std::int32_t MapMode = 0;  // of a Windows metafile
    std::int32_t Width = 0, Height = 0;          // in the picture's own units
    std::int32_t GoalWidth = 0, GoalHeight = 0;  // twips
    std::int32_t ScaleX = 100, ScaleY = 100;     // percent
    std::vector<std::uint8_t> Data;   // PNG, JPEG, EMF or WMF bytes
};

struct TRtfObject {
    std::int32_t Kind = 1;  // 1 embedded .. 8 OCX
    std::int32_t Width = 0, Height = 0;
    std::string ClassName, Name;
    std::vector<std::uint8_t> Data;
    std::optional<TRtfPicture> Picture;
};
