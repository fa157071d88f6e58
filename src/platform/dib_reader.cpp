/*
 * Parses the header of a DIB, its channel masks and its colour table into a TDibHeader.
 * ReadDibHeader reads the size field and picks the parser by it: 12 means the short form with
 * 16-bit sides, the other known sizes the longer form. The parsers read in stored order, since
 * each part begins where the one before it ends. The picture size is checked last, for both forms
 * alike.
 */
#include "platform/dib_reader.h"

#include <bit>
#include <string>

namespace {

constexpr std::uint32_t kHeaderSizes[] = {12, 40, 52, 56, 64, 108, 124};

bool KnownHeaderSize(std::uint32_t size) {
    for (std::uint32_t s : kHeaderSizes)
        if (s == size) return true;
    return false;
}

void ReadPalette(TByteReader& reader, TDibHeader& header, std::uint32_t stored, int entrySize) {
    // Entries past 256 can never be indexed; they are stepped over, not kept.
    for (std::uint32_t i = 0; i < stored; ++i) {
        const auto e = reader.Bytes(std::uint64_t(entrySize));
        // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
        if (i < 256) header.Palette.push_back(MakeRgb(e[2], e[1], e[0]));
    }
}

void ReadCoreHeader(TByteReader& reader, TDibHeader& header) {
    header.Width = reader.Word();
    header.Height = reader.Word();
    if (reader.Word() != 1) reader.Fail("plane count is not 1");
    header.BitCount = reader.Word();
    // This form has no count of used colours, so the table is taken as full: 16 entries at 4 bits,
    // 256 at 8.
    if (header.BitCount <= 8) ReadPalette(reader, header, 1u << header.BitCount, 3);
}

void SetDefaultMasks(TDibHeader& header) {
    if (header.BitCount == 16)
        header.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    else
        header.Masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

void CheckDepth(const TDibHeader& header, TByteReader& reader) {
    const int bits = header.BitCount;
    bool fits = false;
    switch (header.Compression) {
    case kDibRgb: fits = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; break;
    case kDibRle8: fits = bits == 8; break;
    case kDibRle4: fits = bits == 4; break;
    case kDibBitfields:
    case kDibAlphaBitfields: fits = bits == 16 || bits == 32; break;
    default: reader.Fail("compression " + std::to_string(header.Compression) + " is not supported");
    }
    if (!fits) reader.Fail(std::to_string(bits) + " bits per pixel do not fit compression " +
                           std::to_string(header.Compression));
}

void ReadInfoHeader(TByteReader& reader, TDibHeader& header, std::uint32_t size, std::size_t start) {
    header.Width = reader.Int32();
    const std::int64_t height = reader.Int32();
    header.TopDown = height < 0;
    // Height is held in 64 bits, so even the lowest 32-bit value can be negated.
    header.Height = height < 0 ? -height : height;
    if (reader.Word() != 1) reader.Fail("plane count is not 1");
    header.BitCount = reader.Word();
    header.Compression = reader.DWord();
    reader.Skip(12);  // image size and resolution
    const std::uint32_t used = reader.DWord();
    reader.Skip(4);
    CheckDepth(header, reader);
    SetDefaultMasks(header);
    const bool bitfields = header.Compression == kDibBitfields || header.Compression == kDibAlphaBitfields;
    // From 52 bytes on the masks are part of the header, except in the 64-byte one, and they count
    // only for bit-field compression. A braced list is evaluated left to right, so the reads
    // follow the stored order.
    if (size >= 52 && size != 64 && bitfields) {
        header.Masks = {reader.DWord(), reader.DWord(), reader.DWord(), size >= 56 ? reader.DWord() : 0};
    }
    // Steps over header fields not read here, so that the masks or colour table are read from the
    // right place.
    reader.Seek(start + size);
    if (size == 40 && bitfields) {
        header.Masks = {reader.DWord(), reader.DWord(), reader.DWord(), 0};
        if (header.Compression == kDibAlphaBitfields) header.Masks[3] = reader.DWord();
    }
    // A count of 0 means a full table up to 8 bits and none above. A table given with deeper
    // pixels is still read, which leaves the reader just after it.
    const std::uint32_t stored = used != 0 ? used : header.BitCount <= 8 ? 1u << header.BitCount : 0;
    ReadPalette(reader, header, stored, 4);
}

}  // namespace

bool LooksLikeDibHeader(std::span<const std::uint8_t> data) {
    if (data.size() < 16) return false;
    const std::uint32_t size = PeekDWord(data, 0);
    if (!KnownHeaderSize(size)) return false;
    // The plane count follows the size field and two sides: 4 + 2 + 2 = 8 in the short form, 4 + 4
    // + 4 = 12 in the others.
    return PeekWord(data, size == 12 ? 8 : 12) == 1;
}

TDibHeader ReadDibHeader(TByteReader& reader) {
    const std::size_t start = reader.Position();
    const std::uint32_t size = reader.DWord();
    if (!KnownHeaderSize(size)) reader.Fail("header size " + std::to_string(size) + " is not supported");
    TDibHeader header;
    if (size == 12) {
        ReadCoreHeader(reader, header);
        if (header.BitCount != 1 && header.BitCount != 4 && header.BitCount != 8 && header.BitCount != 24)
            reader.Fail(std::to_string(header.BitCount) + " bits per pixel are not supported");
        SetDefaultMasks(header);
    } else {
        ReadInfoHeader(reader, header, size, start);
    }
    CheckPictureSize(header.Width, header.Height, reader.Name());
    return header;
}

std::uint64_t DibRowStride(std::int64_t width, int bitCount) {
    // A width of 3 at 24 bits is 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes.
    return (std::uint64_t(width) * std::uint64_t(bitCount) + 31) / 32 * 4;
}
