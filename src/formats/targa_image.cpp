/*
 * Decodes a Targa file into a picture of 1, 8 or 24 bits per pixel. LoadFromStream reads strictly
 * in file order through one reader: header, colour map, then pixel units, which TTargaUnits
 * unpacks one at a time. Each stored row is gathered whole, and StoreRow turns it into colours at
 * the place the descriptor's direction bits call for. The size checks come before the picture is
 * allocated.
 */
#include "formats/targa_image.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/byte_reader.h"

namespace {

const char* const kTargaName = "Targa image";

struct TTargaHeader {
    int ColourMapType = 0;
    int ImageType = 0;
    int FirstEntry = 0;
    int MapLength = 0;
    int MapEntrySize = 0;
    std::int64_t Width = 0, Height = 0;
    int Depth = 0;
    int Descriptor = 0;

    // Types 9, 10 and 11 are the run-length forms of 1, 2 and 3.
    bool RunLength() const { return ImageType >= 9; }
    bool MirroredRows() const { return Descriptor & 0x10; }
    bool TopRowFirst() const { return Descriptor & 0x20; }
    // A unit is what one stored value holds: a pixel, or eight pixels at depth 1.
    int UnitSize() const { return Depth <= 8 ? 1 : Depth / 8; }
    // Rows at depth 1 are padded to whole bytes: 10 pixels take (10 + 7) / 8 = 2 units.
    std::int64_t UnitsPerRow() const { return Depth == 1 ? (Width + 7) / 8 : Width; }
};

TTargaHeader ReadHeader(TByteReader& reader) {
    TTargaHeader h;
    const int idLength = reader.Byte();
    h.ColourMapType = reader.Byte();
    h.ImageType = reader.Byte();
    constexpr int kTypes[] = {1, 2, 3, 9, 10, 11};
    if (std::find(std::begin(kTypes), std::end(kTypes), h.ImageType) == std::end(kTypes))
        reader.Fail("image type " + std::to_string(h.ImageType) + " is not supported");
    h.FirstEntry = reader.Word();
    h.MapLength = reader.Word();
    h.MapEntrySize = reader.Byte();
    reader.Skip(4);  // origin
    h.Width = reader.Word();
    h.Height = reader.Word();
    h.Depth = reader.Byte();
    h.Descriptor = reader.Byte();
    constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kDepths), std::end(kDepths), h.Depth) == std::end(kDepths))
        reader.Fail(std::to_string(h.Depth) + " bits per pixel are not a Targa depth");
    // Depth 4 passes the list above as a real Targa depth and is refused here with a message of
    // its own.
    if (h.Depth == 4) reader.Fail("4 bits per pixel cannot be decoded");
    // The id text follows the fixed header, so its length, read first, is used only now. Without
    // the skip, the colour map would be read from the wrong place.
    reader.Skip(std::uint64_t(idLength));
    return h;
}

std::uint32_t FromWord555(std::uint32_t v, std::uint32_t scale) {
    return MakeRgb(((v >> 10) & 31) * scale, ((v >> 5) & 31) * scale, (v & 31) * scale);
}

// Colours of an 8-bit picture. Map components are kept at 6 bits and widened by 4,
// which is how the picture has always been shown; entries past 255 are read over.
std::array<std::uint32_t, 256> ReadColourMap(TByteReader& reader, const TTargaHeader& h) {
    // This runs at every depth, since a map present in the file lies before the pixels and has to
    // be read past even when they do not use it.
    std::array<std::uint32_t, 256> colours{};
    colours.fill(MakeRgb(0, 0, 0));
    if (h.ColourMapType == 0) {
        // With no map, 8-bit values are greys in the same 6-bit steps: 128 gives 128 * 63 / 255 =
        // 31, times 4 is 124, and 255 gives 252.
        if (h.Depth == 8)
            for (std::uint32_t i = 0; i < 256; ++i) colours[i] = MakeRgb(i * 63 / 255 * 4, i * 63 / 255 * 4, i * 63 / 255 * 4);
        return colours;
    }
    // Entry sizes in bits round up to bytes, so 15 bits take 2.
    const int entryBytes = (h.MapEntrySize + 7) / 8;
    for (int i = 0; i < h.MapLength; ++i) {
        const auto e = reader.Bytes(std::uint64_t(entryBytes));
        const std::size_t index = std::size_t(h.FirstEntry) + std::size_t(i);
        if (index > 255) continue;
        if (entryBytes == 2)
            colours[index] = FromWord555(PeekWord(e, 0), 2 * 4);
        else if (entryBytes >= 3)
            colours[index] = MakeRgb(e[2] / 4 * 4u, e[1] / 4 * 4u, e[0] / 4 * 4u);
    }
    return colours;
}

