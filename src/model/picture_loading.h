#pragma once
// Turning the bytes of a picture file into a document picture.
#include <cstdint>
#include <memory>
#include <span>

#include "model/doc_object.h"

class TDocument;

// PNG data are kept as they are; a JPEG file is kept beside the PNG raster made
// from it; GIF, BMP, DIB, icons, cursors and animated cursors become PNG
// rasters; Windows (placeable) and enhanced metafiles are kept as their bytes.
// The picture is packed, sized from its pixels at the document's layout
// resolution or from the metafile's frame. Data in no known format, damaged
// data, and a Windows metafile that declares no size fail with an EGeneralError.
std::unique_ptr<TDocPicture> CreatePictureFromData(std::span<const std::uint8_t> data, const TDocument& doc);
