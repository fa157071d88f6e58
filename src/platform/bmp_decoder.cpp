#include "platform/bmp_decoder.h"

#include "platform/dib_reader.h"

namespace {

// Leaves the reader after the file header, at the DIB header; gives the pixels' offset.
std::uint32_t ReadFileHeader(TByteReader& reader) {
    if (reader.Word() != 0x4D42) reader.Fail("the file does not begin with \"BM\"");
    reader.Skip(8);  // file size and reserved words, which writers often get wrong
    return reader.DWord();
}

}  // namespace

TPixelSize ReadBmpSize(std::span<const std::uint8_t> data) {
    TByteReader reader(data, "BMP picture");
    ReadFileHeader(reader);
    const TDibHeader header = ReadDibHeader(reader);
    CheckPictureSize(header.Width, header.Height, "BMP picture");
    return {int(header.Width), int(header.Height)};
}

TDecodedPicture DecodeBmp(std::span<const std::uint8_t> data) { return DecodeBmpAtSize(data, {}); }

TDecodedPicture DecodeBmpAtSize(std::span<const std::uint8_t> data, TPixelSize wanted) {
    TByteReader reader(data, "BMP picture");
    const std::uint32_t pixelOffset = ReadFileHeader(reader);
    const TDibHeader header = ReadDibHeader(reader);
    // An offset of 0, or one that points back into the headers, is a writer's
    // mistake; the pixels then follow the colour table.
    const bool usable = pixelOffset >= reader.Position() && pixelOffset < data.size();
    return DecodeDibPixelsAtSize(reader, header, usable ? pixelOffset : reader.Position(), wanted);
}

TDecodedPicture DecodeDib(std::span<const std::uint8_t> data) {
    TByteReader reader(data, "DIB picture");
    const TDibHeader header = ReadDibHeader(reader);
    return DecodeDibPixels(reader, header, reader.Position());
}
