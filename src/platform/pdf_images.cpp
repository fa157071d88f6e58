/*
 * Stores pictures as image XObjects, equal ones once, and returns the resource name to draw each
 * by. Add converts a rectangle of decoded pixels and stores it losslessly; AddSource takes a whole
 * picture and either passes its JPEG file through, encodes it anew or stores its pixels
 * losslessly. Both look up a hash first and then compare the content itself, so two pictures with
 * the same hash are not mixed up. New images of both kinds join Order_, which AppendResources
 * turns into dictionary entries.
 */
#include "platform/pdf_images.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/jpeg_decoder.h"
#include "platform/jpeg_encoder.h"
#include "platform/pdf_syntax.h"
#include "platform/pdf_writer.h"
#include "platform/picture_source.h"
#include "platform/png_predictors.h"

namespace {

// Pixels hold alpha in the top byte and the colour in the lower three.
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Blended alone keeps the pixel's own alpha; the other modes ignore it and make the pixel opaque
// or wholly clear.
std::uint32_t Converted(std::uint32_t p, TPdfPixels pixels) {
    switch (pixels) {
    case TPdfPixels::Blended: return p;
    case TPdfPixels::Opaque: return p | kOpaque;
    // The mask keeps the inverted alpha out: 0x00FF0000 becomes 0x0000FFFF and, made opaque,
    // 0xFF00FFFF.
    case TPdfPixels::Inverted: return kOpaque | (~p & kColourBits);
    // Only pure white clears: 0x00FFFFFF becomes 0, while 0x00FFFFFE becomes 0xFFFFFFFE.
    case TPdfPixels::WhiteIsClear: return (p & kColourBits) == kColourBits ? 0 : p | kOpaque;
    case TPdfPixels::BlackIsClear: return (p & kColourBits) == 0 ? 0 : p | kOpaque;
    }
    return p;
}

std::vector<std::uint32_t> SourcePixels(const TDecodedPicture& picture, const TRect& source, TPdfPixels pixels) {
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(source.Width()) * std::size_t(source.Height()));
    // Right and Bottom are exclusive, so this adds Width * Height pixels, row by row from the top.
    for (int y = source.Top; y < source.Bottom; ++y)
        for (int x = source.Left; x < source.Right; ++x) out.push_back(Converted(picture.Pixel(x, y), pixels));
    return out;
}

std::size_t Fingerprint(const std::vector<std::uint32_t>& pixels, const TRect& source, bool smooth) {
    const std::size_t data = std::hash<std::string_view>()(
        {reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(std::uint32_t)});
    // The same pixels can form a 2 by 6 or a 3 by 4 image, so the shape goes into the key as well.
    // The height is shifted by one to leave the lowest bit to `smooth`.
    const std::size_t shape = (std::size_t(source.Width()) << 32) ^ (std::size_t(source.Height()) << 1) ^ (smooth ? 1 : 0);
    return data ^ (shape + 0x9E3779B97F4A7C15ull + (data << 6) + (data >> 2));
}

std::string ImageEntries(int width, int height, const char* colourSpace, bool smooth) {
    std::string entries = "/Type/XObject/Subtype/Image/Width ";
    AppendInt(entries, width);
    entries += "/Height ";
    AppendInt(entries, height);
    entries += "/ColorSpace/";
    entries += colourSpace;
    entries += "/BitsPerComponent 8";
    if (smooth) entries += "/Interpolate true";
    return entries;
}

std::string PredictedEntries(int width, int height, int colours, bool smooth) {
    std::string entries = ImageEntries(width, height, colours == 1 ? "DeviceGray" : "DeviceRGB", smooth);
    // Predictor 15 means that a byte before each row names its PNG filter. Colors and Columns must
    // match how the data was filtered, or the reader would undo the filters wrongly.
    entries += "/DecodeParms<</Predictor 15/Colors ";
    AppendInt(entries, colours);
    entries += "/BitsPerComponent 8/Columns ";
    AppendInt(entries, width);
    entries += ">>";
    return entries;
}

// Readers show 8-bit grey and colour Huffman-coded files as they are.
bool PassesThrough(std::span<const std::uint8_t> jpeg) { return !jpeg.empty() && ReadJpegInfo(jpeg).PlainForPdf; }

void WriteJpegFile(TPdfWriter& writer, int object, std::span<const std::uint8_t> jpeg) {
    const TJpegInfo info = ReadJpegInfo(jpeg);
    // Grey and RGB are the only choices, so a file with other components has to be kept away by
    // PassesThrough.
    std::string entries = ImageEntries(info.Width, info.Height, info.Components == 1 ? "DeviceGray" : "DeviceRGB", true);
    entries += "/Filter/DCTDecode";
    writer.WriteStream(object, entries, jpeg, false);
}

void WritePhoto(TPdfWriter& writer, int object, const TDecodedPicture& pixels, std::span<const std::uint8_t> jpeg) {
    // The colour space is fixed, so `jpeg` must hold three components even for a grey picture. No
    // mask is written; the pixels come from a JPEG, which has no alpha.
    writer.WriteStream(object, ImageEntries(pixels.Width, pixels.Height, "DeviceRGB", true) + "/Filter/DCTDecode",
                       jpeg, false);
}

