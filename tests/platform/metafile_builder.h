/*
 * Two builders gather encoded records in a byte buffer, and Finish wraps a copy of that buffer in
 * a header and an end record whose sizes and counts follow from it. Since Finish is const and
 * works on a copy, a builder can be finished more than once, with different headers. Neither
 * builder tracks objects: the caller numbers them in selections and passes the table size to
 * Finish.
 */
#pragma once
// Small metafiles made by hand for the player's tests: records appended one by
// one with their parameters, the headers filled in at the end.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/decoded_picture.h"
#include "platform/dib_writer.h"

// A byte buffer that writes integers low byte first whatever the host's byte order, so
// Word(0x1234) appends 34 12.
class TBytes {
public:
    void Word(std::uint16_t w) {
        Data.push_back(std::uint8_t(w));
        Data.push_back(std::uint8_t(w >> 8));
    }
    void DWord(std::uint32_t d) {
        Word(std::uint16_t(d));
        Word(std::uint16_t(d >> 16));
    }
    void Append(const std::vector<std::uint8_t>& bytes) { Data.insert(Data.end(), bytes.begin(), bytes.end()); }
    // Pads the length of the whole buffer, so each record is built in its own TBytes and padded
    // there before it joins the body.
    void PadTo(std::size_t multiple) {
        while (Data.size() % multiple) Data.push_back(0);
    }
    std::vector<std::uint8_t> Data;
};

// Windows metafile records: parameters are 16-bit words in the order the
// format stores them.
class TWmfBuilder {
public:
    void Record(std::uint16_t function, std::initializer_list<int> words, const std::vector<std::uint8_t>& tail = {}) {
        TBytes r;
        // The size counts 16-bit words and includes itself: two for the size, one for the
        // function, then the parameters and the tail rounded up. Rectangle has four parameters, so
        // it gives 7, or 14 bytes.
        r.DWord(std::uint32_t(3 + words.size() + (tail.size() + 1) / 2));
        r.Word(function);
        // The cast keeps the low 16 bits, so -500 and 0xFFFF can both be passed as plain ints.
        for (const int w : words) r.Word(std::uint16_t(w));
        r.Append(tail);
        r.PadTo(2);
        Body_.Append(r.Data);
    }
    void Color(std::uint16_t function, std::uint32_t colorRef) { Record(function, {int(colorRef & 0xFFFF), int(colorRef >> 16)}); }
    void Window(int x, int y, int w, int h) {
        // Windows metafiles store parameters in the reverse of the call's order, hence y before x
        // here and bottom, right, top, left in Rectangle.
        Record(0x020B, {y, x});
        Record(0x020C, {h, w});
    }
    void SolidBrush(std::uint32_t colorRef) { Record(0x02FC, {0, int(colorRef & 0xFFFF), int(colorRef >> 16), 0}); }
    void HatchBrush(std::uint32_t colorRef, int hatch) {
        Record(0x02FC, {2, int(colorRef & 0xFFFF), int(colorRef >> 16), hatch});
    }
    void Pen(int style, int width, std::uint32_t colorRef) {
        Record(0x02FA, {style, width, 0, int(colorRef & 0xFFFF), int(colorRef >> 16)});
    }
    void Select(int index) { Record(0x012D, {index}); }
    void Rectangle(int l, int t, int r, int b) { Record(0x041B, {b, r, t, l}); }
    void StretchDib(const TDecodedPicture& p, int x, int y, int w, int h, std::uint32_t rop) {
        // The words after the raster operation are the colour usage, the source size and origin,
        // then the destination size and origin; the bitmap follows as the tail.
        Record(0x0F43, {int(rop & 0xFFFF), int(rop >> 16), 0, p.Height, p.Width, 0, 0, h, w, y, x}, EncodeDib(p));
    }

