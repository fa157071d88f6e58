/*
 * Recognises a picture's format from its leading bytes and passes the data to the matching
 * decoder. SniffPictureFormat makes the decision for decoding, for reading the size and for
 * decoding at a smaller size, so the three agree on what the data is. PNG, JPEG and BMP have their
 * own ways to read a size or shrink while decoding; the remaining formats go through
 * DecodePicture, which is also where metafiles and unknown data end in an error.
 */
#include "platform/picture_format.h"

#include <algorithm>
#include <string_view>

#include "platform/bmp_decoder.h"
#include "platform/byte_reader.h"
#include "platform/dib_reader.h"
#include "platform/gif_decoder.h"
#include "platform/icon_decoder.h"
#include "platform/jpeg_decoder.h"
#include "platform/png_codec.h"

namespace {

// Data too short to hold the prefix at `at` simply does not match. The bytes are compared as
// unsigned, because signature bytes such as 0x89 may be negative as char.
bool StartsWith(std::span<const std::uint8_t> data, std::string_view prefix, std::size_t at = 0) {
    return data.size() >= at + prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), data.begin() + std::ptrdiff_t(at),
                      [](char a, std::uint8_t b) { return std::uint8_t(a) == b; });
}

// A Windows metafile begins either with the placeable-file key or with its own
// header: type 1 (memory) or 2 (disk), a header of 9 words, version 1 or 3.
bool IsWinMetafile(std::span<const std::uint8_t> data) {
    if (StartsWith(data, "\xD7\xCD\xC6\x9A")) return true;
    // Nine words are 18 bytes, the whole header; shorter data cannot be one.
    if (data.size() < 18) return false;
    const std::uint16_t type = PeekWord(data, 0), words = PeekWord(data, 2), version = PeekWord(data, 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// An enhanced metafile opens with its header record (type 1) carrying " EMF" at offset 40.
bool IsEnhMetafile(std::span<const std::uint8_t> data) {
    // The signature's four bytes at offset 40 need at least 44 bytes of data.
    return data.size() >= 44 && PeekDWord(data, 0) == 1 && StartsWith(data, " EMF", 40);
}

// Icons and cursors share this layout: a zero word, the type (1 for icons, 2 for cursors) and the
// number of images. A directory with no images is not recognised.
bool IsIconDirectory(std::span<const std::uint8_t> data, std::uint16_t type) {
    return data.size() >= 6 && PeekWord(data, 0) == 0 && PeekWord(data, 2) == type && PeekWord(data, 4) > 0;
}

}  // namespace

// The first match wins, so the order matters: fixed signatures are tried first, then headers known
// by their field values. A bare DIB has no signature at all and comes last, when everything else
// has been ruled out.
TPictureFormat SniffPictureFormat(std::span<const std::uint8_t> data) {
    if (StartsWith(data, "\x89PNG\r\n\x1A\n")) return TPictureFormat::Png;
    if (StartsWith(data, "\xFF\xD8\xFF")) return TPictureFormat::Jpeg;
    if (StartsWith(data, "GIF87a") || StartsWith(data, "GIF89a")) return TPictureFormat::Gif;
    if (StartsWith(data, "BM")) return TPictureFormat::Bmp;
    // RIFF is a container for many kinds of data; bytes 4 to 7 hold a size, and the kind follows
    // at offset 8. Other RIFF files fall through to the later tests.
    if (StartsWith(data, "RIFF") && StartsWith(data, "ACON", 8)) return TPictureFormat::AnimatedCursor;
    if (IsIconDirectory(data, 1)) return TPictureFormat::Icon;
    if (IsIconDirectory(data, 2)) return TPictureFormat::Cursor;
    if (IsEnhMetafile(data)) return TPictureFormat::EnhMetafile;
    if (IsWinMetafile(data)) return TPictureFormat::WinMetafile;
    if (LooksLikeDibHeader(data)) return TPictureFormat::Dib;
    return TPictureFormat::Unknown;
}

bool IsMetafileFormat(TPictureFormat format) {
    return format == TPictureFormat::WinMetafile || format == TPictureFormat::EnhMetafile;
}

TDecodedPicture DecodePicture(std::span<const std::uint8_t> data) {
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::Png: return DecodePng(data);
    case TPictureFormat::Jpeg: return DecodeJpeg(data);
    case TPictureFormat::Gif: return DecodeGif(data);
    case TPictureFormat::Bmp: return DecodeBmp(data);
    case TPictureFormat::Dib: return DecodeDib(data);
    case TPictureFormat::Icon:
    case TPictureFormat::Cursor: return DecodeIcon(data);
    case TPictureFormat::AnimatedCursor: return DecodeAnimatedCursor(data);
    // Metafiles get a message of their own, so that a recognised file is not reported as unknown.
    case TPictureFormat::WinMetafile:
    case TPictureFormat::EnhMetafile: RaisePictureError("Picture", "metafiles are not decoded as raster pictures");
    case TPictureFormat::Unknown: break;
    }
    RaisePictureError("Picture", "the data is in no known picture format");
}

TPixelSize ReadPictureSize(std::span<const std::uint8_t> data) {
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::Png: return ReadPngSize(data);
    case TPictureFormat::Jpeg: {
        const TJpegInfo info = ReadJpegInfo(data);
        return {info.Width, info.Height};
    }
    case TPictureFormat::Bmp: return ReadBmpSize(data);
    // Metafiles and unknown data come here too and fail inside DecodePicture. For GIF, icons,
    // cursors and bare DIBs the price of the size is a full decode.
    default: {
        const TDecodedPicture picture = DecodePicture(data);
        return {picture.Width, picture.Height};
    }
    }
}

TDecodedPicture DecodePictureAtSize(std::span<const std::uint8_t> data, TPixelSize wanted) {
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::Png: return DecodePngAtSize(data, wanted);
    case TPictureFormat::Jpeg: return DecodeJpegAtSize(data, wanted);
    case TPictureFormat::Bmp: return DecodeBmpAtSize(data, wanted);
    default: {
        TDecodedPicture picture = DecodePicture(data);
        // Each side is limited on its own: a 64 x 64 icon wanted at 32 x 100 becomes 32 x 64. A
        // wanted side of zero or less keeps the picture's own size.
        const TPixelSize target = ShrunkSize({picture.Width, picture.Height}, wanted);
        // With nothing to shrink, the decoded picture is returned without a pass through the
        // resampler.
        if (target == TPixelSize{picture.Width, picture.Height}) return picture;
        return ShrinkPicture(picture, target);
    }
    }
}
