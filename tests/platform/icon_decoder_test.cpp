/*
 * Builds small icon, cursor and animated cursor files in memory and checks what the decoders make
 * of them. The two Dib helpers supply single images, MakeIconFile puts a directory in front of
 * them, and MakeAni wraps two such files in RIFF chunks. The tests hand the bytes to DecodeIcon,
 * DecodeAnimatedCursor or the general DecodePicture, then compare pixels or expect EGeneralError.
 * The damaged inputs patch or cut at fixed byte offsets, so a change to a builder's layout also
 * changes what they hit.
 */
#include "platform/icon_decoder.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "platform/picture_format.h"
#include "platform/png_codec.h"
#include "support/byte_builder.h"
#include "support/prefix_check.h"
#include "support/picture_expect.h"

namespace {

constexpr std::uint32_t T = 0, R = MakeRgb(255, 0, 0), G = MakeRgb(0, 255, 0), B = MakeRgb(0, 0, 255);

// A 2 x 2 icon image at 24 bits, bottom-up, with its AND mask: the stored height is doubled.
std::vector<std::uint8_t> IconDib24() {
    TByteBuilder b;
    // The named fields take 20 bytes and the fill adds 20 more, which makes up the 40 that the
    // header declares.
    b.U32(40).I32(2).I32(4).U16(1).U16(24).U32(0).Fill(20);
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and rows are padded to a
    // multiple of 4, hence 8.
    b.Raw({0, 0, 255, 0, 255, 0, 0, 0});  // bottom row: red, green (+ padding)
    b.Raw({255, 0, 0, 255, 0, 0, 0, 0});  // top row: blue, blue
    b.Raw({0x00, 0, 0, 0});               // bottom mask row: both shown
    // The highest bit belongs to the leftmost pixel, so 0x40 (binary 01000000) marks the second
    // one.
    b.Raw({0x40, 0, 0, 0});               // top mask row: the right pixel lets the background through
    return b.Bytes;
}

// A 1 x 1 image at 32 bits with its own alpha; the mask is then not used.
std::vector<std::uint8_t> IconDib32() {
    TByteBuilder b;
    b.U32(40).I32(1).I32(2).U16(1).U16(32).U32(0).Fill(20);
    b.Raw({0, 255, 0, 100});
    // The mask bit of the only pixel is set. Were the mask applied, the pixel would vanish and the
    // alpha of 100 would be lost.
    b.Raw({0x80, 0, 0, 0});
    return b.Bytes;
}

struct TIconImage {
    int Width, Height, Bits;
    std::vector<std::uint8_t> Data;
};

std::vector<std::uint8_t> MakeIconFile(int type, const std::vector<TIconImage>& images) {
    TByteBuilder b;
    b.U16(0).U16(std::uint32_t(type)).U16(std::uint32_t(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: at 22 for one
    // image, at 54 for three.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const auto& i : images) {
        b.U8(std::uint32_t(i.Width)).U8(std::uint32_t(i.Height)).U8(0).U8(0).U16(1).U16(std::uint32_t(i.Bits));
        b.U32(std::uint32_t(i.Data.size())).U32(offset);
        offset += std::uint32_t(i.Data.size());
    }
    for (const auto& i : images) b.Raw(i.Data);
    return b.Bytes;
}

std::vector<std::uint8_t> MakeAni(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& second) {
    TByteBuilder list;
    list.Text("fram");
    for (const auto* f : {&frame, &second}) {
        list.Text("icon").U32(std::uint32_t(f->size())).Raw(*f);
        // RIFF chunks start at even offsets. The padding byte is not counted in the chunk's own
        // size.
        if (f->size() % 2) list.U8(0);
    }
    TByteBuilder b;
    b.Text("RIFF").U32(0).Text("ACON");
    b.Text("anih").U32(36).Fill(36);
    b.Text("LIST").U32(std::uint32_t(list.Size())).Raw(list.Bytes);
    // The RIFF size leaves out the first 8 bytes and is known only once the chunks are written.
    b.PatchU32(4, std::uint32_t(b.Size() - 8));
    return b.Bytes;
}

TEST(IconDecoder, MaskMakesPixelsTransparent) {
    const auto ico = MakeIconFile(1, {{2, 2, 24, IconDib24()}});
    const TDecodedPicture picture = DecodeIcon(ico);
    EXPECT_TRUE(SamePixels(picture, 2, 2, {B, T, R, G}));
    EXPECT_TRUE(picture.HasAlpha);
    EXPECT_TRUE(SamePixels(DecodePicture(ico), 2, 2, {B, T, R, G}));
}

TEST(IconDecoder, OwnAlphaWinsOverTheMask) {
    EXPECT_TRUE(SamePixels(DecodeIcon(MakeIconFile(1, {{1, 1, 32, IconDib32()}})), 1, 1, {MakeArgb(100, 0, 255, 0)}));
}

TEST(IconDecoder, TakesTheLargestImage) {
    // The largest image sits in the middle, so taking simply the first or the last would fail.
    const auto ico = MakeIconFile(1, {{1, 1, 32, IconDib32()}, {2, 2, 24, IconDib24()}, {1, 1, 32, IconDib32()}});
    EXPECT_EQ(DecodeIcon(ico).Width, 2);
}

TEST(IconDecoder, CursorWithAPngImage) {
    TDecodedPicture source;
    source.Width = 2;
    source.Height = 1;
    source.SourceBitsPerPixel = 24;
    source.Pixels = {R, B};
    const auto cur = MakeIconFile(2, {{2, 1, 0, EncodePng(source)}});
    EXPECT_EQ(SniffPictureFormat(cur), TPictureFormat::Cursor);
    EXPECT_TRUE(SamePixels(DecodePicture(cur), 2, 1, {R, B}));
}

TEST(IconDecoder, AnimatedCursorGivesItsFirstFrame) {
    const auto first = MakeIconFile(2, {{2, 2, 24, IconDib24()}});
    const auto second = MakeIconFile(2, {{1, 1, 32, IconDib32()}});
    const auto ani = MakeAni(first, second);
    EXPECT_EQ(SniffPictureFormat(ani), TPictureFormat::AnimatedCursor);
    EXPECT_TRUE(SamePixels(DecodePicture(ani), 2, 2, {B, T, R, G}));
}

TEST(IconDecoder, RefusesBadDataWithAnError) {
    const auto ico = MakeIconFile(1, {{2, 2, 24, IconDib24()}});
    auto outside = ico;
    // The offset field of the first entry starts at 6 + 12 = 18. Its low byte goes from 22 to 240,
    // while the file has 86 bytes.
    outside[18] = 0xF0;  // image offset far past the end
    auto ani = MakeAni(ico, ico);
    auto longChunk = ani;
    // Byte 16 is the low byte of the anih size: 255 bytes from offset 20 would end at 275, in a
    // file of 256.
    longChunk[16] = 0xFF;  // anih claims more bytes than the file holds
    const std::vector<std::vector<std::uint8_t>> iconCases = {
        {}, {0, 0, 1, 0, 0, 0}, {ico.begin(), ico.begin() + 20}, {ico.begin(), ico.begin() + 40}, outside,
    };
    for (std::size_t i = 0; i < iconCases.size(); ++i) EXPECT_THROW(DecodeIcon(iconCases[i]), EGeneralError) << i;
    const std::vector<std::vector<std::uint8_t>> aniCases = {
        {ani.begin(), ani.begin() + 12}, longChunk, {ani.begin(), ani.begin() + 60},
    };
    for (std::size_t i = 0; i < aniCases.size(); ++i)
        EXPECT_THROW(DecodeAnimatedCursor(aniCases[i]), EGeneralError) << i;
}

TEST(IconDecoder, EveryPrefixFailsCleanlyOrDecodes) {
    const auto ani = MakeAni(MakeIconFile(1, {{2, 2, 24, IconDib24()}}), MakeIconFile(1, {{1, 1, 32, IconDib32()}}));
    DecodeEveryPrefix(ani, DecodeAnimatedCursor);
}

}  // namespace
