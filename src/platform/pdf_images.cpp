#include "platform/pdf_images.h"

#include <functional>
#include <string_view>

#include "platform/pdf_syntax.h"
#include "platform/pdf_writer.h"

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Converted(std::uint32_t p, TPdfPixels pixels) {
    switch (pixels) {
    case TPdfPixels::Blended: return p;
    case TPdfPixels::Opaque: return p | kOpaque;
    case TPdfPixels::Inverted: return kOpaque | (~p & kColourBits);
    case TPdfPixels::WhiteIsClear: return (p & kColourBits) == kColourBits ? 0 : p | kOpaque;
    case TPdfPixels::BlackIsClear: return (p & kColourBits) == 0 ? 0 : p | kOpaque;
    }
    return p;
}

std::vector<std::uint32_t> SourcePixels(const TDecodedPicture& picture, const TRect& source, TPdfPixels pixels) {
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(source.Width()) * std::size_t(source.Height()));
    for (int y = source.Top; y < source.Bottom; ++y)
        for (int x = source.Left; x < source.Right; ++x) out.push_back(Converted(picture.Pixel(x, y), pixels));
    return out;
}

std::size_t Fingerprint(const std::vector<std::uint32_t>& pixels, const TRect& source, bool smooth) {
    const std::size_t data = std::hash<std::string_view>()(
        {reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(std::uint32_t)});
    const std::size_t shape = (std::size_t(source.Width()) << 32) ^ (std::size_t(source.Height()) << 1) ^ (smooth ? 1 : 0);
    return data ^ (shape + 0x9E3779B97F4A7C15ull + (data << 6) + (data >> 2));
}

std::string ImageEntries(const TRect& source, const char* colourSpace, bool smooth) {
    std::string entries = "/Type/XObject/Subtype/Image/Width ";
    AppendInt(entries, source.Width());
    entries += "/Height ";
    AppendInt(entries, source.Height());
    entries += "/ColorSpace/";
    entries += colourSpace;
    entries += "/BitsPerComponent 8";
    if (smooth) entries += "/Interpolate true";
    return entries;
}

}  // namespace

const TPdfImages::TImage* TPdfImages::Find(std::size_t key, const std::vector<std::uint32_t>& pixels, int width,
                                           bool smooth) const {
    const auto [first, last] = Images_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const TImage& image = it->second;
        if (image.Width == width && image.Smooth == smooth && image.Pixels == pixels) return &image;
    }
    return nullptr;
}

const std::string& TPdfImages::Add(TPdfWriter& writer, const TDecodedPicture& picture, const TRect& source,
                                   TPdfPixels pixels, bool smooth) {
    std::vector<std::uint32_t> argb = SourcePixels(picture, source, pixels);
    const std::size_t key = Fingerprint(argb, source, smooth);
    if (const TImage* found = Find(key, argb, source.Width(), smooth)) return found->Name;

    std::vector<std::uint8_t> rgb, alpha;
    rgb.reserve(argb.size() * 3);
    alpha.reserve(argb.size());
    bool translucent = false;
    for (const std::uint32_t p : argb) {
        rgb.insert(rgb.end(), {RedOf(p), GreenOf(p), BlueOf(p)});
        alpha.push_back(AlphaOf(p));
        translucent = translucent || AlphaOf(p) != 255;
    }
    std::string entries = ImageEntries(source, "DeviceRGB", smooth);
    if (translucent) {
        const int mask = writer.NewObject();
        writer.WriteStream(mask, ImageEntries(source, "DeviceGray", smooth), alpha);
        entries += "/SMask ";
        AppendReference(entries, mask);
    }
    TImage image{"Im" + std::to_string(Order_.size() + 1), writer.NewObject(), {}, source.Width(), smooth};
    writer.WriteStream(image.Object, entries, rgb);
    image.Pixels = std::move(argb);
    const TImage& added = Images_.emplace(key, std::move(image))->second;
    Order_.push_back(&added);
    return added.Name;
}

void TPdfImages::AppendResources(std::string& out) const {
    for (const TImage* image : Order_) {
        out += '/';
        out += image->Name;
        out += ' ';
        AppendReference(out, image->Object);
    }
}
