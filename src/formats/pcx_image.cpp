/*
 * Decodes a PCX picture held in memory into a bitmap. LoadFromStream reads the header, chooses one
 * of four pixel layouts from depth and planes, checks the claimed size against the bytes left,
 * builds a colour table and expands the run-length data row by row. A decoded row holds its planes
 * one after another, BytesPerLine bytes each, and StoreRow combines them into pixels. TPcxRuns
 * reads on from where ReadHeader left the shared reader, so the header must be read first.
 */
#include "formats/pcx_image.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/byte_reader.h"

namespace {

const char* const kPcxName = "PCX image";

// Palette components are kept as 6-bit values, as the header's 2-bit and
// 8-bit colours both reduce to them.
using TPalette = std::array<std::array<std::uint8_t, 3>, 256>;

constexpr std::uint8_t kBuiltInPalette[16][3] = {
    {0, 0, 0},    {0, 0, 32},   {0, 32, 0},   {0, 32, 32},  {32, 0, 0},   {32, 0, 32},  {32, 32, 0},  {42, 42, 42},
    {21, 21, 21}, {0, 0, 63},   {0, 63, 0},   {0, 63, 63},  {63, 0, 0},   {63, 0, 63},  {63, 63, 0},  {63, 63, 63},
};

enum class TPcxMode { Mono, Planar16, Indexed, Rgb };

struct TPcxHeader {
    int Version = 0;
    int BitsPerPixel = 0;
    std::int64_t Width = 0, Height = 0;
    int Planes = 0;
    int BytesPerLine = 0;
    TPalette Palette{};
};

TPcxHeader ReadHeader(TByteReader& reader) {
    TPcxHeader h;
    if (reader.Byte() != 10) reader.Fail("not a PCX file");
    h.Version = reader.Byte();
    reader.Skip(1);  // encoding: the data is always taken as run-length encoded
    h.BitsPerPixel = reader.Byte();
    constexpr int kAccepted[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(kAccepted), std::end(kAccepted), h.BitsPerPixel) == std::end(kAccepted))
        reader.Fail(std::to_string(h.BitsPerPixel) + " bits per pixel are not a PCX depth");
    const std::int64_t xmin = reader.Word(), ymin = reader.Word(), xmax = reader.Word(), ymax = reader.Word();
    // The corners are inclusive: xmin 0 and xmax 639 make a width of 640.
    h.Width = xmax - xmin + 1;
    h.Height = ymax - ymin + 1;
    reader.Skip(4);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) {
            int value = reader.Byte();
            // Version 2 may give components as 0 to 3; these are spread over the 8-bit range
            // first, so 2 becomes 170 and is kept as 42.
            if (h.Version == 2 && value < 4) value *= 85;
            h.Palette[std::size_t(i)][std::size_t(c)] = std::uint8_t(value / 4);
        }
    reader.Skip(1);
    h.Planes = reader.Byte();
    h.BytesPerLine = reader.Word();
    // Pixel data begins at byte 128, whatever part of the header was read.
    reader.Seek(128);
    // Version 3 files bring no palette of their own, so the built-in colours replace what was read
    // from the header.
    if (h.Version == 3)
        for (int i = 0; i < 16; ++i)
            for (int c = 0; c < 3; ++c) h.Palette[std::size_t(i)][std::size_t(c)] = kBuiltInPalette[i][c];
    return h;
}

// Narrower than the depth check in ReadHeader: depths 4, 16, 24 and 32 pass there but match no
// layout here and end in the failure below.
TPcxMode ChooseMode(const TPcxHeader& h, TByteReader& reader) {
    if (h.BytesPerLine == 0) reader.Fail("the row length is 0");
    if (h.BitsPerPixel == 1 && h.Planes == 1) return TPcxMode::Mono;
    if (h.BitsPerPixel == 1 && h.Planes >= 2 && h.Planes <= 4) return TPcxMode::Planar16;
    if (h.BitsPerPixel == 8 && h.Planes == 1) return TPcxMode::Indexed;
    if (h.BitsPerPixel == 8 && h.Planes == 3) return TPcxMode::Rgb;
    reader.Fail(std::to_string(h.BitsPerPixel) + " bits per pixel in " + std::to_string(h.Planes) +
                " planes cannot be decoded");
}

// 256-colour files carry their full palette in the last 769 bytes: a 12, then
// 256 colours of three 8-bit components.
bool ReadEndPalette(std::span<const std::uint8_t> data, std::array<std::uint32_t, 256>& colours) {
    // The minimum size keeps the palette from overlapping the 128-byte header, and the marker byte
    // tells a palette from ordinary pixel data.
    if (data.size() < 128 + 769 || data[data.size() - 769] != 12) return false;
    const std::uint8_t* p = &data[data.size() - 768];
    for (std::size_t i = 0; i < 256; ++i, p += 3) colours[i] = MakeRgb(p[0], p[1], p[2]);
    return true;
}

