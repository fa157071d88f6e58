/*
 * Turns the stored pixels of a DIB into 0xAARRGGBB rows, top row first. Both entry points check
 * the size, then send run-length data to DecodeDibRle and read other data through TStoredRows,
 * which finds each row, and DecodeRow, which picks the unpacking by depth. DecodeDibPixels keeps
 * the whole picture and settles its alpha afterwards. DecodeDibPixelsAtSize hands the rows one at
 * a time to a resampler, so it has to settle the alpha question before the first row.
 */
#include <bit>
#include <vector>

#include "platform/dib_reader.h"

namespace {

// One colour channel of a bit-field pixel, widened or narrowed to 8 bits.
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    // The channel's largest value, which is the mask moved down to bit 0. Mask 0x7C00 gives Shift
    // 10, Max 31 and Width 5.
    std::uint32_t Max = 0;
    int Width = 0;

    explicit TChannel(std::uint32_t mask) : Mask(mask) {
        if (!mask) return;
        Shift = std::countr_zero(mask);
        Max = mask >> Shift;
        Width = std::bit_width(Max);
    }
    std::uint32_t Extract(std::uint32_t value) const {
        const std::uint32_t v = (value & Mask) >> Shift;
        // Wide channels keep their top 8 bits, which also keeps the product below from
        // overflowing. Narrow ones are stretched so that Max becomes 255: with Max 31, a value of
        // 16 gives 16 * 255 / 31 = 131. A channel without a mask gives 0.
        if (Width > 8) return v >> (Width - 8);
        return Max ? v * 255 / Max : 0;
    }
};

std::uint32_t PaletteColour(const TDibHeader& header, std::uint32_t index) {
    // Pixel data may name an entry that the colour table lacks; such pixels come out black.
    return index < header.Palette.size() ? header.Palette[index] : MakeRgb(0, 0, 0);
}

void DecodeIndexedRow(const TDibHeader& header, const std::uint8_t* row, std::uint32_t* out, int width) {
    const int bits = header.BitCount;
    const int perByte = 8 / bits;
    const std::uint32_t mask = (1u << bits) - 1;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 0 shifts by 4
        // and x = 1 by 0. This holds only for depths that divide 8.
        const int shift = 8 - bits * (x % perByte + 1);
        out[x] = PaletteColour(header, (row[x / perByte] >> shift) & mask);
    }
}

void DecodeMaskedRow(const TDibHeader& header, const std::uint8_t* row, std::uint32_t* out, int width) {
    const TChannel red(header.Masks[0]), green(header.Masks[1]), blue(header.Masks[2]), alpha(header.Masks[3]);
    const int bytes = header.BitCount / 8;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + std::size_t(x) * std::size_t(bytes);
        std::uint32_t value = p[0] | (p[1] << 8);
        if (bytes == 4) value |= (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
        // Without an alpha mask Extract would give 0, which is fully transparent, so the pixel is
        // made opaque here.
        const std::uint32_t a = header.Masks[3] ? alpha.Extract(value) : 255;
        out[x] = MakeArgb(a, red.Extract(value), green.Extract(value), blue.Extract(value));
    }
}

void DecodeRow(const TDibHeader& header, const std::uint8_t* row, std::uint32_t* out, int width) {
    if (header.BitCount <= 8) {
        DecodeIndexedRow(header, row, out, width);
    } else if (header.BitCount == 24) {
        for (int x = 0; x < width; ++x, row += 3) out[x] = MakeRgb(row[2], row[1], row[0]);
    } else {
        DecodeMaskedRow(header, row, out, width);
    }
}

// Many writers leave the alpha byte of 32-bit pixels at 0 even where they name an
// alpha mask; such a picture is meant to be opaque, not invisible.
void SettleAlpha(TDecodedPicture& picture, const TDibHeader& header) {
    if (!header.Masks[3]) return;
    bool anyVisible = false;
    for (std::uint32_t p : picture.Pixels) anyVisible = anyVisible || AlphaOf(p) != 0;
    picture.HasAlpha = anyVisible;
    if (!anyVisible)
        for (std::uint32_t& p : picture.Pixels) p |= 0xFF000000u;
}

bool IsRle(const TDibHeader& header) { return header.Compression == kDibRle8 || header.Compression == kDibRle4; }