// Values come either raw or from run-length packets. A packet may run on past the
// end of a row: the rest of it belongs to the next row.
class TTargaUnits {
public:
    TTargaUnits(TByteReader& reader, const TTargaHeader& h) : Reader(reader), RunLength(h.RunLength()), Size(h.UnitSize()) {}

    // Writes one unit of Size bytes to out. Left, Repeat and Value carry a packet over from call
    // to call, so one object has to serve the whole picture.
    void Next(std::uint8_t* out) {
        if (!RunLength) {
            Copy(Reader.Bytes(std::uint64_t(Size)), out);
            return;
        }
        if (Left == 0) {
            const std::uint8_t packet = Reader.Byte();
            // The low seven bits hold the count less one, the top bit the kind: 0x83 repeats one
            // unit 4 times, 0x03 is followed by 4 separate units.
            Left = (packet & 0x7F) + 1;
            Repeat = packet & 0x80;
            if (Repeat) Copy(Reader.Bytes(std::uint64_t(Size)), Value.data());
        }
        --Left;
        if (Repeat)
            std::copy_n(Value.data(), Size, out);
        else
            Copy(Reader.Bytes(std::uint64_t(Size)), out);
    }

private:
    void Copy(std::span<const std::uint8_t> bytes, std::uint8_t* out) { std::copy(bytes.begin(), bytes.end(), out); }

    TByteReader& Reader;
    bool RunLength;
    int Size;
    int Left = 0;
    bool Repeat = false;
    std::array<std::uint8_t, 4> Value{};
};

void StoreRow(const TTargaHeader& h, const std::vector<std::uint8_t>& row, const std::array<std::uint32_t, 256>& colours,
              std::uint32_t* out) {
    const std::uint8_t* p = row.data();
    for (std::int64_t x = 0; x < h.Width; ++x) {
        switch (h.Depth) {
        // The highest bit is the leftmost pixel: pixel 10 is bit 5 of byte 1.
        case 1: out[x] = (p[x / 8] >> (7 - x % 8)) & 1 ? MakeRgb(255, 255, 255) : MakeRgb(0, 0, 0); break;
        case 8: out[x] = colours[p[x]]; break;
        case 16: out[x] = FromWord555(PeekWord(row, std::size_t(x) * 2), 8); break;
        default: {
            const std::uint8_t* q = p + x * (h.Depth / 8);
            out[x] = MakeRgb(q[2], q[1], q[0]);  // a 32-bit pixel's fourth byte is not used
        }
        }
    }
    if (h.MirroredRows() && h.Depth != 1) std::reverse(out, out + h.Width);
}

}  // namespace

void TTargaImage::LoadFromStream(std::span<const std::uint8_t> data) {
    TByteReader reader(data, kTargaName);
    const TTargaHeader h = ReadHeader(reader);
    const auto colours = ReadColourMap(reader, h);
    CheckPictureSize(h.Width, h.Height, kTargaName);
    // A packet of 1 + unit bytes gives at most 128 units: a short file cannot claim a huge picture.
    const std::uint64_t unitsAvailable = h.RunLength() ? reader.Remaining() / std::uint64_t(1 + h.UnitSize()) * 128
                                                       : reader.Remaining() / std::uint64_t(h.UnitSize());
    // With 3-byte units, 400 remaining bytes hold at most 400 / 4 * 128 = 12800 run-length pixels,
    // but only 133 raw ones.
    if (std::uint64_t(h.UnitsPerRow()) * std::uint64_t(h.Height) > unitsAvailable) reader.Fail("pixel data is truncated");
    TDecodedPicture picture = MakePicture(h.Width, h.Height, h.Depth == 1 ? 1 : h.Depth == 8 ? 8 : 24, kTargaName);
    const std::size_t unit = std::size_t(h.UnitSize());
    std::vector<std::uint8_t> row(std::size_t(h.UnitsPerRow()) * unit);
    TTargaUnits units(reader, h);
    for (int stored = 0; stored < picture.Height; ++stored) {
        for (std::size_t i = 0; i < row.size(); i += unit) units.Next(&row[i]);
        // Rows are stored bottom first unless the descriptor says otherwise: in a picture 3 high,
        // stored row 0 becomes y = 2.
        const int y = h.TopRowFirst() ? stored : picture.Height - 1 - stored;
        StoreRow(h, row, colours, &picture.Pixel(0, y));
    }
    Bitmap = std::move(picture);
}