std::array<std::uint32_t, 256> ColourTable(const TPcxHeader& h, TPcxMode mode, std::span<const std::uint8_t> data) {
    std::array<std::uint32_t, 256> colours{};
    colours.fill(MakeRgb(0, 0, 0));
    if (mode == TPcxMode::Mono) {
        colours[1] = MakeRgb(255, 255, 255);
    } else if (mode == TPcxMode::Planar16) {
        for (std::size_t i = 0; i < 16; ++i) {
            const auto& c = h.Palette[i];
            // Widens 6 bits to 8 so that the brightest value is full: 63 becomes 255, and 0
            // becomes 3.
            colours[i] = MakeRgb(4u * c[0] + 3, 4u * c[1] + 3, 4u * c[2] + 3);
        }
    } else if (mode == TPcxMode::Indexed && !ReadEndPalette(data, colours)) {
        // Reached when there is no end palette: the header's sixteen colours serve, and entries
        // from 16 up stay black because Palette starts zeroed.
        for (std::size_t i = 0; i < 256; ++i) {
            const auto& c = h.Palette[i];
            colours[i] = MakeRgb(4u * c[0], 4u * c[1], 4u * c[2]);
        }
    }
    return colours;
}

// The run-length stream continues across rows: a run that a writer let cross the
// end of a row goes on at the start of the next one.
class TPcxRuns {
public:
    explicit TPcxRuns(TByteReader& reader) : Reader(reader) {}
    std::uint8_t Next() {
        while (Pending == 0) {
            const std::uint8_t b = Reader.Byte();
            // Bytes below 0xC0 stand for themselves; others hold a count in their low six bits, so
            // 0xC5 0x20 yields 0x20 five times. A count of 0 uses up its value byte and yields
            // nothing, hence the loop.
            if (b < 0xC0) return b;
            Pending = b & 0x3F;
            Value = Reader.Byte();
        }
        --Pending;
        return Value;
    }

private:
    TByteReader& Reader;
    int Pending = 0;
    std::uint8_t Value = 0;
};

// The highest bit is the leftmost pixel: x = 10 is bit 5 of byte 1.
bool BitAt(const std::uint8_t* bytes, std::int64_t x) { return (bytes[x / 8] >> (7 - x % 8)) & 1; }

void StoreRow(const TPcxHeader& h, TPcxMode mode, const std::vector<std::uint8_t>& row,
              const std::array<std::uint32_t, 256>& colours, std::uint32_t* out) {
    const std::int64_t bpl = h.BytesPerLine;
    const std::int64_t stored = mode == TPcxMode::Mono || mode == TPcxMode::Planar16 ? bpl * 8 : bpl;
    // A row may be padded beyond the width or be shorter than it. The smaller count keeps reads
    // inside the row, and pixels past it stay as MakePicture set them.
    const std::int64_t count = std::min(h.Width, stored);
    for (std::int64_t x = 0; x < count; ++x) {
        switch (mode) {
        case TPcxMode::Mono: out[x] = colours[BitAt(row.data(), x)]; break;
        case TPcxMode::Planar16: {
            std::size_t index = 0;
            // Plane p supplies bit p of the colour index: bits 1, 0, 1 in planes 0 to 2 give index
            // 5.
            for (int p = 0; p < h.Planes; ++p) index |= std::size_t(BitAt(row.data() + p * bpl, x)) << p;
            out[x] = colours[index];
            break;
        }
        case TPcxMode::Indexed: out[x] = colours[row[std::size_t(x)]]; break;
        case TPcxMode::Rgb:
            // Red, green and blue lie one plane apart: with 100 bytes per line, pixel 7 takes
            // bytes 7, 107 and 207.
            out[x] = MakeRgb(row[std::size_t(x)], row[std::size_t(bpl + x)], row[std::size_t(2 * bpl + x)]);
            break;
        }
    }
}

int SourceDepth(TPcxMode mode) {
    switch (mode) {
    case TPcxMode::Mono: return 1;
    case TPcxMode::Rgb: return 24;
    default: return 8;
    }
}

}  // namespace

void TPCXImage::LoadFromStream(std::span<const std::uint8_t> data) {
    TByteReader reader(data, kPcxName);
    const TPcxHeader h = ReadHeader(reader);
    const TPcxMode mode = ChooseMode(h, reader);
    CheckPictureSize(h.Width, h.Height, kPcxName);
    // Two bytes give at most a run of 63: a short file cannot claim a huge picture.
    const std::uint64_t needed = std::uint64_t(h.BytesPerLine) * std::uint64_t(h.Planes) * std::uint64_t(h.Height);
    // 32 is 63 / 2 rounded up, so the test errs towards accepting: 1000 bytes left allow up to
    // 32000 decoded ones. It comes before the picture and row are allocated.
    if (needed > std::uint64_t(reader.Remaining()) * 32) reader.Fail("pixel data is truncated");
    const auto colours = ColourTable(h, mode, data);
    TDecodedPicture picture = MakePicture(h.Width, h.Height, SourceDepth(mode), kPcxName, colours[0]);
    std::vector<std::uint8_t> row(std::size_t(h.BytesPerLine) * std::size_t(h.Planes));
    TPcxRuns runs(reader);
    for (int y = 0; y < picture.Height; ++y) {
        // The whole row is decoded, padding included, or the next row would start at the wrong
        // place in the stream.
        for (std::uint8_t& b : row) b = runs.Next();
        StoreRow(h, mode, row, colours, &picture.Pixel(0, y));
    }
    // Assigned only once every row is decoded, so a failure on the way leaves the previous Bitmap
    // in place.
    Bitmap = std::move(picture);
}
