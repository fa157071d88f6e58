#include "formats/pcx_image.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "platform/png_codec.h"
#include "support/byte_builder.h"
#include "support/prefix_check.h"
#include "support/picture_expect.h"

namespace {

struct TPcxFile {
    int Version = 5;
    int Bits = 8;
    int Width = 1, Height = 1;
    int Planes = 1;
    int BytesPerLine = 1;
    std::vector<std::uint8_t> HeaderPalette;  // up to 48 bytes
    std::vector<std::uint8_t> Data;           // already run-length encoded
    int First = 10;
};

std::vector<std::uint8_t> MakePcx(const TPcxFile& s) {
    TByteBuilder b;
    b.U8(std::uint32_t(s.First)).U8(std::uint32_t(s.Version)).U8(1).U8(std::uint32_t(s.Bits));
    b.U16(0).U16(0).U16(std::uint32_t(s.Width - 1)).U16(std::uint32_t(s.Height - 1)).U16(72).U16(72);
    auto palette = s.HeaderPalette;
    palette.resize(48);
    b.Raw(palette).U8(0).U8(std::uint32_t(s.Planes)).U16(std::uint32_t(s.BytesPerLine)).Fill(60);
    b.Raw(s.Data);
    return b.Bytes;
}

// Bytes of 192 and more must be written as runs of one.
std::vector<std::uint8_t> Literal(std::initializer_list<std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t v : bytes) {
        if (v >= 0xC0) out.push_back(0xC1);
        out.push_back(v);
    }
    return out;
}

// Header palette colours keep 6 bits: 255 is shown as 252.
constexpr std::uint32_t K = MakeRgb(0, 0, 0), W = MakeRgb(255, 255, 255), L = MakeRgb(252, 252, 252);

struct TPcxCase {
    const char* Name;
    TPcxFile File;
    int Width, Height;
    std::vector<std::uint32_t> Expected;
    int Depth;
};

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 256-colour palette at the end of the file: entry i is (i, 255 - i, 7).
std::vector<std::uint8_t> EndPalette() {
    std::vector<std::uint8_t> p = {12};
    for (int i = 0; i < 256; ++i) {
        p.push_back(std::uint8_t(i));
        p.push_back(std::uint8_t(255 - i));
        p.push_back(7);
    }
    return p;
}

const std::vector<TPcxCase>& PcxCases() {
    static const std::vector<TPcxCase> cases = {
        // Set bits are white; 10 pixels in 2 bytes, the rest of the second byte unused.
        {"1 bit, 1 plane", {5, 1, 10, 1, 1, 2, {}, Literal({0xA5, 0x40})}, 10, 1,
         {W, K, W, K, K, W, K, W, K, W}, 1},
        // Four planes give indexes 0..15 into the header palette, each component 4c + 3.
        {"1 bit, 4 planes",
         {5, 1, 3, 1, 4, 1, {0, 0, 0, 40, 0, 0, 0, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200},
          Literal({0xA0, 0x60, 0x20, 0x20})},
         3, 1, {MakeRgb(43, 3, 3), MakeRgb(3, 83, 3), MakeRgb(203, 203, 203)}, 8},
        // Version 3 takes the built-in palette whatever the header holds (index 9 is (0, 0, 63)).
        {"version 3", {3, 1, 1, 1, 4, 1, std::vector<std::uint8_t>(48, 0x55), Literal({0x80, 0x00, 0x00, 0x80})}, 1, 1,
         {MakeRgb(3, 3, 255)}, 8},
        // Version 2 header palettes hold 2-bit components, scaled by 85.
        {"version 2 palette", {2, 1, 1, 1, 2, 1, {3, 0, 1}, Literal({0x00, 0x00})}, 1, 1, {MakeRgb(255, 3, 87)}, 8},
        // Odd width: the extra byte at the end of each plane line is not shown; a run of 2.
        {"24 bits, odd width",
         {5, 8, 3, 2, 3, 4, {},
          Concat(Literal({10, 20, 30, 99, 40, 50, 60, 99, 70, 80, 90, 99}),
                 Concat({0xC2, 1}, Literal({2, 99, 3, 3, 3, 99, 4, 5, 6, 99})))},
         3, 2,
         {MakeRgb(10, 40, 70), MakeRgb(20, 50, 80), MakeRgb(30, 60, 90), MakeRgb(1, 3, 4), MakeRgb(1, 3, 5),
          MakeRgb(2, 3, 6)},
         24},
        {"256 colours from the end palette", {5, 8, 3, 1, 1, 3, {}, Concat(Literal({0, 200, 255}), EndPalette())}, 3, 1,
         {MakeRgb(0, 255, 7), MakeRgb(200, 55, 7), MakeRgb(255, 0, 7)}, 8},
        {"8 bits without an end palette", {5, 8, 2, 1, 1, 2, {0, 0, 0, 100, 200, 255}, Literal({1, 0})}, 2, 1,
         {MakeRgb(100, 200, 252), K}, 8},
        // A run that crosses the end of a row goes on in the next one.
        {"run crossing rows", {5, 8, 2, 2, 1, 2, {0, 0, 0, 255, 255, 255}, {0xC3, 1, 0}}, 2, 2, {L, L, L, K}, 8},
        // More bytes a line than pixels: the surplus is dropped.
        {"long lines", {5, 8, 1, 2, 1, 3, {0, 0, 0, 255, 255, 255}, {1, 0, 0, 0, 1, 1}}, 1, 2, {L, K}, 8},
    };
    return cases;
}

