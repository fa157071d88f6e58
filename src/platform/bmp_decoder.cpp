#include "platform/bmp_decoder.h"

#include "platform/dib_reader.h"

TDecodedPicture DecodeBmp(std::span<const std::uint8_t> data) {
    TByteReader reader(data, "BMP picture");
    if (reader.Word() != 0x4D42) reader.Fail("the file does not begin with \"BM\"");
    reader.Skip(8);  // file size and reserved words, which writers often get wrong
    const std::uint32_t pixelOffset = reader.DWord();
    const TDibHeader header = ReadDibHeader(reader);
    // An offset of 0, or one that points back into the headers, is a writer's
    // mistake; the pixels then follow the colour table.
    const bool usable = pixelOffset >= reader.Position() && pixelOffset < data.size();
    return DecodeDibPixels(reader, header, usable ? pixelOffset : reader.Position());
}

TDecodedPicture DecodeDib(std::span<const std::uint8_t> data) {
    TByteReader reader(data, "DIB picture");
    const TDibHeader header = ReadDibHeader(reader);
    return DecodeDibPixels(reader, header, reader.Position());
}
