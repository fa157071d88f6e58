#include <cmath>

#include "formats/rtf_writer_state.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "platform/metafile_writer.h"
#include "platform/png_codec.h"

namespace {

constexpr std::int32_t kAnisotropicMapping = 8;

// What goes into a \pict group: its kind word (with the mapping mode of a
// Windows metafile) and its bytes.
struct TPictData {
    std::string_view KindWord;
    std::int32_t MappingMode = -1;  // a parameter of the kind word when not negative
    std::vector<std::uint8_t> Bytes;
};

TDecodedPicture BitmapOf(const TDocObjectImage& image) {
    if (const TDecodedPicture* live = image.Bitmap()) return *live;
    return DecodePng(image.OriginalBytes());
}

// Supercompact output keeps the picture's own stream; there is no metafile
// player here to render a metafile as PNG, so a metafile keeps its kind.
TPictData SupercompactData(const TDocObjectImage& image) {
    if (image.Kind() == ikBitmap) {
        if (!image.JpegData().empty()) return {"jpegblip", -1, image.JpegData()};
        return {"pngblip", -1, image.OriginalBytes()};
    }
    if (image.IsWinMetafile()) return {"wmetafile", image.MetafilePict().MappingMode, image.OriginalBytes()};
    return {"emfblip", -1, image.OriginalBytes()};
}

// Other readers understand Windows metafiles best, so bitmaps go out as
// metafiles that hold them; an enhanced metafile, which cannot be converted
// here, goes out as itself.
TPictData NormalData(const TDocObjectImage& image) {
    if (image.Kind() == ikBitmap) return {"wmetafile", kAnisotropicMapping, BitmapToMetafile(BitmapOf(image))};
    if (image.IsWinMetafile()) return {"wmetafile", image.MetafilePict().MappingMode, image.OriginalBytes()};
    return {"emfblip", -1, image.OriginalBytes()};
}

std::int64_t TwipsToHundredthsOfMm(std::int32_t twips) {
    return std::llround(double(twips) * 2540.0 / 1440.0);
}

std::string_view ObjectKindWord(std::uint8_t kind) {
    switch (kind) {
        case okLink: return "objlink";
        case okAutoLink: return "objautlink";
        case okSubscriber: return "objsub";
        case okPublisher: return "objpub";
        case okEmbeddedAsIcon: return "objicemb";
        case okHtml: return "objhtml";
        case okControl: return "objocx";
        default: return "objemb";
    }
}

}  // namespace

void TRtfWriter::WriteEmbedded(std::uint8_t kind, std::int32_t id) {
    const TDocObject* object = Doc_.Objects().ObjectById(id);
    if (object == nullptr) return;
    if (kind == tkOLEObject) {
        if (const auto* ole = dynamic_cast<const TDocOLEObject*>(object)) WriteObject(*ole);
        return;
    }
    WritePicture(*object);
}

void TRtfWriter::WritePicture(const TDocObject& picture) {
    const TPictData data = Out_.Supercompact() ? SupercompactData(picture.Image) : NormalData(picture.Image);
    Out_.OpenGroup("pict");
    if (data.MappingMode >= 0) {
        Out_.Word(data.KindWord, data.MappingMode);
    } else {
        Out_.Word(data.KindWord);
    }
    Out_.Word("picw", TwipsToHundredthsOfMm(picture.Width));
    Out_.Word("pich", TwipsToHundredthsOfMm(picture.Height));
    Out_.Word("picwgoal", picture.Width);
    Out_.Word("pichgoal", picture.Height);
    if (picture.ScaleX != 100) Out_.Word("picscalex", picture.ScaleX);
    if (picture.ScaleY != 100) Out_.Word("picscaley", picture.ScaleY);
    Out_.Space();
    Out_.Hex(data.Bytes);
    Out_.Close();
}

void TRtfWriter::WriteObject(const TDocOLEObject& object) {
    Out_.OpenGroup("object");
    Out_.Word(ObjectKindWord(object.ObjectKind));
    WriteTextGroup("objclass", object.ClassName, true);
    WriteTextGroup("objname", object.Name, true);
    Out_.OpenStarredGroup("objdata");
    Out_.Space();
    Out_.Hex(object.Data);
    Out_.Close();
    Out_.OpenGroup("result");
    WritePicture(object);
    Out_.Close();
    Out_.Close();
}