// The stored rows of an uncompressed DIB, checked to be all there: the last
// row's padding is often left out by writers, so only its pixels must be.
// Checked before any picture is made, so that a short file cannot claim a huge one.
struct TStoredRows {
    const std::uint8_t* Base = nullptr;
    std::uint64_t Stride = 0;

    TStoredRows(TByteReader& reader, const TDibHeader& header) : Stride(DibRowStride(header.Width, header.BitCount)) {
        const std::uint64_t lastRow = (std::uint64_t(header.Width) * std::uint64_t(header.BitCount) + 7) / 8;
        // Height must be at least 1 here, or the subtraction would wrap; the callers check the
        // size first. For 3 x 2 pixels at 24 bits the stride is 12 and the last row needs 9 bytes,
        // so 21 must remain.
        if (Stride * std::uint64_t(header.Height - 1) + lastRow > reader.Remaining())
            reader.Fail("pixel data is truncated");
        // Base does not own the bytes, so rows can be read only while the reader's data lives.
        // Taking everything also moves the reader past any bytes that follow the pixels.
        Base = reader.Bytes(reader.Remaining()).data();
    }
    // Row `y` counted from the top of the picture.
    const std::uint8_t* Row(const TDibHeader& header, std::int64_t y) const {
        return Base + Stride * std::uint64_t(header.TopDown ? y : header.Height - 1 - y);
    }
};

// Whether some pixel of a picture with an alpha mask is not fully transparent.
bool AnyVisible(const TDibHeader& header, const TStoredRows& rows) {
    std::vector<std::uint32_t> row(std::size_t(header.Width));
    for (std::int64_t y = 0; y < header.Height; ++y) {
        DecodeMaskedRow(header, rows.Row(header, y), row.data(), int(header.Width));
        for (const std::uint32_t p : row)
            if (AlphaOf(p) != 0) return true;
    }
    return false;
}

}  // namespace

TDecodedPicture DecodeDibPixels(TByteReader& reader, const TDibHeader& header, std::uint64_t pixelOffset) {
    CheckPictureSize(header.Width, header.Height, reader.Name());
    reader.Seek(pixelOffset);
    // Run-length data may skip pixels or stop early; whatever it leaves undrawn keeps this colour.
    const std::uint32_t background = PaletteColour(header, 0);
    if (IsRle(header)) {
        TDecodedPicture picture = MakePicture(header.Width, header.Height, header.BitCount, reader.Name(), background);
        DecodeDibRle(reader, header, picture);
        return picture;
    }
    const TStoredRows rows(reader, header);
    TDecodedPicture picture = MakePicture(header.Width, header.Height, header.BitCount, reader.Name(), background);
    for (int y = 0; y < picture.Height; ++y) DecodeRow(header, rows.Row(header, y), &picture.Pixel(0, y), picture.Width);
    SettleAlpha(picture, header);
    return picture;
}

TDecodedPicture DecodeDibPixelsAtSize(TByteReader& reader, const TDibHeader& header, std::uint64_t pixelOffset,
                                      TPixelSize wanted) {
    CheckPictureSize(header.Width, header.Height, reader.Name());
    const TPixelSize own{int(header.Width), int(header.Height)};
    const TPixelSize target = ShrunkSize(own, wanted);
    // Run-length data cannot be fetched row by row through TStoredRows, and a picture that keeps
    // its size gains nothing from the resampler, so both take the whole-picture path.
    if (IsRle(header) || target == own) {
        TDecodedPicture picture = DecodeDibPixels(reader, header, pixelOffset);
        return target == own ? picture : ShrinkPicture(picture, target);
    }
    reader.Seek(pixelOffset);
    const TStoredRows rows(reader, header);
    // Does the work of SettleAlpha ahead of time: rows already given to the resampler could not be
    // corrected later. The scan ends at the first visible pixel, so it runs through all rows only
    // when none is visible.
    const bool opaque = header.Masks[3] != 0 && !AnyVisible(header, rows);
    TRowResampler resampler(own, target, header.BitCount);
    std::vector<std::uint32_t> row(std::size_t(own.Width));
    for (int y = 0; y < own.Height; ++y) {
        DecodeRow(header, rows.Row(header, y), row.data(), own.Width);
        if (opaque)
            for (std::uint32_t& p : row) p |= 0xFF000000u;
        resampler.AddRow(row);
    }
    return resampler.Finish();
}
