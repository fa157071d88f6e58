/*
 * Converts whole pictures between PNG bytes and ARGB pixels in memory through libpng. Decoding
 * uses libpng's simplified read interface and records how many bits the file spent on a pixel.
 * Encoding goes back to that number to choose between palette rows and true-colour rows, packs all
 * rows into one buffer, and only then starts a libpng writer that takes them by pointer. The
 * simplified interface reports failure by return value and the writer by longjmp; both end in
 * RaisePictureError.
 */
#include "platform/png_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <map>
#include <memory>

namespace {

const char* const kPngName = "PNG picture";

// IHDR is always the first chunk, right after the 8-byte signature, so the depth
// of the file's pixels can be read at a fixed place once libpng accepted the header.
int PngSourceBitsPerPixel(std::span<const std::uint8_t> data) {
    // The 8-byte signature, the chunk's length and type (4 bytes each) and width and height (4
    // each) put the bit depth at byte 24 and the colour type at 25, so 26 bytes are needed.
    if (data.size() < 26) return 0;
    const int bitDepth = data[24];
    switch (data[25]) {
    case PNG_COLOR_TYPE_GRAY: return bitDepth;
    // The depth of a palette index, not of the colours it stands for, so a 16-colour file counts
    // as 4 bits and RowsFor can write it as a palette again.
    case PNG_COLOR_TYPE_PALETTE: return bitDepth;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return bitDepth * 2;
    case PNG_COLOR_TYPE_RGB: return bitDepth * 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return bitDepth * 4;
    default: return 0;
    }
}

// Releases what libpng attached to the image on every way out of DecodePng, exceptions included.
struct TImageGuard {
    png_image* Image;
    ~TImageGuard() { png_image_free(Image); }
};

}  // namespace

TDecodedPicture DecodePng(std::span<const std::uint8_t> data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    TImageGuard guard{&image};
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        RaisePictureError(kPngName, image.message);
    // Has to be read before the next line replaces the file's own format with the one wanted for
    // the output.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    TDecodedPicture picture = MakePicture(image.width, image.height, PngSourceBitsPerPixel(data), kPngName);
    std::vector<std::uint8_t> rgba(std::size_t(image.width) * image.height * 4);
    // A row stride of 0 means tightly packed rows, which the i * 4 indexing below relies on. No
    // background colour is needed because the output keeps its alpha.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) RaisePictureError(kPngName, image.message);
    for (std::size_t i = 0; i < picture.Pixels.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        picture.Pixels[i] = MakeArgb(p[3], p[0], p[1], p[2]);
    }
    picture.HasAlpha = alpha;
    return picture;
}

namespace {

// Owns the two libpng structures. It is created in EncodePng, outside the function that calls
// setjmp, so its destructor runs whether writing succeeded or jumped out.
struct TPngWriter {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    TPngWriter() {
        Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (Png) Info = png_create_info_struct(Png);
        if (!Png || !Info) RaisePictureError(kPngName, "cannot start the encoder");
    }
    ~TPngWriter() { png_destroy_write_struct(&Png, &Info); }
};

// Called by libpng for each piece of output; the io pointer is the vector that WritePng
// registered.
void AppendToVector(png_structp png, png_bytep bytes, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

// The colours of a picture, in order of first appearance, when there are at most `limit`.
bool CollectPalette(const TDecodedPicture& picture, std::size_t limit, std::vector<std::uint32_t>& colours) {
    std::map<std::uint32_t, std::size_t> seen;
    for (std::uint32_t p : picture.Pixels) {
        if (seen.emplace(p, colours.size()).second) {
            // Checked before adding, so exactly `limit` colours still succeed and the next new one
            // fails: with a limit of 2, the third distinct colour returns false.
            if (colours.size() == limit) return false;
            colours.push_back(p);
        }
    }
    return true;
}

// Packed rows together with the header values that describe them. An empty Palette marks true
// colour, and WritePng then writes no palette chunk.
struct TPngRows {
    int ColourType = PNG_COLOR_TYPE_RGB;
    int BitDepth = 8;
    std::size_t Stride = 0;
    std::vector<std::uint8_t> Bytes;
    std::vector<png_color> Palette;
};

TPngRows PaletteRows(const TDecodedPicture& picture, int depth, const std::vector<std::uint32_t>& colours) {
    TPngRows rows;
    rows.ColourType = PNG_COLOR_TYPE_PALETTE;
    rows.BitDepth = depth;
    // Rows start on whole bytes, so the bit count is rounded up: 10 pixels of 1 bit take (10 + 7)
    // / 8 = 2 bytes.
    rows.Stride = (std::size_t(picture.Width) * std::size_t(depth) + 7) / 8;
    // The zero fill is needed because pixels are OR-ed into their bytes below; it also leaves the
    // unused bits at a row's end zero.
    rows.Bytes.assign(rows.Stride * std::size_t(picture.Height), 0);
    std::map<std::uint32_t, int> index;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        index[colours[i]] = int(i);
        rows.Palette.push_back(png_color{RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i])});
    }
    const int perByte = 8 / depth;
    for (int y = 0; y < picture.Height; ++y) {
        std::uint8_t* row = &rows.Bytes[std::size_t(y) * rows.Stride];
        for (int x = 0; x < picture.Width; ++x) {
            // PNG puts the leftmost pixel in the highest bits. At depth 2, x = 5 goes to byte 1
            // with shift 8 - 2 * (1 + 1) = 4; at depth 8 the shift is 0.
            const int shift = 8 - depth * (x % perByte + 1);
            // Each pixel's colour is in the map, since `colours` was collected from this same
            // picture.
            row[x / perByte] |= std::uint8_t(index[picture.Pixel(x, y)] << shift);
        }
    }
    return rows;
}

