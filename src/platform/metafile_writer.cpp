/*
 * Builds a Windows metafile in memory around a single picture. BitmapToMetafile checks the size,
 * sets the window and adds the bitmap through StretchDib, once as a plain copy or twice as a mask
 * and an image. TMetafileBuilder appends these records to one buffer and tracks the longest. Its
 * Finish comes last, because the header in front of the records states totals known only then.
 */
#include "platform/metafile_writer.h"

#include <algorithm>

#include "foundation/errors.h"
#include "platform/dib_writer.h"

namespace {
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kStretchDib = 0x0F43;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kSrcAnd = 0x008800C6;
constexpr std::uint32_t kSrcPaint = 0x00EE0086;
constexpr int kMaxMetafileSide = 32767;

class TMetafileBuilder {
public:
    // The length counts 16-bit words: two for the length itself, one for the function, then the
    // parameters and the tail rounded up. Eleven parameters and a tail of 41 bytes give 3 + 11 +
    // 21 = 35. The padding byte below makes the data match that count.
    void Record(std::uint16_t function, const std::vector<std::uint16_t>& params,
                const std::vector<std::uint8_t>& tail = {}) {
        std::uint64_t words = 3 + params.size() + (tail.size() + 1) / 2;
        MaxRecord_ = std::max(MaxRecord_, words);
        PutDWord(static_cast<std::uint32_t>(words));
        PutWord(function);
        for (std::uint16_t p : params) PutWord(p);
        Bytes_.insert(Bytes_.end(), tail.begin(), tail.end());
        if (tail.size() % 2) Bytes_.push_back(0);
    }

    std::vector<std::uint8_t> Finish() {
        // A record with function 0 ends the metafile. It goes in before the totals are taken, so
        // they include it.
        Record(0, {});
        std::vector<std::uint8_t> body = std::move(Bytes_);
        // A moved-from vector has no specified content, so it is cleared before the header is
        // written into it.
        Bytes_.clear();
        PutWord(1);       // in memory
        PutWord(9);       // header size in words
        PutWord(0x0300);  // version
        // The header's 18 bytes count too. Records are padded to whole words, so the division is
        // exact: the end record alone gives (6 + 18) / 2 = 12.
        PutDWord(static_cast<std::uint32_t>((body.size() + 18) / 2));
        PutWord(0);       // objects
        PutDWord(static_cast<std::uint32_t>(MaxRecord_));
        PutWord(0);
        Bytes_.insert(Bytes_.end(), body.begin(), body.end());
        return std::move(Bytes_);
    }

private:
    // Low byte first, as the format demands, whatever the byte order of the machine; PutDWord
    // likewise puts the low word first.
    void PutWord(std::uint16_t w) {
        Bytes_.push_back(static_cast<std::uint8_t>(w));
        Bytes_.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    void PutDWord(std::uint32_t d) {
        PutWord(static_cast<std::uint16_t>(d));
        PutWord(static_cast<std::uint16_t>(d >> 16));
    }

    std::vector<std::uint8_t> Bytes_;
    std::uint64_t MaxRecord_ = 0;
};

void StretchDib(TMetafileBuilder& out, const TDecodedPicture& picture, std::uint32_t rop) {
    auto w = static_cast<std::uint16_t>(picture.Width);
    auto h = static_cast<std::uint16_t>(picture.Height);
    // Metafile records hold the parameters of the drawing call in reverse: operation, colour
    // usage, source height, width, y and x, then the same four for the target. The narrowing to 16
    // bits relies on the size check in BitmapToMetafile.
    out.Record(kStretchDib,
               {static_cast<std::uint16_t>(rop), static_cast<std::uint16_t>(rop >> 16), 0, h, w, 0, 0, h, w, 0, 0},
               EncodeDib(picture));
}

// A pixel is either painted or not, with no blending: alpha 127 is dropped, 128 is painted in
// full.
bool IsTransparent(std::uint32_t pixel) { return AlphaOf(pixel) < 128; }

// White where the picture is transparent and black elsewhere: ANDed onto the
// target it clears exactly the pixels the picture covers.
TDecodedPicture Mask(const TDecodedPicture& picture) {
    TDecodedPicture mask = picture;
    for (std::uint32_t& p : mask.Pixels) p = IsTransparent(p) ? MakeRgb(255, 255, 255) : MakeRgb(0, 0, 0);
    mask.HasAlpha = false;
    return mask;
}

// Black where the picture is transparent, so ORing it leaves the target there.
TDecodedPicture OpaqueOnBlack(const TDecodedPicture& picture) {
    TDecodedPicture image = picture;
    for (std::uint32_t& p : image.Pixels) p = IsTransparent(p) ? MakeRgb(0, 0, 0) : (p | 0xFF000000u);
    image.HasAlpha = false;
    return image;
}
}  // namespace

std::vector<std::uint8_t> BitmapToMetafile(const TDecodedPicture& picture) {
    if (picture.Width <= 0 || picture.Height <= 0 || picture.Width > kMaxMetafileSide ||
        picture.Height > kMaxMetafileSide)
        throw EGeneralError("A picture of " + std::to_string(picture.Width) + " x " + std::to_string(picture.Height) +
                            " pixels cannot be written as a metafile - BitmapToMetafile");
    TMetafileBuilder out;
    out.Record(kSetWindowOrg, {0, 0});
    // Height comes before width, again in reversed order.
    out.Record(kSetWindowExt, {static_cast<std::uint16_t>(picture.Height), static_cast<std::uint16_t>(picture.Width)});
    // A picture flagged with alpha whose pixels all reach 128 still takes the single plain copy.
    bool transparent = picture.HasAlpha && std::any_of(picture.Pixels.begin(), picture.Pixels.end(), IsTransparent);
    if (transparent) {
        // The mask must come first: it turns the covered pixels black, and ORing a colour onto
        // black gives that colour. In the other order the mask would wipe out the picture.
        StretchDib(out, Mask(picture), kSrcAnd);
        StretchDib(out, OpaqueOnBlack(picture), kSrcPaint);
    } else {
        StretchDib(out, picture, kSrcCopy);
    }
    return out.Finish();
}
