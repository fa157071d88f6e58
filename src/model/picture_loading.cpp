#include "model/picture_loading.h"

#include <vector>

#include "model/document.h"
#include "platform/metafile_header.h"
#include "platform/picture_format.h"
#include "platform/png_codec.h"

namespace {

void SizeFromPixels(TDocPicture& picture, const TDecodedPicture& pixels, const TDocument& doc) {
    picture.Width = doc.LayoutToTwips(pixels.Width);
    picture.Height = doc.LayoutToTwips(pixels.Height);
}

void LoadMetafile(TDocPicture& picture, std::span<const std::uint8_t> data, TPictureFormat format) {
    const auto frame = ReadMetafileFrame(data);
    if (!frame) RaisePictureError("Picture", "the metafile declares no size");
    picture.Width = frame->WidthTwips;
    picture.Height = frame->HeightTwips;
    picture.Image.SetMetafileBytes({data.begin(), data.end()}, format == TPictureFormat::WinMetafile);
}

}  // namespace

std::unique_ptr<TDocPicture> CreatePictureFromData(std::span<const std::uint8_t> data, const TDocument& doc) {
    auto picture = std::make_unique<TDocPicture>();
    const TPictureFormat format = SniffPictureFormat(data);
    if (IsMetafileFormat(format)) {
        LoadMetafile(*picture, data, format);
        return picture;
    }
    const TDecodedPicture pixels = DecodePicture(data);
    SizeFromPixels(*picture, pixels, doc);
    if (format == TPictureFormat::Png) {
        picture->Image.SetPngBytes({data.begin(), data.end()});
        return picture;
    }
    picture->Image.SetPngBytes(EncodePng(pixels, PngPackingLevel(pixels)));
    if (format == TPictureFormat::Jpeg) picture->Image.SetJpegData({data.begin(), data.end()});
    return picture;
}
