#include "platform/jpeg_decoder.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/jpeg_error.h"

// The decoder writes blue, green, red, alpha bytes, which are 0xAARRGGBB words only in this order.
static_assert(std::endian::native == std::endian::little);

namespace {

const char* const kJpegName = "JPEG picture";

// Warnings are not printed; a premature end of the data is taken as an error.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnJpegError(info);
}

// Progressive files may hold any number of scans, each a pass over the whole
// picture; a few hundred is far more than any encoder writes.
constexpr int kMaxJpegScans = 500;

void OnJpegProgress(j_common_ptr info) {
    const auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number <= kMaxJpegScans) return;
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    std::snprintf(error->Message, sizeof error->Message, "more than %d scans", kMaxJpegScans);
    std::longjmp(error->Jump, 1);
}

// The decompressor with its error handling; libjpeg leaves by longjmp on any
// error, so everything that needs destroying lives in here, outside the
// functions that call setjmp.
struct TJpegDecompress {
    TJpegError Error;
    jpeg_progress_mgr Progress{};
    jpeg_decompress_struct Info;
    std::vector<std::uint8_t> Row;
    std::vector<std::uint32_t> Pixels;
    std::string SizeError;

    TJpegDecompress() {
        std::memset(&Error, 0, sizeof Error);
        Info.err = jpeg_std_error(&Error.Manager);
        Error.Manager.error_exit = OnJpegError;
        Error.Manager.emit_message = OnJpegMessage;
        jpeg_create_decompress(&Info);
        Progress.progress_monitor = OnJpegProgress;
        Info.progress = &Progress;
    }
    ~TJpegDecompress() { jpeg_destroy_decompress(&Info); }
    TJpegDecompress(const TJpegDecompress&) = delete;
    TJpegDecompress& operator=(const TJpegDecompress&) = delete;

    [[noreturn]] void Fail() const {
        if (!SizeError.empty()) RaisePictureError(kJpegName, "picture size " + SizeError + " is not supported");
        RaisePictureError(kJpegName, Error.Message[0] ? Error.Message : "decoding failed");
    }
};

bool SizeFits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool ReadHeader(TJpegDecompress& d, std::span<const std::uint8_t> data) {
    jpeg_decompress_struct& info = d.Info;
    if (setjmp(d.Error.Jump)) return false;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (!SizeFits(info.image_width, info.image_height)) {
        d.SizeError = std::to_string(info.image_width) + " x " + std::to_string(info.image_height);
        return false;
    }
    return true;
}

bool IsCmyk(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Adobe writes CMYK inverted; then each channel times K is the colour.
void StoreCmykRow(std::uint32_t* out, int width, const std::uint8_t* row, bool inverted) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + std::size_t(x) * 4;
        auto ink = [&](int c) { return std::uint32_t(inverted ? c * p[3] / 255 : (255 - c) * (255 - p[3]) / 255); };
        out[x] = MakeRgb(ink(p[0]), ink(p[1]), ink(p[2]));
    }
}

// Decodes at 1 / `denominator` of the full size, handing each row of pixels
// to `emit` (a row of Pixels, or the whole picture when `whole`).
template <typename Emit>
bool DecodeScaled(TJpegDecompress& d, unsigned denominator, bool whole, Emit emit) {
    jpeg_decompress_struct& info = d.Info;
    if (setjmp(d.Error.Jump)) return false;
    const bool cmyk = IsCmyk(info);
    // Grey and colour come out as 0xAARRGGBB words straight away.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = denominator;
    jpeg_calc_output_dimensions(&info);
    const std::size_t width = info.output_width, height = info.output_height;
    d.Pixels.resize(whole ? width * height : width);
    if (cmyk) d.Row.resize(width * 4);
    jpeg_start_decompress(&info);
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        std::uint32_t* out = &d.Pixels[whole ? y * width : 0];
        JSAMPROW rows[1] = {cmyk ? d.Row.data() : reinterpret_cast<JSAMPROW>(out)};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        if (cmyk) StoreCmykRow(out, int(width), d.Row.data(), inverted);
        if (!whole) emit(out, width);
    }
    jpeg_finish_decompress(&info);
    return true;
}

int SourceBits(const jpeg_decompress_struct& info) { return info.jpeg_color_space == JCS_GRAYSCALE ? 8 : 24; }

// The smallest of the decoder's scalings that still gives at least `wanted`.
unsigned ScaleDenominator(const jpeg_decompress_struct& info, TPixelSize wanted) {
    for (unsigned denominator : {8u, 4u, 2u}) {
        const unsigned width = (info.image_width + denominator - 1) / denominator;
        const unsigned height = (info.image_height + denominator - 1) / denominator;
        if (width >= unsigned(wanted.Width) && height >= unsigned(wanted.Height)) return denominator;
    }
    return 1;
}

void StartDecompress(TJpegDecompress& d, std::span<const std::uint8_t> data) {
    if (data.empty()) RaisePictureError(kJpegName, "no data");
    if (!ReadHeader(d, data)) d.Fail();
}

}  // namespace

TJpegInfo ReadJpegInfo(std::span<const std::uint8_t> data) {
    TJpegDecompress d;
    StartDecompress(d, data);
    const jpeg_decompress_struct& info = d.Info;
    TJpegInfo result;
    result.Width = int(info.image_width);
    result.Height = int(info.image_height);
    result.Components = info.num_components;
    result.Progressive = info.progressive_mode != 0;
    result.PlainForPdf = info.data_precision == 8 && !info.arith_code &&
                         (info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
                          info.jpeg_color_space == JCS_RGB);
    return result;
}

TDecodedPicture DecodeJpeg(std::span<const std::uint8_t> data) { return DecodeJpegAtSize(data, {}); }

TDecodedPicture DecodeJpegAtSize(std::span<const std::uint8_t> data, TPixelSize wanted) {
    TJpegDecompress d;
    StartDecompress(d, data);
    const TPixelSize full{int(d.Info.image_width), int(d.Info.image_height)};
    const TPixelSize target = ShrunkSize(full, wanted);
    const unsigned denominator = ScaleDenominator(d.Info, target);
    const int bits = SourceBits(d.Info);
    if (denominator == 1 && target == full) {
        if (!DecodeScaled(d, 1, true, [](const std::uint32_t*, std::size_t) {})) d.Fail();
        TDecodedPicture picture;
        picture.Width = full.Width;
        picture.Height = full.Height;
        picture.SourceBitsPerPixel = bits;
        picture.Pixels = std::move(d.Pixels);
        return picture;
    }
    // The scaled output size is only known once the decoder has computed it.
    std::optional<TRowResampler> resampler;
    auto emit = [&](const std::uint32_t* row, std::size_t width) {
        if (!resampler) resampler.emplace(TPixelSize{int(width), int(d.Info.output_height)}, target, bits);
        resampler->AddRow({row, width});
    };
    if (!DecodeScaled(d, denominator, false, emit)) d.Fail();
    if (!resampler) RaisePictureError(kJpegName, "decoding failed");
    return resampler->Finish();
}
