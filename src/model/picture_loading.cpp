/*
 * Picks a route for picture bytes by their sniffed format and fills a new picture with its size in
 * twips and its packed image. JPEG, PNG and BMP files keep their bytes and take the size from the
 * header, metafiles from their frame. What is left is decoded and packed as PNG. On an error the
 * exception discards the unfinished picture.
 */
#include "model/picture_loading.h"

#include <vector>

#include "model/document.h"
#include "platform/jpeg_decoder.h"
#include "platform/metafile_header.h"
#include "platform/picture_format.h"
#include "platform/png_codec.h"

namespace {

void SizeFromPixels(TDocPicture& picture, TPixelSize pixels, const TDocument& doc) {
    picture.Width = doc.LayoutToTwips(pixels.Width);
    picture.Height = doc.LayoutToTwips(pixels.Height);
}

void LoadMetafile(TDocPicture& picture, std::span<const std::uint8_t> data, TPictureFormat format) {
    const auto frame = ReadMetafileFrame(data);
    if (!frame) RaisePictureError("Picture", "the metafile declares no size");
    picture.Width = frame->WidthTwips;
    picture.Height = frame->HeightTwips;
    // The flag tells the image which of the two metafile kinds the bytes are.
    picture.Image.SetMetafileBytes({data.begin(), data.end()}, format == TPictureFormat::WinMetafile);
}

}  // namespace

TPixelSize SetJpegImage(TDocObjectImage& image, std::vector<std::uint8_t> jpeg) {
    // The header must be read before the move gives the bytes away.
    const TJpegInfo info = ReadJpegInfo(jpeg);
    image.SetJpegBytes(std::move(jpeg));
    return {info.Width, info.Height};
}

std::unique_ptr<TDocPicture> CreateJpegPicture(std::vector<std::uint8_t> jpeg, const TDocument& doc) {
    auto picture = std::make_unique<TDocPicture>();
    SizeFromPixels(*picture, SetJpegImage(picture->Image, std::move(jpeg)), doc);
    return picture;
}

std::unique_ptr<TDocPicture> CreatePictureFromData(std::span<const std::uint8_t> data, const TDocument& doc) {
    const TPictureFormat format = SniffPictureFormat(data);
    // Copies the data, since the image keeps its bytes and the span only refers to the caller's.
    if (format == TPictureFormat::Jpeg) return CreateJpegPicture({data.begin(), data.end()}, doc);
    auto picture = std::make_unique<TDocPicture>();
    if (IsMetafileFormat(format)) {
        LoadMetafile(*picture, data, format);
        return picture;
    }
    if (format == TPictureFormat::Png || format == TPictureFormat::Bmp) {
        SizeFromPixels(*picture, ReadPictureSize(data), doc);
        if (format == TPictureFormat::Png)
            picture->Image.SetPngBytes({data.begin(), data.end()});
        else
            picture->Image.SetPictureFile({data.begin(), data.end()}, format);
        return picture;
    }
    // No format is tested here: whatever the branches above did not take goes to the decoder.
    const TDecodedPicture pixels = DecodePicture(data);
    SizeFromPixels(*picture, {pixels.Width, pixels.Height}, doc);
    picture->Image.SetPngBytes(EncodePng(pixels, PngPackingLevel(pixels)));
    return picture;
}
