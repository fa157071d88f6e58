/*
 * Checks the GIF decoder on small pictures that giflib encodes in memory from a described shape.
 * The good cases compare the decoded pixels with expected colours, including transparency, frame
 * position and interlacing. The bad ones cut or patch a good file by byte offset and expect
 * EGeneralError.
 */
#include "platform/gif_decoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "support/picture_expect.h"

namespace {

// The write callback for giflib: UserData is the vector given to EGifOpen, and returning less than
// count would signal a write error.
int AppendToVector(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// Indexes holds Width * Height entries, each 0 to 3 for the four-colour table. Transparent uses -1
// for none because 0 is a valid index.
struct TGifShape {
    int ScreenWidth, ScreenHeight;
    int Left, Top, Width, Height;
    bool Interlaced;
    int Transparent;  // -1 for none
    std::vector<GifPixelType> Indexes;  // rows top first
};

// Writes a GIF with a four-colour global table: black, red, green, blue.
std::vector<std::uint8_t> MakeGif(const TGifShape& s) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Selects GIF89a, the version that defines the graphics control extension used for
    // transparency.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, s.ScreenWidth, s.ScreenHeight, 2, 0, map);
    if (s.Transparent >= 0) {
        GraphicsControlBlock control{0, false, 0, s.Transparent};
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), block);
    }
    EGifPutImageDesc(gif, s.Left, s.Top, s.Width, s.Height, s.Interlaced, nullptr);
    // Interlaced frames are written in their stored order.
    std::vector<int> rows;
    // The four interlace passes. For ten rows they give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7,
    // 9; a plain frame takes one pass with step 1.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (s.Interlaced ? 4 : 1); ++pass)
        for (int y = s.Interlaced ? start[pass] : 0; y < s.Height; y += s.Interlaced ? step[pass] : 1) rows.push_back(y);
    for (int y : rows) EGifPutLine(gif, const_cast<GifPixelType*>(&s.Indexes[std::size_t(y * s.Width)]), s.Width);
    // Closing writes the trailer through the callback, so it has to happen before out is returned.
    // The colour map is still ours to free, as giflib works on its own copy.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

constexpr std::uint32_t T = 0, K = MakeRgb(0, 0, 0), R = MakeRgb(255, 0, 0), G = MakeRgb(0, 255, 0),
                        B = MakeRgb(0, 0, 255);

TEST(GifDecoder, DecodesTheFirstFrameWithTransparency) {
    struct TCase {
        const char* Name;
        TGifShape Shape;
        int Width, Height;
        std::vector<std::uint32_t> Expected;
    };
    // Ten rows are enough for all four interlace passes to carry data, and the repeating colours
    // reveal rows put in the wrong place.
    std::vector<GifPixelType> tall;
    std::vector<std::uint32_t> tallExpected;
    for (int y = 0; y < 10; ++y) {
        tall.push_back(GifPixelType(y % 4));
        tallExpected.push_back(std::vector<std::uint32_t>{K, R, G, B}[std::size_t(y % 4)]);
    }
    // The picture has the size of the screen, and parts the frame does not cover stay T: a 2 x 1
    // frame at (1, 1) on a 3 x 2 screen fills just the last two pixels. A 0 x 0 screen grows to
    // hold its frame.
    const TCase cases[] = {
        {"plain, odd width", {3, 2, 0, 0, 3, 2, false, -1, {0, 1, 2, 3, 2, 1}}, 3, 2, {K, R, G, B, G, R}},
        {"transparent colour", {2, 1, 0, 0, 2, 1, false, 2, {2, 3}}, 2, 1, {T, B}},
        {"frame inside a larger screen", {3, 2, 1, 1, 2, 1, false, -1, {1, 3}}, 3, 2, {T, T, T, T, R, B}},
        {"interlaced", {1, 10, 0, 0, 1, 10, true, -1, tall}, 1, 10, tallExpected},
        {"screen smaller than the frame", {0, 0, 0, 0, 2, 1, false, -1, {3, 1}}, 2, 1, {B, R}},
    };
    for (const auto& c : cases) {
        const TDecodedPicture picture = DecodeGif(MakeGif(c.Shape));
        EXPECT_TRUE(SamePixels(picture, c.Width, c.Height, c.Expected)) << c.Name;
        EXPECT_TRUE(picture.HasAlpha) << c.Name;
    }
}

TEST(GifDecoder, RefusesBadDataWithAnError) {
    const auto good = MakeGif({3, 2, 0, 0, 3, 2, false, -1, {0, 1, 2, 3, 2, 1}});
    // Keeps the 6-byte signature, the 7-byte screen descriptor and the 12-byte colour table (4 x
    // 3), then adds the trailer 0x3B, which makes a complete file without a picture.
    auto noFrame = std::vector<std::uint8_t>(good.begin(), good.begin() + 6 + 7 + 12);
    noFrame.push_back(0x3B);
    auto huge = good;  // the frame descriptor after the 25 bytes of header and colour table
    // The descriptor starts at byte 25 with its marker, then left and top, so width is at 30 and
    // height at 32, low byte first: 30 75 is 0x7530, or 30000.
    huge[30] = 0x30, huge[31] = 0x75, huge[32] = 0xD0, huge[33] = 0x07;  // 30000 x 2000
    // The cuts fall after the signature, inside the colour table and near the end of the file.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, {good.begin(), good.begin() + 20}, {good.begin(), good.end() - 6}, noFrame, huge,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_THROW(DecodeGif(cases[i]), EGeneralError) << i;
}

}  // namespace
