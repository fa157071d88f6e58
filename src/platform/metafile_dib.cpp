/*
 * Decodes bitmaps held in metafile records and converts a record's source coordinates into a
 * rectangle of the decoded picture. Both forms of DecodeRecordDib end in Decode, which reads the
 * header first and then the pixels.
 */
#include "platform/metafile_dib.h"

#include <vector>

#include "foundation/errors.h"
#include "platform/byte_reader.h"
#include "platform/dib_reader.h"

namespace {

// The pixels at `pixelOffset`, or right after the colour table when none is given.
std::optional<TRecordBitmap> Decode(std::span<const std::uint8_t> data, std::optional<std::uint64_t> pixelOffset) {
    // A malformed bitmap costs the caller only that bitmap; exceptions of other types pass
    // through.
    try {
        TByteReader reader(data, "Metafile bitmap");
        const TDibHeader header = ReadDibHeader(reader);
        return TRecordBitmap{DecodeDibPixels(reader, header, pixelOffset.value_or(reader.Position())),
                             header.TopDown};
    } catch (const EGeneralError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<TRecordBitmap> DecodeRecordDib(std::span<const std::uint8_t> dib) { return Decode(dib, std::nullopt); }

std::optional<TRecordBitmap> DecodeRecordDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits) {
    // Joined because the reader works on one span; the pixels then begin at info.size().
    std::vector<std::uint8_t> joined(info.begin(), info.end());
    joined.insert(joined.end(), bits.begin(), bits.end());
    return Decode(joined, info.size());
}

TRect SourceRect(const TRecordBitmap& bitmap, std::int64_t x, std::int64_t y, std::int64_t width,
                 std::int64_t height, bool fromBottom) {
    const std::int64_t w = bitmap.Picture.Width, h = bitmap.Picture.Height;
    // In a bitmap 100 rows high, y 10 with height 20 becomes row 70 from the top.
    if (fromBottom && !bitmap.TopDown) y = h - y - height;
    // Checked after the flip and before the values are narrowed to int.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w || y + height > h) return {};
    return TRect::FromSize(int(x), int(y), int(width), int(height));
}
