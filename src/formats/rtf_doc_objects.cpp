// Pictures and objects read from RTF become the document's own objects.
#include "formats/rtf_doc_objects.h"

#include <memory>

#include "model/document.h"
#include "model/object_manager.h"
#include "model/units.h"

namespace {

constexpr std::int32_t kHimetricPerInch = 2540;

bool IsMetafile(TRtfPictureKind kind) { return kind == TRtfPictureKind::Emf || kind == TRtfPictureKind::Wmf; }

// The desired size when the file gives one; otherwise the picture's own size,
// which a metafile gives in hundredths of a millimetre and a bitmap in pixels.
std::int32_t PictureTwips(std::int32_t goal, std::int32_t own, TRtfPictureKind kind, const TDocument& doc) {
    if (goal > 0) return goal;
    if (own <= 0) return 0;
    return IsMetafile(kind) ? ConvertUnits(own, kTwipsPerInch, kHimetricPerInch) : doc.LayoutToTwips(own);
}

// The picture's data as they came (a metafile, a PNG stream or a JPEG file)
// become the object's packed image.
void FillObjectImage(TDocObject& object, TRtfPicture&& picture) {
    TDocObjectImage& image = object.Image;
    switch (picture.Kind) {
        case TRtfPictureKind::Wmf:
            image.SetMetafileBytes(std::move(picture.Data), true,
                                   TMetafilePict{picture.MapMode, picture.Width, picture.Height});
            break;
        case TRtfPictureKind::Emf: image.SetMetafileBytes(std::move(picture.Data), false); break;
        case TRtfPictureKind::Jpeg: image.SetJpegBytes(std::move(picture.Data)); break;
        default: image.SetPngBytes(std::move(picture.Data)); break;
    }
}

}  // namespace

std::int32_t AddRtfPicture(TDocument& doc, TRtfPicture&& picture) {
    auto added = std::make_unique<TDocPicture>();
    added->Width = PictureTwips(picture.GoalWidth, picture.Width, picture.Kind, doc);
    added->Height = PictureTwips(picture.GoalHeight, picture.Height, picture.Kind, doc);
    added->ScaleX = picture.ScaleX;
    added->ScaleY = picture.ScaleY;
    FillObjectImage(*added, std::move(picture));
    return doc.Objects().AddObject(std::move(added));
}

std::int32_t AddRtfObject(TDocument& doc, TRtfObject&& object) {
    auto added = std::make_unique<TDocOLEObject>();
    TRtfPicture& picture = *object.Picture;
    // An object without a size of its own is as large as its result picture.
    added->Width = object.Width > 0 ? object.Width : PictureTwips(picture.GoalWidth, picture.Width, picture.Kind, doc);
    added->Height =
        object.Height > 0 ? object.Height : PictureTwips(picture.GoalHeight, picture.Height, picture.Kind, doc);
    added->ScaleX = picture.ScaleX;
    added->ScaleY = picture.ScaleY;
    added->ObjectKind = static_cast<std::uint8_t>(object.Kind);
    added->ClassName = std::move(object.ClassName);
    added->Name = std::move(object.Name);
    added->Data = std::move(object.Data);
    FillObjectImage(*added, std::move(picture));
    return doc.Objects().AddObject(std::move(added));
}