    // A non-null `placeable` must point to five ints: left, top, right, bottom and units per inch.
    std::vector<std::uint8_t> Finish(int objects, const int* placeable = nullptr) const {
        TBytes out;
        if (placeable) {
            out.DWord(0x9AC6CDD7u);
            out.Word(0);
            for (int i = 0; i < 4; ++i) out.Word(std::uint16_t(placeable[i]));
            out.Word(std::uint16_t(placeable[4]));
            out.DWord(0);
            out.Word(0);
        }
        TBytes body = Body_;
        body.DWord(3);
        body.Word(0);
        out.Word(1);
        out.Word(9);
        out.Word(0x0300);
        // Counted in words and including the 18-byte header, but not the placeable prefix: an
        // empty body gives (6 + 18) / 2 = 12.
        out.DWord(std::uint32_t((body.Data.size() + 18) / 2));
        out.Word(std::uint16_t(objects));
        out.DWord(0);
        out.Word(0);
        out.Append(body.Data);
        return out.Data;
    }

private:
    TBytes Body_;
};

// Enhanced metafile records: 32-bit values after the type and size.
class TEmfBuilder {
public:
    // A reference device of `pixelsPerMm` and a frame of frameMm x frameMm millimetres.
    TEmfBuilder(int frameMm, int pixelsPerMm) : FrameMm_(frameMm), PixelsPerMm_(pixelsPerMm) {}

    void Record(std::uint32_t type, std::initializer_list<std::int32_t> values,
                const std::vector<std::uint8_t>& tail = {}) {
        TBytes r;
        r.DWord(type);
        // Here the size is in bytes and includes the type and size fields: a rectangle gives 8 + 4
        // * 4 = 24.
        r.DWord(std::uint32_t(8 + 4 * values.size() + (tail.size() + 3) / 4 * 4));
        for (const std::int32_t v : values) r.DWord(std::uint32_t(v));
        r.Append(tail);
        r.PadTo(4);
        Body_.Append(r.Data);
        ++Records_;
    }
    // The record must already carry its type, size and padding; it is counted as one.
    void Raw(const std::vector<std::uint8_t>& record) {
        Body_.Append(record);
        ++Records_;
    }
    void SolidBrush(int index, std::uint32_t colorRef) { Record(39, {index, 0, std::int32_t(colorRef), 0}); }
    void Select(std::uint32_t index) { Record(37, {std::int32_t(index)}); }
    // The high bit marks a stock object, which needs no create record and no handle.
    void NullPen() { Select(0x80000008u); }
    void Rectangle(int l, int t, int r, int b) { Record(43, {l, t, r, b}); }

    std::vector<std::uint8_t> Finish(int handles) const {
        TBytes body = Body_;
        body.DWord(14);
        body.DWord(20);
        body.DWord(0);
        body.DWord(16);
        body.DWord(20);
        TBytes out;
        const int devicePixels = FrameMm_ * PixelsPerMm_;
        out.DWord(1);
        out.DWord(88);
        // Bounds are inclusive, hence the -1; the frame below is in hundredths of a millimetre, so
        // 100 mm becomes 10000.
        for (const int v : {0, 0, devicePixels - 1, devicePixels - 1}) out.DWord(std::uint32_t(v));
        for (const int v : {0, 0, FrameMm_ * 100, FrameMm_ * 100}) out.DWord(std::uint32_t(v));
        out.DWord(0x464D4520u);  // " EMF"
        out.DWord(0x10000);
        out.DWord(std::uint32_t(88 + body.Data.size()));
        // Adds the header and the end record, which Record and Raw never counted.
        out.DWord(std::uint32_t(Records_ + 2));
        // Entry 0 of the handle table is reserved, so this is one more than the highest index
        // used.
        out.Word(std::uint16_t(handles));
        out.Word(0);
        out.DWord(0);
        out.DWord(0);
        out.DWord(0);
        out.DWord(std::uint32_t(devicePixels));
        out.DWord(std::uint32_t(devicePixels));
        out.DWord(std::uint32_t(FrameMm_));
        out.DWord(std::uint32_t(FrameMm_));
        out.Append(body.Data);
        return out.Data;
    }

private:
    int FrameMm_;
    int PixelsPerMm_;
    TBytes Body_;
    int Records_ = 0;
};

// Colour references keep red in the lowest byte and blue in the third.
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kBlue = 0xFF0000;
