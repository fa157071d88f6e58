#include <algorithm>

#include "platform/dib_reader.h"

namespace {

// Writes pixels in stored order (bottom row first unless top-down). Pixels past
// the right edge or the last row are dropped: a run never wraps into the next row.
class TRleTarget {
public:
    TRleTarget(const TDibHeader& header, TDecodedPicture& picture) : Header(header), Picture(picture) {}

    bool Finished() const { return Y >= Picture.Height; }
    void Put(std::uint32_t index) {
        if (X < Picture.Width && Y < Picture.Height) {
            const int row = Header.TopDown ? Y : Picture.Height - 1 - Y;
            Picture.Pixel(X, row) = index < Header.Palette.size() ? Header.Palette[index] : MakeRgb(0, 0, 0);
        }
        if (X < Picture.Width) ++X;
    }
    void NextLine() {
        X = 0;
        ++Y;
    }
    void Move(int dx, int dy) {
        X = std::min(X + dx, Picture.Width);
        Y += dy;
    }

private:
    const TDibHeader& Header;
    TDecodedPicture& Picture;
    int X = 0;
    int Y = 0;
};

void PutRun(TRleTarget& target, int count, std::uint8_t value, bool nibbles) {
    for (int i = 0; i < count; ++i) target.Put(nibbles ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
}

void PutAbsolute(TByteReader& reader, TRleTarget& target, int count, bool nibbles) {
    const int bytes = nibbles ? (count + 1) / 2 : count;
    const auto data = reader.Bytes(std::uint64_t(bytes));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t b = data[std::size_t(nibbles ? i / 2 : i)];
        target.Put(nibbles ? (i % 2 == 0 ? b >> 4 : b & 15) : b);
    }
    if (bytes % 2) reader.Skip(1);  // absolute runs are padded to 16 bits
}

}  // namespace

void DecodeDibRle(TByteReader& reader, const TDibHeader& header, TDecodedPicture& picture) {
    const bool nibbles = header.Compression == kDibRle4;
    TRleTarget target(header, picture);
    // A stream that simply stops (no end-of-bitmap mark) keeps what it drew.
    while (!reader.AtEnd() && !target.Finished()) {
        const std::uint8_t count = reader.Byte();
        const std::uint8_t value = reader.Byte();
        if (count > 0) {
            PutRun(target, count, value, nibbles);
        } else if (value == 0) {
            target.NextLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            const std::uint8_t dx = reader.Byte();
            target.Move(dx, reader.Byte());
        } else {
            PutAbsolute(reader, target, value, nibbles);
        }
    }
}
