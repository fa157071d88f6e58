/*
 * Turns the bytes of a picture file into a picture object and lays that object out as a document
 * of one paragraph. The extension only decides which loader goes first; the others follow until
 * one returns without raising EGeneralError. PCX and Targa input is decoded to pixels and encoded
 * again as PNG, so that it ends in the same CreatePictureFromData call as the other kinds. Scaling
 * reads the picture's size and the page's margins, and has to happen while the caller still owns
 * the picture.
 */
#include "formats/picture_document.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "formats/pcx_image.h"
#include "formats/targa_image.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "model/picture_loading.h"
#include "platform/png_codec.h"

namespace {

constexpr std::array<const char*, 11> kPictureExtensions = {"bmp", "emf", "wmf", "jpg", "gif", "png",
                                                            "pcx", "tga", "ico", "cur", "ani"};

std::string LowerExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "scans.old/page" has no extension and gives
    // an empty string.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// PCX and Targa files carry no signature: their readers decode them into pixels.
template <class TImage>
std::unique_ptr<TDocPicture> DecodedFile(std::span<const std::uint8_t> data, const TDocument& doc) {
    TImage image;
    image.LoadFromStream(data);
    const std::vector<std::uint8_t> png = EncodePng(image.Picture());
    return CreatePictureFromData(png, doc);
}

using TLoader = std::unique_ptr<TDocPicture> (*)(std::span<const std::uint8_t>, const TDocument&);

std::unique_ptr<TDocPicture> ByContents(std::span<const std::uint8_t> data, const TDocument& doc) {
    return CreatePictureFromData(data, doc);
}

// The loaders in the order they are tried: the extension's own first.
std::vector<TLoader> LoadersFor(const std::string& extension) {
    // The swaps below rely on these positions. For "tga" the order becomes Targa, PCX, contents;
    // an unknown extension leaves the contents first.
    std::vector<TLoader> loaders = {&ByContents, &DecodedFile<TPCXImage>, &DecodedFile<TTargaImage>};
    if (extension == TPCXImage::Extension) std::swap(loaders[0], loaders[1]);
    if (extension == TTargaImage::Extension) std::swap(loaders[0], loaders[2]);
    return loaders;
}

// Percent of `size` at which it fits into `room`, rounded, at most 100.
std::int32_t FitPercent(std::int32_t room, std::int32_t size) {
    // A picture without a usable size stays at 100 percent, which also keeps the division below
    // from dividing by zero.
    if (size <= 0) return 100;
    // Half the size is added to round to the nearest percent: room 9000 and size 12100 give
    // (900000 + 6050) / 12100 = 74. The product is formed in 64 bits so that it can't overflow.
    const std::int64_t percent = (std::int64_t(room) * 100 + size / 2) / size;
    // The lower bound keeps a huge picture, or margins that leave no room, from giving a scale of
    // zero or less.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(percent, 1, 100));
}

}  // namespace

bool IsPictureFileName(const std::string& name) {
    const std::string extension = LowerExtension(name);
    return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) != kPictureExtensions.end();
}

std::unique_ptr<TDocPicture> LoadPictureFile(std::span<const std::uint8_t> data, const std::string& name,
                                             const TDocument& doc) {
    // Only EGeneralError moves on to the next loader; another kind of exception leaves the
    // function at once.
    for (const TLoader loader : LoadersFor(LowerExtension(name))) {
        try {
            return loader(data, doc);
        } catch (const EGeneralError&) {
        }
    }
    throw EGeneralError(FmtStr(kStrErrorOpeningPicture, name));
}

void FitPictureToTextArea(TDocPicture& picture, const TDocument& doc) {
    const TPageParams& page = doc.PageParams();
    const std::int32_t width = page.PageWidth - page.LeftMargin - page.RightMargin;
    const std::int32_t height = page.PageHeight - page.TopMargin - page.BottomMargin;
    // The tighter direction decides for both scales, which keeps the proportions.
    const std::int32_t scale = std::min(FitPercent(width, picture.Width), FitPercent(height, picture.Height));
    picture.ScaleX = scale;
    picture.ScaleY = scale;
}

void MakePictureDocument(TDocument& doc, std::unique_ptr<TDocPicture> picture) {
    FitPictureToTextArea(*picture, doc);
    // The move leaves `picture` empty, so the fitting above must come first; from here on the
    // paragraph refers to the object by its id.
    const std::int32_t id = doc.Objects().AddObject(std::move(picture));
    TParagraph& paragraph = doc.GetParagraphs(0);
    paragraph.ParFormat[paAlignment] = 1;
    TFlexibleString content;
    content.AppendTag(tkPicture, id);
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    paragraph.SetContent(content);
}
