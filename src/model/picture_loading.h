#pragma once
// Turning the bytes of a picture file into a document picture. Every reader
// that meets a picture file (RTF, Word, DOCX and ODT) comes through here, so
// that opening a document never decodes a picture.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/doc_object.h"

class TDocument;

// PNG data are kept as they are, and JPEG and BMP files as their own bytes (a
// PNG of them is made only when something asks for one); they are sized from
// their headers alone, and nothing is decoded. GIF, DIB, icons, cursors and
// animated cursors become PNG rasters; Windows (placeable) and enhanced metafiles are
// kept as their bytes. The picture is packed, sized from its pixels at the
// document's layout resolution or from the metafile's frame. Data in no known
// format, a header that cannot be read, damaged data of the formats that are
// converted, and a Windows metafile that declares no size fail with an EGeneralError.
std::unique_ptr<TDocPicture> CreatePictureFromData(std::span<const std::uint8_t> data, const TDocument& doc);

// The same for a JPEG file the caller hands over, without copying it: the
// image keeps `jpeg` as its packed bytes and the picture gets its size from
// the header. A file whose header cannot be read fails with an EGeneralError.
std::unique_ptr<TDocPicture> CreateJpegPicture(std::vector<std::uint8_t> jpeg, const TDocument& doc);

// Fills an object's image (the result picture of an OLE object, say) with a
// JPEG file; returns the picture's size in pixels from its header. A header
// that cannot be read fails with an EGeneralError and leaves the image alone.
TPixelSize SetJpegImage(TDocObjectImage& image, std::vector<std::uint8_t> jpeg);
