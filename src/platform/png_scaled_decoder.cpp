// PNG pictures read row by row and shrunk on the way.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/png_codec.h"

// The rows come out as blue, green, red, alpha bytes: 0xAARRGGBB words only in this order.
static_assert(std::endian::native == std::endian::little);

namespace {

const char* const kPngName = "PNG picture";

// A read position in the file's bytes; At never passes the end of Data, so the subtraction in
// ReadFromSpan cannot wrap.
struct TPngSource {
    std::span<const std::uint8_t> Data;
    std::size_t At = 0;
};

void ReadFromSpan(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs only when enough bytes are left.
    if (count > source->Data.size() - source->At) png_error(png, "the data end too early");
    std::memcpy(out, source->Data.data() + source->At, count);
    source->At += count;
}

// Keeps the message in the reader's Error for Fail, then jumps to the latest setjmp. libpng
// requires that an error handler never returns.
void OnPngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// The reader with everything that needs destroying; libpng leaves by longjmp
// on any error, so nothing of that kind is created in the functions that call setjmp.
struct TPngReader {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    TPngSource Source;
    std::string Error;
    std::vector<std::uint32_t> Row;
    TPixelSize Size;
    int SourceBits = 0;
    bool Interlaced = false;
    bool Alpha = false;

    explicit TPngReader(std::span<const std::uint8_t> data) : Source{data} {
        Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &Error, OnPngError, OnPngWarning);
        if (Png) Info = png_create_info_struct(Png);
        if (!Png || !Info) {
            // A destructor does not run when its constructor throws, so whatever was created is
            // released here.
            png_destroy_read_struct(&Png, &Info, nullptr);
            RaisePictureError(kPngName, "cannot start the decoder");
        }
        png_set_read_fn(Png, &Source, ReadFromSpan);
    }
    ~TPngReader() { png_destroy_read_struct(&Png, &Info, nullptr); }
    // libpng holds the addresses of Error and Source, which a copy would leave pointing into the
    // other object.
    TPngReader(const TPngReader&) = delete;
    TPngReader& operator=(const TPngReader&) = delete;

    [[noreturn]] void Fail() const { RaisePictureError(kPngName, Error.empty() ? "decoding failed" : Error); }
};

bool ReadHeader(TPngReader& r) {
    if (setjmp(png_jmpbuf(r.Png))) return false;
    png_read_info(r.Png, r.Info);
    r.Size = {int(png_get_image_width(r.Png, r.Info)), int(png_get_image_height(r.Png, r.Info))};
    const int colourType = png_get_color_type(r.Png, r.Info);
    const int depth = png_get_bit_depth(r.Png, r.Info);
    const int channels = png_get_channels(r.Png, r.Info);
    // Palette files count index bits; others count all channels, so 8-bit RGB gives 24. This is
    // the file's own layout, read before ReadRows sets its conversions.
    r.SourceBits = colourType == PNG_COLOR_TYPE_PALETTE ? depth : depth * channels;
    r.Interlaced = png_get_interlace_type(r.Png, r.Info) != PNG_INTERLACE_NONE;
    // Transparency may also come from a tRNS chunk, without an alpha channel in the pixels.
    r.Alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(r.Png, r.Info, PNG_INFO_tRNS) != 0;
    return true;
}

void OpenPng(TPngReader& r) {
    if (!ReadHeader(r)) r.Fail();
    CheckPictureSize(r.Size.Width, r.Size.Height, kPngName);
}

// Every row becomes 8-bit blue, green, red, alpha; each is handed to `emit`.
template <typename Emit>
bool ReadRows(TPngReader& r, Emit emit) {
    // Set again because the jump target made in ReadHeader died when that function returned.
    if (setjmp(png_jmpbuf(r.Png))) return false;
    // Palettes, low-depth greys and tRNS become full 8-bit channels, 16-bit samples lose their low
    // byte, grey is tripled, and opaque pixels get alpha 255. Whatever the file's format, a pixel
    // then fills exactly one word of Row.
    png_set_expand(r.Png);
    png_set_strip_16(r.Png);
    png_set_gray_to_rgb(r.Png);
    png_set_add_alpha(r.Png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(r.Png);
    // Must follow the conversions above, since it makes them take effect for the rows read next.
    png_read_update_info(r.Png, r.Info);
    r.Row.resize(std::size_t(r.Size.Width));
    for (int y = 0; y < r.Size.Height; ++y) {
        png_read_row(r.Png, reinterpret_cast<png_bytep>(r.Row.data()), nullptr);
        emit(r.Row);
    }
    return true;
}

}  // namespace

TPixelSize ReadPngSize(std::span<const std::uint8_t> data) {
    TPngReader reader(data);
    OpenPng(reader);
    return reader.Size;
}

TDecodedPicture DecodePngAtSize(std::span<const std::uint8_t> data, TPixelSize wanted) {
    TPngReader reader(data);
    OpenPng(reader);
    const TPixelSize target = ShrunkSize(reader.Size, wanted);
    if (target == reader.Size) return DecodePng(data);
    // Interlaced rows arrive over several passes, so no row is complete until the last one, and
    // the resampler needs complete rows in order.
    if (reader.Interlaced) return ShrinkPicture(DecodePng(data), target);
    TRowResampler resampler(reader.Size, target, reader.SourceBits);
    if (!ReadRows(reader, [&](const std::vector<std::uint32_t>& row) { resampler.AddRow(row); })) reader.Fail();
    TDecodedPicture picture = resampler.Finish();
    // Averaging cannot add transparency to a file that had none, so both must agree.
    picture.HasAlpha = picture.HasAlpha && reader.Alpha;
    return picture;
}
