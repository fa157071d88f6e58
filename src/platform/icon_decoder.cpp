/*
 * Picks one image out of an icon, cursor or animated cursor file and decodes it to a picture. An
 * animated cursor is a tree of chunks; its first frame is itself a whole icon or cursor file and
 * goes through DecodeIcon. There the directory is read, the best entry's bytes are cut out, and
 * they are decoded as PNG or as a DIB. For a DIB the mask is located from the size of the colour
 * pixels, so the header must be corrected before either is read.
 */
#include "platform/icon_decoder.h"

#include <algorithm>
#include <string>

#include "platform/dib_reader.h"
#include "platform/png_codec.h"

namespace {

struct TIconEntry {
    std::int64_t Area = 0;
    int Bits = 0;
    std::uint32_t Size = 0;
    std::uint32_t Offset = 0;
};

// Reads the directory from the start of the file and leaves the image data alone; the caller
// checks that the chosen entry's offset and size fit.
TIconEntry ChooseEntry(TByteReader& reader) {
    if (reader.Word() != 0) reader.Fail("not an icon or cursor file");
    const std::uint16_t type = reader.Word();
    if (type != 1 && type != 2) reader.Fail("not an icon or cursor file");
    const std::uint16_t count = reader.Word();
    if (count == 0) reader.Fail("the file holds no image");
    TIconEntry best;
    for (int i = 0; i < count; ++i) {
        const auto e = reader.Bytes(16);
        TIconEntry entry;
        // A side is stored in one byte, so 0 stands for 256.
        const int width = e[0] ? e[0] : 256, height = e[1] ? e[1] : 256;
        entry.Area = std::int64_t(width) * height;
        entry.Bits = type == 1 ? PeekWord(e, 6) : 0;  // cursors keep the hot spot there
        entry.Size = PeekDWord(e, 8);
        entry.Offset = PeekDWord(e, 12);
        // The comparisons are strict, so the first of equal entries stays. With 32 x 32 at 8 bits
        // followed by 32 x 32 at 32 bits, both areas are 1024 and the second wins on depth.
        if (i == 0 || entry.Area > best.Area || (entry.Area == best.Area && entry.Bits > best.Bits)) best = entry;
    }
    return best;
}

bool IsPng(std::span<const std::uint8_t> data) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length test comes first because the comparison reads eight bytes.
    return data.size() >= 8 && std::equal(kSignature, kSignature + 8, data.begin());
}

// The AND mask follows the colour pixels, one bit a pixel, rows padded to 32 bits,
// in the same row order; a set bit lets the background through. An image whose
// mask is cut off is shown without it.
void ApplyAndMask(TByteReader& reader, const TDibHeader& header, TDecodedPicture& picture, std::uint64_t maskOffset) {
    const std::uint64_t stride = DibRowStride(header.Width, 1);
    // Subtracting from the size, once the offset is known to fit, avoids a sum that could wrap.
    if (maskOffset > reader.Size() || stride * std::uint64_t(header.Height) > reader.Size() - maskOffset) return;
    reader.Seek(maskOffset);
    const std::uint8_t* mask = reader.Bytes(stride * std::uint64_t(header.Height)).data();
    for (int y = 0; y < picture.Height; ++y) {
        const std::uint8_t* row = mask + stride * std::uint64_t(y);
        // Rows are stored bottom up unless the header says otherwise: in a picture 32 high, stored
        // row 0 is picture row 31.
        const int target = header.TopDown ? y : picture.Height - 1 - y;
        for (int x = 0; x < picture.Width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8))) picture.Pixel(x, target) = 0;
    }
    picture.HasAlpha = true;
}