// Colour through the PNG predictors, with a soft mask when some pixel is not
// opaque: the filters make photos and drawings alike much smaller than the
// samples compressed as they are.
void WritePredicted(TPdfWriter& writer, int object, std::span<const std::uint32_t> pixels, int width, int height,
                    bool smooth) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    bool translucent = false;
    for (const std::uint32_t p : pixels) {
        rgb.insert(rgb.end(), {RedOf(p), GreenOf(p), BlueOf(p)});
        translucent = translucent || AlphaOf(p) != 255;
    }
    const std::size_t columns = std::size_t(width), rows = std::size_t(height);
    std::string entries = PredictedEntries(width, height, 3, smooth);
    // A fully opaque image gets no mask, which saves an object and its stream.
    if (translucent) {
        std::vector<std::uint8_t> alpha;
        alpha.reserve(pixels.size());
        for (const std::uint32_t p : pixels) alpha.push_back(AlphaOf(p));
        const int mask = writer.NewObject();
        // One byte a pixel here and three for the colours below: a width of 100 makes mask rows of
        // 100 bytes and colour rows of 300. The last argument is the distance to the same channel
        // of the pixel on the left.
        writer.WriteStream(mask, PredictedEntries(width, height, 1, smooth), ApplyPngPredictors(alpha, columns, rows, 1));
        entries += "/SMask ";
        AppendReference(entries, mask);
    }
    writer.WriteStream(object, entries, ApplyPngPredictors(rgb, columns * 3, rows, 3));
}

std::size_t BytesKey(std::span<const std::uint8_t> bytes, TPixelSize size) {
    // The size is mixed in because the same file planned at two sizes makes two different images.
    const std::size_t data =
        std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return data ^ ((std::size_t(size.Width) << 32) + std::size_t(size.Height) + 0x9E3779B97F4A7C15ull + (data << 6));
}

}  // namespace

const TPdfImages::TImage* TPdfImages::Find(std::size_t key, const std::vector<std::uint32_t>& pixels, int width,
                                           bool smooth) const {
    // Different images may share a key, so every entry under it is tried.
    const auto [first, last] = Images_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const TImage& image = it->second;
        // The height needs no test: equal widths and equally many pixels leave only one height.
        if (image.Width == width && image.Smooth == smooth && image.Pixels == pixels) return &image;
    }
    return nullptr;
}

const std::string& TPdfImages::Add(TPdfWriter& writer, const TDecodedPicture& picture, const TRect& source,
                                   TPdfPixels pixels, bool smooth) {
    // Converted before the lookup, so a picture with no transparency is stored once whether it is
    // asked for as Blended or Opaque.
    std::vector<std::uint32_t> argb = SourcePixels(picture, source, pixels);
    const std::size_t key = Fingerprint(argb, source, smooth);
    if (const TImage* found = Find(key, argb, source.Width(), smooth)) return found->Name;

    TImage image{NextName(), writer.NewObject(), {}, source.Width(), smooth};
    WritePredicted(writer, image.Object, argb, source.Width(), source.Height(), smooth);
    // The pixels are kept for later comparisons and moved only now, after WritePredicted has read
    // them.
    image.Pixels = std::move(argb);
    // Must come before the image is moved into the map, which may leave its name empty.
    Order_.emplace_back(image.Name, image.Object);
    return Images_.emplace(key, std::move(image))->second.Name;
}

const std::string& TPdfImages::AddSource(TPdfWriter& writer, TPictureSource& picture, const TPdfPicturePlan& plan) {
    const std::span<const std::uint8_t> bytes = picture.Identity();
    const std::size_t key = BytesKey(bytes, plan.Size);
    const auto [first, last] = Sources_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const TSourceImage& known = it->second;
        if (known.Size == plan.Size && std::equal(bytes.begin(), bytes.end(), known.Bytes.begin(), known.Bytes.end()))
            return known.Name;
    }
    // Objects are numbered only once nothing can fail, so that none is left unwritten.
    int object = 0;
    const std::span<const std::uint8_t> jpeg = picture.JpegFile();
    // The original file is used only at its own size and in a form readers accept. Other JPEG
    // pictures are decoded for the planned size and encoded again; an empty `jpeg` leads to the
    // lossless form.
    if (!plan.Downsampled && PassesThrough(jpeg)) {
        object = writer.NewObject();
        WriteJpegFile(writer, object, jpeg);
    } else {
        // Decoding and encoding may throw, so both are finished before NewObject is called.
        const TDecodedPicture& pixels = picture.PixelsFor(plan.Size);
        const std::vector<std::uint8_t> photo = jpeg.empty() ? std::vector<std::uint8_t>{} : EncodeJpeg(pixels, kPdfJpegQuality);
        object = writer.NewObject();
        if (!jpeg.empty())
            WritePhoto(writer, object, pixels, photo);
        else
            WritePredicted(writer, object, pixels.Pixels, pixels.Width, pixels.Height, true);
    }
    // Holds a copy of the identifying bytes, so later lookups do not depend on the picture source
    // still being there.
    TSourceImage image{NextName(), {bytes.begin(), bytes.end()}, plan.Size};
    Order_.emplace_back(image.Name, object);
    return Sources_.emplace(key, std::move(image))->second.Name;
}

void TPdfImages::AppendResources(std::string& out) const {
    // Follows the order in which the images were added, not that of the hash keys.
    for (const auto& [name, object] : Order_) {
        out += '/';
        out += name;
        out += ' ';
        AppendReference(out, object);
    }
}
