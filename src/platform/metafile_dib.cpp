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

TRect SourceRect(const TRecordBitmap& bitmap, std::int64_t x, std::int64_t y, std::int64_t width,
                 std::int64_t height, bool fromBottom) {
    const std::int64_t w = bitmap.Picture.Width, h = bitmap.Picture.Height;
    if (fromBottom && !bitmap.TopDown) y = h - y - height;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w || y + height > h) return {};
    return TRect::FromSize(int(x), int(y), int(width), int(height));
}
