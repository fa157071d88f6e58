/*
 * Feeds Targa files built in memory to TTargaImage and compares the decoded pictures pixel by
 * pixel. MakeTga lays out the fields of a TTgaFile in file order, and TgaCases pairs such files
 * with the colours they should show. The other tests draw on the same cases: one compares two of
 * them, one damages the first to provoke errors, and one runs them all through a prefix check.
 */
#include "formats/targa_image.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "support/byte_builder.h"
#include "support/prefix_check.h"
#include "support/picture_expect.h"

namespace {

// The cases fill this by position, so the order of the members is part of every initialiser below.
// The defaults describe an uncompressed 24-bit picture of one pixel.
struct TTgaFile {
    int Type = 2;
    int Depth = 24;
    int Width = 1, Height = 1;
    int Descriptor = 0;
    int MapType = 0, FirstEntry = 0, MapLength = 0, MapEntrySize = 0;
    std::vector<std::uint8_t> Map;
    std::vector<std::uint8_t> Data;
    std::string Id;
};

// Only the id length is derived from the data. The other fields are written as given, so a test
// can claim more map entries or pixels than the file holds.
std::vector<std::uint8_t> MakeTga(const TTgaFile& s) {
    TByteBuilder b;
    b.U8(std::uint32_t(s.Id.size())).U8(std::uint32_t(s.MapType)).U8(std::uint32_t(s.Type));
    b.U16(std::uint32_t(s.FirstEntry)).U16(std::uint32_t(s.MapLength)).U8(std::uint32_t(s.MapEntrySize));
    // The four zero bytes are the horizontal and vertical origin of the picture.
    b.U32(0).U16(std::uint32_t(s.Width)).U16(std::uint32_t(s.Height)).U8(std::uint32_t(s.Depth));
    b.U8(std::uint32_t(s.Descriptor)).Text(s.Id).Raw(s.Map).Raw(s.Data);
    return b.Bytes;
}

constexpr std::uint32_t K = MakeRgb(0, 0, 0), W = MakeRgb(255, 255, 255), R = MakeRgb(255, 0, 0),
                        G = MakeRgb(0, 255, 0), B = MakeRgb(0, 0, 255);

struct TTgaCase {
    const char* Name;
    TTgaFile File;
    int Width, Height;
    std::vector<std::uint32_t> Expected;  // top row first
};

// Tests pick entries 0 and 2 by index, so new cases belong behind them.
const std::vector<TTgaCase>& TgaCases() {
    // Pixels are stored blue, green, red, so {0, 0, 255} is red. In 16 bits, 0x7C00 has red 31,
    // shown as 31 * 8 = 248. Colour map bytes lose their two low bits, so 255 shows as 252; grey
    // 128 gives 128 * 63 / 255 = 31, then 124. A packet byte with the high bit set is a run, and
    // its low seven bits hold the count less one: 0x82 repeats one pixel three times, while 0x02
    // is followed by three separate pixels.
    static const std::vector<TTgaCase> cases = {
        // Without descriptor bit 5 the first stored row is the bottom row.
        {"24 bits bottom-up", {2, 24, 2, 2, 0, 0, 0, 0, 0, {}, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}, "id"}, 2, 2,
         {B, K, R, G}},
        {"24 bits top-down", {2, 24, 2, 2, 0x20, 0, 0, 0, 0, {}, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}}, 2, 2,
         {R, G, B, K}},
        {"32 bits as 24 bits", {2, 32, 2, 2, 0, 0, 0, 0, 0, {}, {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 0, 0, 0, 9}},
         2, 2, {B, K, R, G}},
        {"16 bits", {2, 16, 2, 1, 0, 0, 0, 0, 0, {}, {0x00, 0x7C, 0x1F, 0x00}}, 2, 1,
         {MakeRgb(248, 0, 0), MakeRgb(0, 0, 248)}},
        {"mirrored rows", {2, 24, 2, 1, 0x10, 0, 0, 0, 0, {}, {0, 0, 255, 0, 255, 0}}, 2, 1, {G, R}},
        // Grey ramp: entry i shows i * 63 / 255 * 4.
        {"grey", {3, 8, 3, 1, 0x20, 0, 0, 0, 0, {}, {0, 128, 255}}, 3, 1,
         {K, MakeRgb(124, 124, 124), MakeRgb(252, 252, 252)}},
        {"grey run-length", {11, 8, 3, 1, 0x20, 0, 0, 0, 0, {}, {0x82, 255}}, 3, 1,
         {MakeRgb(252, 252, 252), MakeRgb(252, 252, 252), MakeRgb(252, 252, 252)}},
        // A colour map from entry 1, 24-bit entries blue, green, red.
        {"colour map of 24 bits", {1, 8, 2, 1, 0x20, 1, 1, 2, 24, {0, 0, 255, 255, 0, 0}, {1, 2}}, 2, 1,
         {MakeRgb(252, 0, 0), MakeRgb(0, 0, 252)}},
        {"colour map of 32 bits", {1, 8, 2, 1, 0x20, 1, 0, 2, 32, {0, 255, 0, 0, 255, 255, 255, 0}, {1, 0}}, 2, 1,
         {MakeRgb(252, 252, 252), MakeRgb(0, 252, 0)}},
        {"colour map of 16 bits", {1, 8, 1, 1, 0x20, 1, 0, 1, 16, {0xE0, 0x03}, {0}}, 1, 1, {MakeRgb(0, 248, 0)}},
        {"colour map of 24 bits on a true-colour picture is skipped",
         {2, 24, 1, 1, 0, 1, 0, 1, 24, {9, 9, 9}, {0, 255, 0}}, 1, 1, {G}},
        {"1 bit", {3, 1, 10, 1, 0, 0, 0, 0, 0, {}, {0xA5, 0xC0}}, 10, 1, {W, K, W, K, K, W, K, W, W, W}},
        // A run of 3 across a 2-pixel row: its last pixel starts the next row; then a raw packet.
        {"run crossing rows", {10, 24, 2, 2, 0x20, 0, 0, 0, 0, {}, {0x82, 0, 0, 255, 0x00, 0, 255, 0}}, 2, 2,
         {R, R, R, G}},
        {"raw packet crossing rows", {10, 24, 1, 3, 0x20, 0, 0, 0, 0, {}, {0x02, 0, 0, 255, 0, 255, 0, 255, 0, 0}}, 1, 3,
         {R, G, B}},
        {"run-length 32 bits", {10, 32, 2, 1, 0x20, 0, 0, 0, 0, {}, {0x81, 255, 0, 0, 7}}, 2, 1, {B, B}},
    };
    return cases;
}