TDecodedPicture DecodeIconImage(std::span<const std::uint8_t> image) {
    if (IsPng(image)) return DecodePng(image);
    TByteReader reader(image, "icon image");
    TDibHeader header = ReadDibHeader(reader);
    // The stored height counts the colour pixels and the mask together.
    header.Height /= 2;
    // In icons the fourth byte of a 32-bit pixel is its alpha.
    if (header.BitCount == 32 && header.Compression == kDibRgb) header.Masks[3] = 0xFF000000u;
    const std::uint64_t pixelOffset = reader.Position();
    TDecodedPicture picture = DecodeDibPixels(reader, header, pixelOffset);
    const bool packed = header.Compression == kDibRle8 || header.Compression == kDibRle4;
    // Run-length packed pixels have no fixed row size, so the mask's offset could not be computed
    // from the stride. A picture that already has alpha needs no mask.
    if (!picture.HasAlpha && !packed) {
        // For 32 x 32 pixels at 24 bits this is 96 bytes a row and 3072 in all.
        const std::uint64_t colourBytes = DibRowStride(header.Width, header.BitCount) * std::uint64_t(header.Height);
        ApplyAndMask(reader, header, picture, pixelOffset + colourBytes);
    }
    return picture;
}

}  // namespace

TDecodedPicture DecodeIcon(std::span<const std::uint8_t> data) {
    TByteReader reader(data, "icon");
    const TIconEntry entry = ChooseEntry(reader);
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (entry.Offset > data.size() || entry.Size > data.size() - entry.Offset)
        reader.Fail("image data lies outside the file");
    return DecodeIconImage(data.subspan(entry.Offset, entry.Size));
}

namespace {

// Puts the first character in the lowest byte, to compare with a tag read as a number.
std::uint32_t FourCC(const char* tag) {
    return std::uint32_t(std::uint8_t(tag[0])) | (std::uint32_t(std::uint8_t(tag[1])) << 8) |
           (std::uint32_t(std::uint8_t(tag[2])) << 16) | (std::uint32_t(std::uint8_t(tag[3])) << 24);
}

// Walks the chunks between the reader's position and `end`, descending into LIST
// chunks, and returns the body of the first "icon" chunk.
bool FindFirstIcon(TByteReader& reader, std::uint64_t end, int depth, std::span<const std::uint8_t>& icon) {
    while (reader.Position() + 8 <= end) {
        const std::uint32_t id = reader.DWord();
        const std::uint32_t size = reader.DWord();
        if (size > end - reader.Position()) reader.Fail("a chunk runs past the end of the file");
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte.
        const std::uint64_t next = reader.Position() + std::uint64_t(size) + (size & 1);
        if (id == FourCC("icon")) {
            icon = reader.Bytes(size);
            return true;
        }
        // The size must cover the list type, or the subtraction below would wrap. The depth limit
        // bounds the recursion; a list nested deeper is stepped over like an unknown chunk.
        if (id == FourCC("LIST") && size >= 4 && depth < 4) {
            reader.Skip(4);  // list type, "fram" for the frames
            if (FindFirstIcon(reader, reader.Position() + size - 4, depth + 1, icon)) return true;
        }
        // The filler byte of a last odd chunk may be absent, which puts `next` one past the end.
        if (next > end) break;
        reader.Seek(next);
    }
    return false;
}

}  // namespace

TDecodedPicture DecodeAnimatedCursor(std::span<const std::uint8_t> data) {
    TByteReader reader(data, "animated cursor");
    if (reader.DWord() != FourCC("RIFF")) reader.Fail("not a RIFF file");
    const std::uint64_t size = reader.DWord();
    if (reader.DWord() != FourCC("ACON")) reader.Fail("not an animated cursor");
    // The RIFF size does not count the tag and size fields, hence the 8; a file shorter than it
    // claims is searched as far as it goes.
    const std::uint64_t end = std::min<std::uint64_t>(data.size(), 8 + size);
    std::span<const std::uint8_t> icon;
    if (!FindFirstIcon(reader, end, 0, icon)) reader.Fail("the file holds no frame");
    return DecodeIcon(icon);
}
