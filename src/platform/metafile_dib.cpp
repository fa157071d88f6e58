#include "platform/metafile_dib.h"

#include <vector>

#include "foundation/errors.h"
#include "platform/byte_reader.h"
#include "platform/dib_reader.h"

std::optional<TRecordBitmap> DecodeRecordDib(std::span<const std::uint8_t> dib) {
    try {
        TByteReader reader(dib, "Metafile bitmap");
        const TDibHeader header = ReadDibHeader(reader);
        return TRecordBitmap{DecodeDibPixels(reader, header, reader.Position()), header.TopDown};
    } catch (const EGeneralError&) {
        return std::nullopt;
    }
}

std::optional<TRecordBitmap> DecodeRecordDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits) {
    std::vector<std::uint8_t> joined(info.begin(), info.end());
    joined.insert(joined.end(), bits.begin(), bits.end());
    try {
        TByteReader reader(joined, "Metafile bitmap");
        const TDibHeader header = ReadDibHeader(reader);
        return TRecordBitmap{DecodeDibPixels(reader, header, info.size()), header.TopDown};
    } catch (const EGeneralError&) {
        return std::nullopt;
    }
}

TRect SourceFromBottom(const TRecordBitmap& bitmap, int x, int y, int width, int height) {
    if (bitmap.TopDown) return TRect::FromSize(x, y, width, height);
    return TRect::FromSize(x, bitmap.Picture.Height - y - height, width, height);
}
