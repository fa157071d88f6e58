/*
 * Draws on small canvases and checks the outcome pixel by pixel. Many tests first whiten the
 * canvas, because a new one starts black, then make a few drawing calls and turn the pixels into
 * text with Picture, so that a failure shows the shape itself. Rectangles are given as left, top,
 * right, bottom, and the right column and bottom row are not part of them. Clips last as long as
 * their TClipScope, or from PushClip to PopClip, and limit the drawing done in between.
 */
#include "platform/image_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "platform/png_codec.h"

namespace {

constexpr TColor kRed = TColor::FromRgb(255, 0, 0);
constexpr TColor kBlue = TColor::FromRgb(0, 0, 255);
constexpr TColor kGrey = TColor::FromRgb(0x80, 0x40, 0x20);

// One character per pixel row by row: '#' the colour asked for, '.' white,
// '?' anything else.
std::string Picture(const TImageCanvas& c, TColor ink, TRect area) {
    std::string text;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            const TColor p = c.PixelColor({x, y});
            // The ink is compared first, so with white as the ink a white pixel gives '#', not
            // '.'.
            text += p == ink ? '#' : p == kWhite ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

std::string Picture(const TImageCanvas& c, TColor ink) { return Picture(c, ink, c.Bounds()); }

void Whiten(TImageCanvas& c) { c.FillRect(c.Bounds(), kWhite); }

TEST(Color, HoldsColorRefValues) {
    // A ColorRef keeps red in its lowest byte and blue in the third, the reverse of what
    // PixelValue returns.
    EXPECT_EQ(kRed.ColorRef(), 0x0000FFu);
    EXPECT_EQ(kBlue.ColorRef(), 0xFF0000u);
    // The top byte, 0x12, is dropped; the lowest, 0x78, becomes red.
    EXPECT_EQ(TColor::FromColorRef(0x12345678u), TColor::FromRgb(0x78, 0x56, 0x34));
    EXPECT_EQ(kGrey.Inverted(), TColor::FromRgb(0x7F, 0xBF, 0xDF));
}

TEST(ImageCanvas, StartsBlackAndFillsExactly) {
    TImageCanvas c(6, 4);
    EXPECT_EQ(c.PixelColor({5, 3}), kBlack);
    // The top byte is alpha, so black here means opaque black and not zero.
    EXPECT_EQ(c.PixelValue({0, 0}), 0xFF000000u);
    c.FillRect(c.Bounds(), kWhite);
    c.FillRect({1, 1, 4, 3}, kGrey);
    c.FillRect({5, 0, 5, 4}, kGrey);  // empty
    EXPECT_EQ(Picture(c, kGrey), "......\n.###..\n.###..\n......\n");
    EXPECT_EQ(c.PixelValue({1, 1}), 0xFF804020u);
}

TEST(ImageCanvas, FramesLieJustInside) {
    TImageCanvas c(6, 5);
    Whiten(c);
    c.FrameRect({0, 0, 5, 4}, kRed);
    // A frame one pixel wide and high is that single pixel.
    c.FrameRect({5, 4, 6, 5}, kRed);
    EXPECT_EQ(Picture(c, kRed), "#####.\n#...#.\n#...#.\n#####.\n.....#\n");
}

TEST(ImageCanvas, LinesLeaveOutTheirEndPoint) {
    TImageCanvas c(6, 6);
    Whiten(c);
    c.StrokeLine({1, 0}, {5, 0}, {kRed, 1});
    // Drawn from right to left, the line still leaves out its end: it covers columns 5 down to 2
    // and not column 1.
    c.StrokeLine({5, 2}, {1, 2}, {kRed, 1});
    c.StrokeLine({0, 1}, {0, 5}, {kRed, 1});
    // A width of 3 is centred on row 4 and so covers rows 3 to 5, while the ends stay at columns 2
    // to 4.
    c.StrokeLine({2, 4}, {5, 4}, {kRed, 3});
    EXPECT_EQ(Picture(c, kRed), ".####.\n#.....\n#.####\n#.###.\n#.###.\n..###.\n");
}

TEST(ImageCanvas, InvertingTwiceRestoresEveryPixel) {
    TImageCanvas c(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) c.SetPixel({x, y}, TColor::FromRgb(std::uint8_t(x * 30), std::uint8_t(y * 30), 77));
    const TDecodedPicture before = c.ToPicture();
    c.InvertRect({2, 1, 7, 6});
    // The pixel (2, 1) held (60, 30, 77), and each channel becomes 255 minus itself. Column 1 lies
    // just left of the rectangle and keeps its colour.
    EXPECT_EQ(c.PixelColor({2, 1}), TColor::FromRgb(255 - 60, 255 - 30, 255 - 77));
    EXPECT_EQ(c.PixelColor({1, 1}), TColor::FromRgb(30, 30, 77));
    c.InvertRect({2, 1, 7, 6});
    EXPECT_EQ(c.ToPicture().Pixels, before.Pixels);
}

TEST(ImageCanvas, RasterOperationsHonourTheClip) {
    TImageCanvas c(6, 3);
    Whiten(c);
    // The region is two bars, columns 0 to 1 and 4 to 5. Together with the inner clip, only
    // columns 1, 4 and 5 of rows 1 and 2 can change.
    TRegion clip(TRect{0, 0, 2, 3});
    clip.Union(TRect{4, 0, 6, 3});
    {
        TClipScope scope(c, clip);
        TClipScope inner(c, TRect{1, 1, 6, 3});  // nested clips intersect
        c.InvertRect(c.Bounds());
        c.SetPixel({2, 2}, kRed);  // outside: left alone
    }
    // Both scopes have ended, so this pixel is painted although it lay outside the clip. It reads
    // '?' below because the ink asked for there is black.
    c.SetPixel({2, 0}, kRed);
    EXPECT_EQ(Picture(c, kBlack), "..?...\n.#..##\n.#..##\n");
    EXPECT_EQ(c.PixelColor({2, 0}), kRed);
    EXPECT_EQ(c.PixelColor({2, 2}), kWhite);
}

TEST(ImageCanvas, DrawingHonoursRegionClips) {
    TImageCanvas c(5, 3);
    Whiten(c);
    TRegion clip(TRect{0, 0, 5, 3});
    clip.Subtract(TRect{1, 1, 4, 2});
    c.PushClip(clip);
    c.FillRect(c.Bounds(), kBlue);
    c.PopClip();
    EXPECT_EQ(Picture(c, kBlue), "#####\n#...#\n#####\n");
    // The only pushed clip is gone already, and a pop without its push is an error.
    EXPECT_THROW(c.PopClip(), EGeneralError);
}

TEST(ImageCanvas, EmptyClipHidesEverything) {
    TImageCanvas c(3, 3);
    Whiten(c);
    // A default rectangle is empty, and an empty clip means nothing may be painted, not that there
    // is no clip. Reading pixels is not affected by it.
    TClipScope scope(c, TRect{});
    c.FillRect(c.Bounds(), kRed);
    c.InvertRect(c.Bounds());
    EXPECT_EQ(Picture(c, kRed), "...\n...\n...\n");
}

TEST(ImageCanvas, DottedLinesKeepTheirPhase) {
    TImageCanvas c(12, 6);
    Whiten(c);
    // Two-colour pattern dot, gap, dot, gap, gap; anchored at 0, a line from 2 starts mid-period.
    c.DottedHorizontalLine(2, 12, 0, {kRed, kBlue, 0});
    // With anchor 3 the dots fall on 0, 3, 5, 8 and 10. The one at x = 0 reads '?' below because
    // the vertical line then paints it grey.
    c.DottedHorizontalLine(0, 12, 1, {kRed, kBlue, 3});
    // Dots only: the other pixels keep what was there.
    c.DottedVerticalLine(0, 0, 6, {kGrey, std::nullopt, 1});
    EXPECT_EQ(Picture(c, kRed, {0, 0, 12, 2}), "..#??#?#??#?\n???#?#??#?#?\n");
    EXPECT_EQ(Picture(c, kBlue, {2, 0, 12, 1}), "?##?#?##?#\n");
    EXPECT_EQ(Picture(c, kGrey, {0, 0, 1, 6}), ".\n#\n.\n#\n.\n.\n");
    // Lines that go out of the image or the clip are cut, not shifted.
    TClipScope clip(c, TRect{0, 0, 12, 5});
    // The pattern counts from the anchor, not from the cut start: dots fall on rows 0 and 2
    // although the line begins at -3. Row 5 is outside the clip and stays white.
    c.DottedVerticalLine(11, -3, 9, {kGrey, kBlue, 0});
    EXPECT_EQ(Picture(c, kGrey, {11, 0, 12, 6}), "#\n?\n#\n?\n?\n.\n");
}

TEST(ImageCanvas, PolygonsByTheirPixelCentres) {
    TImageCanvas c(8, 4);
    Whiten(c);
    const TPoint rectangle[] = {{1, 0}, {4, 0}, {4, 4}, {1, 4}};
    // Corners lie on pixel edges, so a polygon with whole-numbered upright sides must cover the
    // same pixels as the rectangle with those bounds.
    c.InvertPolygon(rectangle);
    TImageCanvas d(8, 4);
    Whiten(d);
    d.InvertRect({1, 0, 4, 4});
    EXPECT_EQ(Picture(c, kBlack), Picture(d, kBlack));
    // A selection with a slanted right edge, one pixel in four.
    TImageCanvas s(8, 4);
    Whiten(s);
    // The right edge runs along x = 6 - y. In row 0 the centre line y = 0.5 meets it at 5.5, so
    // the centres 0.5 to 4.5 are inside and the one exactly on the edge is not: five pixels, then
    // one fewer per row.
    const TPoint slanted[] = {{0, 0}, {6, 0}, {2, 4}, {0, 4}};
    s.FillPolygon(slanted, kRed);
    EXPECT_EQ(Picture(s, kRed), "#####...\n####....\n###.....\n##......\n");
    // Inverting touches the same pixels as filling.
    s.InvertPolygon(slanted);
    EXPECT_EQ(Picture(s, kRed.Inverted()), "#####...\n####....\n###.....\n##......\n");
}

TEST(ImageCanvas, EllipsesStayInTheirBox) {
    TImageCanvas c(10, 10);
    Whiten(c);
    c.FillEllipse({2, 2, 8, 8}, kRed);
    EXPECT_EQ(c.PixelColor({5, 5}), kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (!TRect{2, 2, 8, 8}.Contains({x, y})) {
                EXPECT_EQ(c.PixelColor({x, y}), kWhite) << x << "," << y;
            }
    EXPECT_EQ(c.PixelColor({2, 2}), kWhite);  // the corners are outside the ellipse
}

TDecodedPicture Checker() {
    TDecodedPicture p = MakePicture(2, 2, 24, "test");
    p.Pixel(0, 0) = MakeRgb(255, 0, 0);
    p.Pixel(1, 0) = MakeRgb(255, 255, 255);
    p.Pixel(0, 1) = MakeRgb(0, 0, 0);
    p.Pixel(1, 1) = MakeRgb(0, 0, 255);
    return p;
}

TEST(ImageCanvas, PictureCopiesAreExact) {
    const TDecodedPicture p = Checker();
    TImageCanvas c(4, 4);
    Whiten(c);
    // Each source pixel becomes a 2 x 2 block. The lower blocks are black and blue, which both
    // read '?'.
    c.CopyPicture(p, {0, 0, 2, 2}, {0, 0, 4, 4}, TRasterOp::Copy);  // doubled, nearest pixel
    EXPECT_EQ(Picture(c, kRed), "##..\n##..\n????\n????\n");
    EXPECT_EQ(c.PixelColor({3, 3}), kBlue);
    // XOR with white inverts the source; twice restores the target.
    TImageCanvas x(2, 2);
    Whiten(x);
    // On a white target the result is 255 xor the source: red turns to cyan and white to black.
    x.CopyPicture(p, {0, 0, 2, 2}, {0, 0, 2, 2}, TRasterOp::Xor);
    EXPECT_EQ(x.PixelColor({0, 0}), TColor::FromRgb(0, 255, 255));
    EXPECT_EQ(x.PixelColor({1, 0}), kBlack);
    x.CopyPicture(p, {0, 0, 2, 2}, {0, 0, 2, 2}, TRasterOp::Xor);
    EXPECT_EQ(Picture(x, kWhite), "##\n##\n");
    // NOT copy ignores the target; a part of the picture can be copied.
    TImageCanvas n(2, 1);
    // Only the lower row of the picture is taken, black and blue, which inverts to white and
    // yellow.
    n.CopyPicture(p, {0, 1, 2, 2}, {0, 0, 2, 1}, TRasterOp::NotCopy);
    EXPECT_EQ(n.PixelColor({0, 0}), kWhite);
    EXPECT_EQ(n.PixelColor({1, 0}), TColor::FromRgb(255, 255, 0));
}

TEST(ImageCanvas, PicturesAtTheirSizeAndScaled) {
    const TDecodedPicture p = Checker();
    TImageCanvas c(6, 4);
    Whiten(c);
    c.DrawPicture(p, {1, 1, 3, 3});
    EXPECT_EQ(c.PixelColor({1, 1}), kRed);
    EXPECT_EQ(c.PixelColor({2, 2}), kBlue);
    EXPECT_EQ(c.PixelColor({0, 0}), kWhite);
    c.DrawPicture(p, {3, 0, 6, 4});  // scaled smoothly: only its box changes
    EXPECT_EQ(c.PixelColor({3, 0}), kRed);
    // The ink is white here, so '#' means that column 0 was left untouched.
    EXPECT_EQ(Picture(c, kWhite, {0, 0, 1, 4}), "#\n#\n#\n#\n");
    // Transparent pixels show what is under them.
    TDecodedPicture clear = MakePicture(1, 1, 32, "test", MakeArgb(0, 255, 0, 0));
    c.DrawPicture(clear, {0, 0, 1, 1});
    EXPECT_EQ(c.PixelColor({0, 0}), kWhite);
}

TEST(ImageCanvas, CopiesFromAnotherImage) {
    TImageCanvas source(4, 4);
    Whiten(source);
    source.FillRect({2, 2, 4, 4}, kRed);
    TImageCanvas target(4, 4);
    // Source pixel (1, 1) lands on (0, 0), so the red block moves from 2 to 1. The last column and
    // row receive nothing and stay black.
    target.CopyImage(source, {1, 1, 4, 4}, {0, 0});
    EXPECT_EQ(Picture(target, kRed), "...?\n.##?\n.##?\n????\n");
}

TEST(ImageCanvas, PngAndPicturesReadBackThePixels) {
    TImageCanvas c(3, 2);
    Whiten(c);
    c.FillRect({0, 0, 1, 2}, kGrey);
    const std::string path = ::testing::TempDir() + "canvas_test.png";
    c.WritePng(path);
    const auto size = std::filesystem::file_size(path);
    std::vector<std::uint8_t> bytes(size);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, size, f), size);
    std::fclose(f);
    std::filesystem::remove(path);
    const TDecodedPicture read = DecodePng(bytes);
    EXPECT_EQ(read.Width, 3);
    // The alpha byte is masked off, so only the colour is compared.
    EXPECT_EQ(read.Pixel(0, 1) & 0xFFFFFFu, 0x804020u);
    EXPECT_EQ(read.Pixel(2, 1) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(c.ToPicture().Pixel(0, 0), MakeRgb(0x80, 0x40, 0x20));
    EXPECT_THROW(c.WritePng("/nonexistent-folder/x.png"), EGeneralError);
}

TEST(ImageCanvas, AlphaImagesStartTransparent) {
    TImageCanvas c(2, 1, TImageFormat::Argb);
    EXPECT_EQ(c.PixelValue({0, 0}), 0u);
    c.FillRect({0, 0, 1, 1}, kRed);
    EXPECT_EQ(c.PixelValue({0, 0}), 0xFFFF0000u);
    // The shift leaves just the alpha, which must still be 0 in the pixel that was not filled.
    EXPECT_FALSE(c.ToPicture().Pixel(1, 0) >> 24);
    c.InvertRect(c.Bounds());  // raster operations write opaque pixels
    EXPECT_EQ(c.PixelValue({1, 0}), 0xFFFFFFFFu);
}

TEST(ImageCanvas, RefusesBadSizesAndPoints) {
    EXPECT_THROW(TImageCanvas(-1, 5), EGeneralError);
    EXPECT_THROW(TImageCanvas(40000, 5), EGeneralError);
    TImageCanvas c(2, 2);
    EXPECT_THROW(c.PixelColor({2, 0}), EGeneralError);
    c.SetPixel({5, 5}, kRed);  // outside the image: nothing happens
    c.InvertRect({-5, -5, 50, 50});
    // The oversized rectangle is cut to the image, and the black pixel is inverted exactly once.
    EXPECT_EQ(c.PixelColor({1, 1}), kWhite);
    // A canvas without pixels is allowed, and drawing on it does nothing.
    TImageCanvas empty(0, 0);
    empty.InvertRect({0, 0, 1, 1});
}

}  // namespace

namespace {

TEST(ImageCanvas, ScrollingMovesThePixelsInsideTheAreaOnly) {
    struct ScrollCase {
        int Dx, Dy;
        const char* Expected;
    };
    // A 5 x 4 image; the area is columns 1..3 and rows 0..3 with the pixel (2, 1) red. The
    // strip left behind keeps what it had, which the caller paints again.
    const ScrollCase cases[] = {
        {0, 1, ".....\n.....\n..#..\n.....\n"},
        {0, -1, "..#..\n.....\n.....\n.....\n"},
        {1, 0, ".....\n...#.\n.....\n.....\n"},
        {-1, 1, ".....\n.....\n.#...\n.....\n"},
        {0, 4, ".....\n..#..\n.....\n.....\n"},
    };
    for (const ScrollCase& c : cases) {
        TImageCanvas canvas(5, 4);
        canvas.FillRect(canvas.Bounds(), kWhite);
        canvas.SetPixel({2, 1}, kRed);
        // Pixels that would leave the area are dropped, and those with no source inside it keep
        // their value. With Dy = 4, the full height of the area, no row has a source, so the red
        // pixel stays where it was.
        canvas.ScrollPixels({1, 0, 4, 4}, c.Dx, c.Dy);
        EXPECT_EQ(Picture(canvas, kRed, canvas.Bounds()), c.Expected) << c.Dx << "," << c.Dy;
    }
}

}  // namespace
