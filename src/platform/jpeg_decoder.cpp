#include "platform/jpeg_decoder.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kJpegName = "JPEG picture";

struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->Message);
    std::longjmp(error->Jump, 1);
}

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

struct TJpegDecompress {
    jpeg_decompress_struct Info;
    ~TJpegDecompress() { jpeg_destroy_decompress(&Info); }
};

void StoreRow(TDecodedPicture& picture, int y, const std::uint8_t* row, int components, bool invertedCmyk) {
    for (int x = 0; x < picture.Width; ++x) {
        const std::uint8_t* p = row + std::size_t(x) * std::size_t(components);
        if (components == 3) {
            picture.Pixel(x, y) = MakeRgb(p[0], p[1], p[2]);
        } else {
            // Adobe writes CMYK inverted; then each channel times K is the colour.
            auto ink = [&](int c) { return std::uint32_t(invertedCmyk ? c * p[3] / 255 : (255 - c) * (255 - p[3]) / 255); };
            picture.Pixel(x, y) = MakeRgb(ink(p[0]), ink(p[1]), ink(p[2]));
        }
    }
}

// Everything from setjmp on runs without C++ objects that need destroying: libjpeg
// leaves by longjmp on any error.
bool Decode(TJpegDecompress& d, TJpegError& error, std::span<const std::uint8_t> data, TDecodedPicture& picture,
            std::vector<std::uint8_t>& row, std::string& sizeError) {
    jpeg_decompress_struct& info = d.Info;
    if (setjmp(error.Jump)) return false;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    const int components = cmyk ? 4 : 3;
    const std::int64_t width = info.output_width, height = info.output_height;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > kMaxPicturePixels) {
        sizeError = std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    picture.Width = int(width);
    picture.Height = int(height);
    picture.SourceBitsPerPixel = info.jpeg_color_space == JCS_GRAYSCALE ? 8 : 24;
    picture.Pixels.resize(std::size_t(width * height));
    row.resize(std::size_t(width) * std::size_t(components));
    jpeg_start_decompress(&info);
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        const int y = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        StoreRow(picture, y, row.data(), components, inverted);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

TDecodedPicture DecodeJpeg(std::span<const std::uint8_t> data) {
    if (data.empty()) RaisePictureError(kJpegName, "no data");
    TJpegError error;
    std::memset(&error, 0, sizeof error);
    TJpegDecompress d;
    d.Info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = OnJpegError;
    error.Manager.emit_message = OnJpegMessage;
    jpeg_create_decompress(&d.Info);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;
    d.Info.progress = &progress;
    TDecodedPicture picture;
    std::vector<std::uint8_t> row;
    std::string sizeError;
    // The vectors live out here so that a longjmp out of Decode skips no destructor.
    if (!Decode(d, error, data, picture, row, sizeError)) {
        if (!sizeError.empty()) RaisePictureError(kJpegName, "picture size " + sizeError + " is not supported");
        RaisePictureError(kJpegName, error.Message[0] ? error.Message : "decoding failed");
    }
    return picture;
}
