#include <algorithm>
#include <cmath>

#include "formats/rtf_writer_state.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "platform/metafile_player.h"
#include "platform/metafile_writer.h"

namespace {

constexpr std::int32_t kAnisotropicMapping = 8;
// A picture's declared size comes from the file; its rendering is kept within
// this many pixels each way, the shape kept.
constexpr double kMaxRenderedSide = 4096;

// What goes into a \pict group: its kind word (with the mapping mode of a
// Windows metafile) and its bytes.
struct TPictData {
    std::string_view KindWord;
    std::int32_t MappingMode = -1;  // a parameter of the kind word when not negative
    std::vector<std::uint8_t> Bytes;
};

struct TPixelSize {
    int Width = 1;
    int Height = 1;
};

// The picture's own size at the layout resolution, at least a pixel each way.
TPixelSize RenderingSize(const TDocument& doc, const TDocObject& picture) {
    double width = std::max(doc.TwipsToLayout(picture.Width), 1);
    double height = std::max(doc.TwipsToLayout(picture.Height), 1);
    const double shrink = std::min({1.0, kMaxRenderedSide / width, kMaxRenderedSide / height});
    width *= shrink;
    height *= shrink;
    return {std::max(int(std::lround(width)), 1), std::max(int(std::lround(height)), 1)};
}

// Made once and kept with the picture, so later saves write the same bytes.
std::vector<std::uint8_t> MetafileAsPng(const TDocument& doc, TDocObject& picture) {
    const TPixelSize size = RenderingSize(doc, picture);
    TDocObjectImage& image = picture.Image;
    if (const std::vector<std::uint8_t>* kept = image.RenderedPng(size.Width, size.Height)) return *kept;
    std::vector<std::uint8_t> png = MetafileToPng(image.OriginalBytes(), size.Width, size.Height);
    image.KeepRenderedPng(size.Width, size.Height, png);
    return png;
}

// Supercompact output holds raster pictures only: a bitmap's own stream, and
// a metafile rendered as PNG.
TPictData SupercompactData(const TDocument& doc, TDocObject& picture) {
    TDocObjectImage& image = picture.Image;
    if (image.Kind() == ikBitmap) {
        const std::span<const std::uint8_t> bytes = image.IsJpeg() ? image.JpegData() : image.PngBytes();
        return {image.IsJpeg() ? "jpegblip" : "pngblip", -1, {bytes.begin(), bytes.end()}};
    }
    return {"pngblip", -1, MetafileAsPng(doc, picture)};
}

// Other readers understand Windows metafiles best, so bitmaps go out as
// metafiles that hold them, made from the decoded pixels; an enhanced
// metafile, which cannot be converted here, goes out as itself.
TPictData NormalData(const TDocObjectImage& image) {
    if (image.Kind() == ikBitmap) return {"wmetafile", kAnisotropicMapping, BitmapToMetafile(image.FullPixels())};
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
    TDocObject* object = Doc_.Objects().ObjectById(id);
    if (object == nullptr) return;
    if (kind == tkOLEObject) {
        if (auto* ole = dynamic_cast<TDocOLEObject*>(object)) WriteObject(*ole);
        return;
    }
    WritePicture(*object);
}

void TRtfWriter::WritePicture(TDocObject& picture) {
    const TPictData data = Out_.Supercompact() ? SupercompactData(Doc_, picture) : NormalData(picture.Image);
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

void TRtfWriter::WriteObject(TDocOLEObject& object) {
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