TPngRows TrueColourRows(const TDecodedPicture& picture) {
    TPngRows rows;
    const std::size_t channels = picture.HasAlpha ? 4 : 3;
    rows.ColourType = picture.HasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    rows.Stride = std::size_t(picture.Width) * channels;
    rows.Bytes.resize(rows.Stride * std::size_t(picture.Height));
    std::uint8_t* out = rows.Bytes.data();
    for (std::uint32_t p : picture.Pixels) {
        *out++ = RedOf(p);
        *out++ = GreenOf(p);
        *out++ = BlueOf(p);
        if (channels == 4) *out++ = AlphaOf(p);
    }
    return rows;
}

// A palette is tried only for pictures without alpha, because PaletteRows stores red, green and
// blue alone. At depth 4 up to 16 colours fit; a picture edited to have more falls through to true
// colour instead of losing any.
TPngRows RowsFor(const TDecodedPicture& picture) {
    const int depth = picture.SourceBitsPerPixel;
    if (!picture.HasAlpha && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) {
        std::vector<std::uint32_t> colours;
        if (CollectPalette(picture, std::size_t(1) << depth, colours)) return PaletteRows(picture, depth, colours);
    }
    return TrueColourRows(picture);
}

// libpng reports errors by longjmp: nothing with a destructor may be created
// between setjmp and the end of this function.
bool WritePng(TPngWriter& writer, TPngRows& rows, const TDecodedPicture& picture, int level,
              std::vector<png_bytep>& rowPointers, std::vector<std::uint8_t>& out) {
    // Returns 0 when first called; a libpng error later in this function comes back here with a
    // nonzero value.
    if (setjmp(png_jmpbuf(writer.Png))) return false;
    png_set_write_fn(writer.Png, &out, AppendToVector, nullptr);
    png_set_compression_level(writer.Png, level);
    png_set_IHDR(writer.Png, writer.Info, png_uint_32(picture.Width), png_uint_32(picture.Height), rows.BitDepth,
                 rows.ColourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!rows.Palette.empty()) png_set_PLTE(writer.Png, writer.Info, rows.Palette.data(), int(rows.Palette.size()));
    // libpng keeps only the pointers, so `rows` and `rowPointers` must stay alive and unchanged
    // until png_write_png returns.
    png_set_rows(writer.Png, writer.Info, rowPointers.data());
    png_write_png(writer.Png, writer.Info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TDecodedPicture& picture, int compressionLevel) {
    CheckPictureSize(picture.Width, picture.Height, kPngName);
    // The row builders walk Pixels and the width and height independently, so a mismatch would run
    // past a buffer or leave rows unfilled.
    if (picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
        RaisePictureError(kPngName, "pixel count does not match the picture size");
    TPngRows rows = RowsFor(picture);
    std::vector<png_bytep> rowPointers(std::size_t(picture.Height));
    for (std::size_t y = 0; y < rowPointers.size(); ++y) rowPointers[y] = &rows.Bytes[y * rows.Stride];
    std::vector<std::uint8_t> out;
    TPngWriter writer;
    // Levels outside zlib's range are pulled to its ends, so 12 becomes 9.
    if (!WritePng(writer, rows, picture, std::clamp(compressionLevel, 0, 9), rowPointers, out))
        RaisePictureError(kPngName, "encoding failed");
    return out;
}