TEST(PCXImage, DecodesEachLayoutPixelByPixel) {
    for (const auto& c : PcxCases()) {
        TPCXImage image;
        image.LoadFromStream(MakePcx(c.File));
        EXPECT_TRUE(SamePixels(image.Picture(), c.Width, c.Height, c.Expected)) << c.Name;
        EXPECT_EQ(image.Picture().SourceBitsPerPixel, c.Depth) << c.Name;
    }
}

TEST(PCXImage, StoresAsPng) {
    TPCXImage image;
    image.LoadFromStream(MakePcx(PcxCases()[0].File));
    const TDecodedPicture back = DecodePng(EncodePng(image.Picture()));
    EXPECT_TRUE(SamePixels(back, 10, 1, PcxCases()[0].Expected));
    EXPECT_EQ(back.SourceBitsPerPixel, 1);
}

TEST(PCXImage, RefusesBadOrUndecodableFilesWithAnError) {
    const auto good = MakePcx(PcxCases()[4].File);
    struct TBad {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    auto with = [](auto change) {
        TPcxFile s = PcxCases()[4].File;
        change(s);
        return MakePcx(s);
    };
    const TBad cases[] = {
        {"empty", {}},
        {"header cut", {good.begin(), good.begin() + 100}},
        {"data cut", {good.begin(), good.end() - 3}},
        {"run value cut", with([](TPcxFile& s) { s.Data = {0xC2}; })},
        {"first byte not 10", with([](TPcxFile& s) { s.First = 11; })},
        {"2 bits per pixel", with([](TPcxFile& s) { s.Bits = 2; })},
        {"4 bits per pixel (accepted, not decodable)", with([](TPcxFile& s) { s.Bits = 4; })},
        {"24 bits per pixel", with([](TPcxFile& s) { s.Bits = 24; })},
        {"8 bits in 4 planes", with([](TPcxFile& s) { s.Planes = 4; })},
        {"1 bit in 5 planes", with([](TPcxFile& s) { s.Bits = 1; s.Planes = 5; })},
        {"0 bytes a line", with([](TPcxFile& s) { s.BytesPerLine = 0; })},
        {"too wide", with([](TPcxFile& s) { s.Width = 65536; })},
        {"large picture claimed by a short file",
         with([](TPcxFile& s) { s.Width = 32768; s.Height = 2048; s.BytesPerLine = 32768; s.Data = {0xFF, 1}; })},
        {"xmax below xmin", with([](TPcxFile& s) { s.Width = 0; })},
    };
    for (const auto& c : cases) {
        TPCXImage image;
        EXPECT_THROW(image.LoadFromStream(c.Bytes), EGeneralError) << c.Name;
    }
}

TEST(PCXImage, AFailedLoadKeepsThePreviousPicture) {
    TPCXImage image;
    image.LoadFromStream(MakePcx(PcxCases()[0].File));
    EXPECT_THROW(image.LoadFromStream({}), EGeneralError);
    EXPECT_EQ(image.Picture().Width, 10);
}

TEST(PCXImage, EveryPrefixFailsCleanlyOrDecodes) {
    for (const auto& c : PcxCases())
        DecodeEveryPrefix(MakePcx(c.File), [](std::span<const std::uint8_t> d) { TPCXImage().LoadFromStream(d); });
}

}  // namespace