TEST(TargaImage, DecodesEachLayoutPixelByPixel) {
    for (const auto& c : TgaCases()) {
        // A new image for each case, so nothing decoded earlier can make a later case pass.
        TTargaImage image;
        image.LoadFromStream(MakeTga(c.File));
        EXPECT_TRUE(SamePixels(image.Picture(), c.Width, c.Height, c.Expected)) << c.Name;
    }
}

TEST(TargaImage, ThirtyTwoBitsShowTheSameColoursAsTwentyFour) {
    TTargaImage a, b;
    a.LoadFromStream(MakeTga(TgaCases()[0].File));
    b.LoadFromStream(MakeTga(TgaCases()[2].File));
    EXPECT_EQ(a.Picture().Pixels, b.Picture().Pixels);
    // The fourth byte of each pixel is dropped, and the depth reported is that of the colours
    // kept.
    EXPECT_EQ(b.Picture().SourceBitsPerPixel, 24);
}

TEST(TargaImage, RefusesBadOrUndecodableFilesWithAnError) {
    // Each change starts from a fresh copy of the first case, so exactly the altered fields can be
    // the reason for the refusal.
    auto with = [](auto change) {
        TTgaFile s = TgaCases()[0].File;
        change(s);
        return MakeTga(s);
    };
    const auto good = MakeTga(TgaCases()[0].File);
    struct TBad {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    // The header takes 18 bytes, so 17 cuts its last one and 19 leaves one of the two id bytes.
    // The cut colour map claims 300 * 3 = 900 bytes where 12 follow. In the large picture 0xFF is
    // a run of 128 pixels, while 32768 * 2048 are claimed.
    const TBad cases[] = {
        {"empty", {}},
        {"header cut", {good.begin(), good.begin() + 17}},
        {"id cut", {good.begin(), good.begin() + 19}},
        {"pixels cut", {good.begin(), good.end() - 1}},
        {"type 0", with([](TTgaFile& s) { s.Type = 0; })},
        {"type 5", with([](TTgaFile& s) { s.Type = 5; })},
        {"depth 15", with([](TTgaFile& s) { s.Depth = 15; })},
        {"depth 4 (accepted, not decodable)", with([](TTgaFile& s) { s.Depth = 4; })},
        {"width 0", with([](TTgaFile& s) { s.Width = 0; })},
        {"too wide", with([](TTgaFile& s) { s.Width = 40000; })},
        {"colour map cut", with([](TTgaFile& s) { s.MapType = 1; s.MapLength = 300; s.MapEntrySize = 24; })},
        {"run cut", with([](TTgaFile& s) { s.Type = 10; s.Data = {0x83, 0, 0}; })},
        {"large picture claimed by a short file",
         with([](TTgaFile& s) { s.Type = 10; s.Width = 32768; s.Height = 2048; s.Data = {0xFF, 1, 2, 3}; })},
        {"raw packet cut", with([](TTgaFile& s) { s.Type = 10; s.Data = {0x03, 0, 0, 255}; })},
    };
    for (const auto& c : cases) {
        TTargaImage image;
        // An exception of another type fails the test too, so errors from the standard library
        // must not get through.
        EXPECT_THROW(image.LoadFromStream(c.Bytes), EGeneralError) << c.Name;
    }
}

TEST(TargaImage, ColourMapEntriesPastTheTableAreReadOver) {
    // The two map entries go to 255 and 256. The second has no place in the table, but its bytes
    // 1, 2, 3 must still be consumed, or one of them would be taken for the pixel.
    TTgaFile s{1, 8, 1, 1, 0x20, 1, 255, 2, 24, {0, 255, 0, 1, 2, 3}, {255}};
    TTargaImage image;
    image.LoadFromStream(MakeTga(s));
    EXPECT_TRUE(SamePixels(image.Picture(), 1, 1, {MakeRgb(0, 252, 0)}));
}

TEST(TargaImage, EveryPrefixFailsCleanlyOrDecodes) {
    // Each call loads into a new image, so a failed load cannot influence the next one.
    for (const auto& c : TgaCases())
        DecodeEveryPrefix(MakeTga(c.File), [](std::span<const std::uint8_t> d) { TTargaImage().LoadFromStream(d); });
}

}  // namespace
