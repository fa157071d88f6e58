// Metafiles made by hand, drawn into images and checked pixel by pixel where
// the shapes are exact: axis-aligned rectangles, lines along rows, bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "metafile_builder.h"
#include "platform/canvas_test_fonts.h"
#include "platform/image_canvas.h"
#include "platform/metafile_player.h"
#include "platform/pdf_canvas.h"
#include "platform/png_codec.h"
#include "platform/recording_canvas.h"

namespace {

constexpr TColor kRedColor = TColor::FromColorRef(kRed);
constexpr TColor kBlueColor = TColor::FromColorRef(kBlue);

// The player's fonts live only while it plays, so what a test checks of them
// is noted as they are used.
class TFontNotingCanvas : public TRecordingCanvas {
public:
    // Each call adds one entry to all three vectors, so equal indices belong to the same call; the
    // base class then records the run itself.
    void DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances, TColor color) override {
        Requests.push_back(font.Request());
        FaceNames.push_back(font.FaceName());
        Ascents.push_back(font.Metrics().Ascent);
        TRecordingCanvas::DrawText(font, origin, bytes, advances, color);
    }
    using TRecordingCanvas::DrawText;
    std::vector<TFontRequest> Requests;
    std::vector<std::string> FaceNames;
    std::vector<int> Ascents;
};

// Plays into the whole of a white 100 x 100 image, so expected coordinates are canvas pixels and
// whatever the metafile leaves alone stays white.
std::unique_ptr<TImageCanvas> Play(const std::vector<std::uint8_t>& metafile) {
    auto image = std::make_unique<TImageCanvas>(100, 100);
    image->FillRect(image->Bounds(), kWhite);
    PlayMetafile(*image, metafile, image->Bounds());
    return image;
}

// The pixels of r are `inside` and the ring of pixels around it is white.
void ExpectFilledRect(const TImageCanvas& image, const TRect& r, TColor inside, const std::string& name) {
    // Right and Bottom are exclusive, so running up to and including them covers the ring just
    // outside the rectangle.
    for (int y = r.Top - 1; y <= r.Bottom; ++y)
        for (int x = r.Left - 1; x <= r.Right; ++x) {
            // A rectangle that touches the edge of the image, such as {0, 0, 100, 50}, has part of
            // its ring outside it.
            if (!image.Bounds().Contains({x, y})) continue;
            const TColor expected = r.Contains({x, y}) ? inside : kWhite;
            // ASSERT leaves the helper at the first wrong pixel, so a misplaced rectangle reports
            // once instead of thousands of times.
            ASSERT_EQ(image.PixelColor({x, y}), expected) << name << " at " << x << ", " << y;
        }
}

// `window` must hold four values: x, y, width and height. Mode 8 is anisotropic, where both axes
// stretch independently.
std::vector<std::uint8_t> WmfRedRect(std::initializer_list<int> window, int l, int t, int r, int b,
                                     int mapMode = 8, const int* placeable = nullptr) {
    TWmfBuilder wmf;
    wmf.Record(0x0103, {mapMode});
    const auto w = window.begin();
    wmf.Window(w[0], w[1], w[2], w[3]);
    wmf.SolidBrush(kRed);
    // New objects take the lowest free slot, so the brush is 0 and the pen made after it is 1.
    wmf.Select(0);
    // Style 5 is the null pen; an outline would colour the rectangle's edge and spoil the exact
    // comparison.
    wmf.Pen(5, 0, 0);
    wmf.Select(1);
    wmf.Rectangle(l, t, r, b);
    return wmf.Finish(2, placeable);
}

TEST(WindowsMetafilePlayer, FillsRectanglesThroughTheWindowIntoTheTarget) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Metafile;
        TRect Expected;
    };
    const int placeable[] = {0, 0, 200, 100, 1440};
    const int oneInch[] = {0, 0, 1440, 1440, 1440};
    TWmfBuilder noWindow;
    noWindow.SolidBrush(kRed);
    noWindow.Select(0);
    noWindow.Pen(5, 0, 0);
    noWindow.Select(1);
    noWindow.Rectangle(20, 10, 60, 30);
    // Anisotropic coordinates map as (v - origin) * 100 / extent. In the moved window, x = -400
    // gives 100 * 100 / 1000 = 10 and y = 800 gives 600 * 100 / 2000 = 30. Upside down, y = 900
    // gives -100 * 100 / -1000 = 10. In twips the scale is fixed, so the 1 x 1 extent doesn't
    // matter, and y grows upwards: 1296 lies 144 below the origin 1440, a tenth of the inch, which
    // is row 10.
    const TCase cases[] = {
        {"anisotropic", WmfRedRect({0, 0, 1000, 1000}, 100, 100, 500, 500), {10, 10, 50, 50}},
        {"anisotropic, moved window", WmfRedRect({-500, 200, 1000, 2000}, -400, 400, 0, 800), {10, 10, 50, 30}},
        {"isotropic keeps the aspect", WmfRedRect({0, 0, 1000, 500}, 0, 0, 1000, 500, 7), {0, 0, 100, 50}},
        {"window upside down", WmfRedRect({0, 1000, 1000, -1000}, 100, 900, 500, 500), {10, 10, 50, 50}},
        {"twips in a placeable inch", WmfRedRect({0, 1440, 1, 1}, 144, 1296, 720, 720, 6, oneInch), {10, 10, 50, 50}},
        {"placeable frame without a window", noWindow.Finish(2, placeable), {10, 10, 30, 30}},
        {"no frame at all: one unit a pixel", noWindow.Finish(2), {20, 10, 60, 30}},
    };
    for (const TCase& c : cases) {
        // The placeable frame 200 x 100 goes into 100 x 100, so x halves and y stays.
        ExpectFilledRect(*Play(c.Metafile), c.Expected, kRedColor, c.Name);
    }
}

TEST(WindowsMetafilePlayer, DrawsLinesWithThePenExcludingTheLastPixel) {
    TWmfBuilder wmf;
    wmf.Window(0, 0, 100, 100);
    // Style 0 is a solid pen, one unit wide, which the window maps to one pixel.
    wmf.Pen(0, 1, kBlue);
    wmf.Select(0);
    wmf.Record(0x0214, {20, 10});  // move to (10, 20)
    wmf.Record(0x0213, {20, 60});  // line to (60, 20)
    wmf.Record(0x0213, {70, 60});  // line to (60, 70)
    // The returned pointer owns the image, so it needs a name that outlives the reference taken
    // from it.
    const auto played = Play(wmf.Finish(1));
    const TImageCanvas& image = *played;
    for (int x = 10; x < 60; ++x) {
        EXPECT_EQ(image.PixelColor({x, 20}), kBlueColor) << x;
        EXPECT_EQ(image.PixelColor({x, 19}), kWhite) << x;
        EXPECT_EQ(image.PixelColor({x, 21}), kWhite) << x;
    }
    EXPECT_EQ(image.PixelColor({9, 20}), kWhite);
    EXPECT_EQ(image.PixelColor({60, 20}), kBlueColor);  // the corner starts the second line
    // The second line runs down column 60 from row 20 and leaves out its end point, so row 69 is
    // the last one painted.
    EXPECT_EQ(image.PixelColor({60, 69}), kBlueColor);
    EXPECT_EQ(image.PixelColor({60, 70}), kWhite);
}

TEST(WindowsMetafilePlayer, FillsPolyPolygonsByEitherRule) {
    struct TCase {
        int Mode;
        TColor Centre;
    };
    // Mode 1 is alternate: a ray from the centre crosses two edges, an even number, so the centre
    // stays a hole. Mode 2 is winding: both squares turn the same way, the winding number is 2,
    // and the centre is filled. The point (20, 20) lies in the outer square alone and is red under
    // both.
    for (const TCase c : {TCase{1, kWhite}, TCase{2, kRedColor}}) {
        TWmfBuilder wmf;
        wmf.Window(0, 0, 100, 100);
        wmf.Record(0x0106, {c.Mode});
        wmf.SolidBrush(kRed);
        wmf.Select(0);
        wmf.Pen(5, 0, 0);
        wmf.Select(1);
        // Two squares turning the same way, one inside the other.
        wmf.Record(0x0538, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 40, 40, 60, 40, 60, 60, 40, 60});
        const auto played = Play(wmf.Finish(2));
    const TImageCanvas& image = *played;
        EXPECT_EQ(image.PixelColor({50, 50}), c.Centre) << c.Mode;
        EXPECT_EQ(image.PixelColor({20, 20}), kRedColor) << c.Mode;
        EXPECT_EQ(image.PixelColor({5, 5}), kWhite) << c.Mode;
    }
}

TEST(WindowsMetafilePlayer, ClipsToIntersectedAndExcludedRectanglesUntilRestored) {
    TWmfBuilder wmf;
    wmf.Window(0, 0, 100, 100);
    wmf.SolidBrush(kRed);
    wmf.Select(0);
    wmf.Pen(5, 0, 0);
    wmf.Select(1);
    wmf.Record(0x001E, {});                  // save
    wmf.Record(0x0416, {60, 60, 20, 20});    // intersect (20, 20)-(60, 60)
    wmf.Record(0x0415, {60, 60, 40, 40});    // exclude (40, 40)-(60, 60)
    // Painting the whole window makes the clip visible: the square from 20 to 60 without its lower
    // right quarter, which starts at (40, 40).
    wmf.Rectangle(0, 0, 100, 100);
    // 0xFFFF is -1 as a 16-bit value, meaning the most recently saved state.
    wmf.Record(0x0127, {0xFFFF});            // restore the saved state: no clip
    wmf.SolidBrush(kBlue);
    // Restoring does not free objects, so slots 0 and 1 are still taken and the blue brush lands
    // in slot 2.
    wmf.Select(2);
    wmf.Rectangle(80, 80, 90, 90);
    const auto played = Play(wmf.Finish(3));
    const TImageCanvas& image = *played;
    EXPECT_EQ(image.PixelColor({20, 20}), kRedColor);
    // The last column and last row still inside the clip, right above the excluded quarter.
    EXPECT_EQ(image.PixelColor({59, 39}), kRedColor);
    EXPECT_EQ(image.PixelColor({45, 45}), kWhite);
    EXPECT_EQ(image.PixelColor({19, 20}), kWhite);
    EXPECT_EQ(image.PixelColor({60, 30}), kWhite);
    ExpectFilledRect(image, {80, 80, 90, 90}, kBlueColor, "after restore");
}

TEST(WindowsMetafilePlayer, HatchesLineUpWithTheTargetCorner) {
    TWmfBuilder wmf;
    wmf.Window(0, 0, 100, 100);
    // Keeps the gaps between the hatch lines unpainted, so they show the canvas beneath.
    wmf.Record(0x0102, {1});  // transparent background
    wmf.HatchBrush(kBlue, 0);
    wmf.Select(0);
    wmf.Pen(5, 0, 0);
    wmf.Select(1);
    wmf.Rectangle(10, 10, 50, 50);
    const auto played = Play(wmf.Finish(2));
    const TImageCanvas& image = *played;
    // The expected lines lie on multiples of 8 counted from the target's corner, 16 and 24.
    // Counted from the rectangle's top at 10 they would be 18 and 26. Row 56 is a multiple of 8
    // too, but below the rectangle.
    EXPECT_EQ(image.PixelColor({20, 16}), kBlueColor);
    EXPECT_EQ(image.PixelColor({20, 24}), kBlueColor);
    EXPECT_EQ(image.PixelColor({20, 17}), kWhite);
    EXPECT_EQ(image.PixelColor({20, 56}), kWhite);  // outside the rectangle
}

// Four different colours, so a picture drawn upside down, mirrored or with its axes swapped fails
// at some corner.
TDecodedPicture Quarters() {
    TDecodedPicture p = MakePicture(2, 2, 24, "test");
    p.Pixel(0, 0) = MakeRgb(255, 0, 0);
    p.Pixel(1, 0) = MakeRgb(0, 255, 0);
    p.Pixel(0, 1) = MakeRgb(0, 0, 255);
    p.Pixel(1, 1) = MakeRgb(255, 255, 0);
    return p;
}

TEST(WindowsMetafilePlayer, StretchesBitmapsIntoTheirRectangle) {
    TWmfBuilder wmf;
    wmf.Window(0, 0, 100, 100);
    // Two pixels across 40 and two down 60 make each source pixel a 20 x 30 block, so the colours
    // change at x = 30 and y = 50, and the picture ends before x = 50 and y = 80.
    wmf.StretchDib(Quarters(), 10, 20, 40, 60, 0x00CC0020);
    const auto played = Play(wmf.Finish(0));
    const TImageCanvas& image = *played;
    EXPECT_EQ(image.PixelColor({10, 20}), TColor::FromRgb(255, 0, 0));
    EXPECT_EQ(image.PixelColor({29, 49}), TColor::FromRgb(255, 0, 0));
    EXPECT_EQ(image.PixelColor({9, 20}), kWhite);
    EXPECT_EQ(image.PixelColor({10, 19}), kWhite);
    EXPECT_EQ(image.PixelColor({30, 20}), TColor::FromRgb(0, 255, 0));
    EXPECT_EQ(image.PixelColor({10, 50}), TColor::FromRgb(0, 0, 255));
    EXPECT_EQ(image.PixelColor({49, 79}), TColor::FromRgb(255, 255, 0));
    EXPECT_EQ(image.PixelColor({50, 79}), kWhite);
}

TEST(WindowsMetafilePlayer, CombinesBitmapsByTheirRasterOperation) {
    // The background is not white because the AND, OR and XOR cases need destination bits that are
    // partly set.
    const TColor background = TColor::FromRgb(0x80, 0x40, 0xC0);
    const std::uint32_t source = MakeRgb(0xF0, 0x0F, 0x55);
    struct TCase {
        std::uint32_t Rop;
        TColor Expected;
    };
    // Copy, AND, OR, XOR and inverted source, worked out per channel. For red, with source F0 over
    // 80: F0, 80, F0, 70 and 0F.
    const TCase cases[] = {
        {0x00CC0020, TColor::FromRgb(0xF0, 0x0F, 0x55)},
        {0x008800C6, TColor::FromRgb(0x80, 0x00, 0x40)},
        {0x00EE0086, TColor::FromRgb(0xF0, 0x4F, 0xD5)},
        {0x00660046, TColor::FromRgb(0x70, 0x4F, 0x95)},
        {0x00330008, TColor::FromRgb(0x0F, 0xF0, 0xAA)},
    };
    for (const TCase& c : cases) {
        TWmfBuilder wmf;
        wmf.Window(0, 0, 10, 10);
        // A single source pixel stretched over the whole image makes all of it one colour, so one
        // probe is enough.
        wmf.StretchDib(MakePicture(1, 1, 24, "test", source), 0, 0, 10, 10, c.Rop);
        TImageCanvas image(10, 10);
        image.FillRect(image.Bounds(), background);
        PlayMetafile(image, wmf.Finish(0), image.Bounds());
        EXPECT_EQ(image.PixelColor({5, 5}), c.Expected) << std::hex << c.Rop;
    }
}

TEST(WindowsMetafilePlayer, DrawsTextInTheMappedFontSize) {
    PrivateFontService();
    TWmfBuilder wmf;
    wmf.Window(0, 0, 200, 200);  // into 100 x 100: half size
    // The face name field has 32 bytes; the zeros left after the copy end the string.
    std::vector<std::uint8_t> face(32, 0);
    const std::string arial = "Arial";
    std::copy(arial.begin(), arial.end(), face.begin());
    // The first word is the height; negative means character height rather than cell height. The
    // fifth is the weight.
    wmf.Record(0x02FB, {-40, 0, 0, 0, 400, 0, 0, 0, 0}, face);
    wmf.Select(0);
    wmf.Color(0x0209, kBlue);
    wmf.Record(0x0102, {1});
    wmf.Record(0x012E, {24});  // baseline
    // ExtTextOut at (20, 100) "AB" with advances 30 and 40.
    wmf.Record(0x0A32, {100, 20, 2, 0, 'A' | ('B' << 8), 30, 40});
    TFontNotingCanvas recording;
    PlayMetafile(recording, wmf.Finish(1), {0, 0, 100, 100});
    ASSERT_EQ(recording.TextRuns().size(), 1u);
    const TCanvasCall* run = recording.FindTextRun("AB");
    ASSERT_NE(run, nullptr);
    // With baseline alignment the reference point is already the text origin, so it is only
    // halved, from (20, 100) to (10, 50), with no ascent added.
    EXPECT_EQ(run->Points[0], (TPoint{10, 50}));
    // Advances scale like the coordinates, 30 and 40 to 15 and 20, and the height keeps its sign,
    // -40 to -20.
    EXPECT_EQ(run->Advances, (std::vector<int>{15, 20}));
    EXPECT_EQ(run->Color, kBlueColor);
    EXPECT_EQ(recording.Requests[0].Height, -20);
    EXPECT_EQ(recording.FaceNames[0], "Arial");
}

// `extents` is either empty or window width and height followed by viewport width and height; with
// no extents, both records are left out.
std::vector<std::uint8_t> EmfRedRect(int mapMode, std::initializer_list<std::int32_t> rect,
                                     std::initializer_list<std::int32_t> extents = {}) {
    // 100 mm at 10 pixels a millimetre into 100 x 100: one canvas pixel a millimetre.
    TEmfBuilder emf(100, 10);
    emf.Record(17, {mapMode});
    if (extents.size() == 4) {
        const auto e = extents.begin();
        emf.Record(9, {e[0], e[1]});
        emf.Record(11, {e[2], e[3]});
    }
    emf.SolidBrush(1, kRed);
    emf.Select(1);
    emf.NullPen();
    // Written through Record because the coordinates are already in a list, in the order left,
    // top, right, bottom.
    emf.Record(43, rect);
    return emf.Finish(2);
}

// The last two modes use the extents. Isotropic shrinks the 500 x 1000 viewport to 500 x 500 to
// keep the window's square shape, so 200 becomes 100 device pixels and then 10 on the canvas.
// Anisotropic scales y by 500 / 2000, so 400 also ends at 10.
TEST(EnhancedMetafilePlayer, MapsEveryMappingModeOntoTheFrame) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Metafile;
        TRect Expected;
    };
    // The metric and English modes and twips have y growing upwards, hence the negative
    // coordinates. Their units are 0.1 mm, 0.01 mm, 0.01 inch, 0.001 inch and 1/1440 inch. In
    // loenglish 100 is 25.4 mm, which rounds to 25, 200 is 50.8 mm, to 51, and 300 is 76.2 mm, to
    // 76.
    const TCase cases[] = {
        {"text", EmfRedRect(1, {100, 100, 500, 500}), {10, 10, 50, 50}},
        {"lometric", EmfRedRect(2, {100, -100, 500, -500}), {10, 10, 50, 50}},
        {"himetric", EmfRedRect(3, {1000, -1000, 5000, -5000}), {10, 10, 50, 50}},
        {"loenglish", EmfRedRect(4, {100, -100, 200, -300}), {25, 25, 51, 76}},
        {"hienglish", EmfRedRect(5, {1000, -1000, 2000, -3000}), {25, 25, 51, 76}},
        {"twips", EmfRedRect(6, {1440, -1440, 2880, -4320}), {25, 25, 51, 76}},
        {"isotropic", EmfRedRect(7, {200, 200, 1000, 1000}, {1000, 1000, 500, 1000}), {10, 10, 50, 50}},
        {"anisotropic", EmfRedRect(8, {200, 400, 1000, 2000}, {1000, 2000, 500, 500}), {10, 10, 50, 50}},
    };
    for (const TCase& c : cases) ExpectFilledRect(*Play(c.Metafile), c.Expected, kRedColor, c.Name);
}

TEST(EnhancedMetafilePlayer, AppliesTheWorldTransform) {
    TEmfBuilder emf(100, 10);
    // The record holds floats, so their bits are copied into integers; a conversion would store 2
    // instead of the pattern for 2.0f.
    const auto f = [](float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, 4);
        return bits;
    };
    // The matrix doubles both axes and moves x by 100: x = 50 gives 200 device pixels, column 20,
    // and x = 200 gives 500, column 50.
    emf.Record(35, {f(2), f(0), f(0), f(2), f(100), f(0)});
    emf.SolidBrush(1, kRed);
    emf.Select(1);
    emf.NullPen();
    emf.Rectangle(50, 50, 200, 100);
    ExpectFilledRect(*Play(emf.Finish(2)), {20, 10, 50, 20}, kRedColor, "scaled and moved");
}

TEST(EnhancedMetafilePlayer, ClipsToPathsAndRegions) {
    TEmfBuilder emf(100, 10);
    emf.SolidBrush(1, kRed);
    emf.Select(1);
    emf.NullPen();
    emf.Record(59, {});                      // begin path
    // Inside the path bracket the rectangle adds its outline to the path and paints nothing.
    emf.Rectangle(100, 100, 500, 500);
    emf.Record(60, {});                      // end path
    // Mode 5 copies: the path replaces the current clip.
    emf.Record(67, {5});                     // clip to it
    // Region data in device units: one rectangle (300, 0)-(1000, 1000) ANDed in.
    emf.Record(75, {48, 1, 32, 1, 1, 16, 300, 0, 1000, 1000, 300, 0, 1000, 1000});
    // The path leaves 100 to 500 on both axes and the region cuts x below 300, so 300 to 500 by
    // 100 to 500 remains, a tenth of that on the canvas.
    emf.Rectangle(0, 0, 1000, 1000);
    ExpectFilledRect(*Play(emf.Finish(2)), {30, 10, 50, 50}, kRedColor, "path and region");
}

TEST(EnhancedMetafilePlayer, SkipsEmfPlusCommentsAndDrawsTheRecords) {
    TEmfBuilder emf(100, 10);
    // A comment holding EMF+ records, which ask to fill everything.
    emf.Record(70, {12, 0x2B464D45, 0x4001, 0x1C, 0x10});
    emf.SolidBrush(1, kRed);
    emf.Select(1);
    emf.NullPen();
    emf.Rectangle(100, 100, 500, 500);
    // A fill taken from the comment would colour the white ring that this checks.
    ExpectFilledRect(*Play(emf.Finish(2)), {10, 10, 50, 50}, kRedColor, "EMF records");
}

// Offsets in the text record count from its start: type and size take 8 bytes and the 17 values
// before the string 68, so it begins at 76. Its two UTF-16 units share one 32-bit value,
// 0x00E90041 with A in the low half, which puts the advances at 80.
TEST(EnhancedMetafilePlayer, DrawsWideTextWithItsAdvances) {
    PrivateFontService();
    TEmfBuilder emf(100, 10);  // 1000 device pixels into 100
    // 28 bytes of numeric fields and a face name of 32 UTF-16 units: 28 + 64 = 92.
    std::vector<std::uint8_t> logfont(92, 0);
    const auto put32 = [&](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) logfont[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(0, -200);
    put32(16, 700);
    const std::u16string face = u"Arial";
    // Writes only the low byte of each unit; the high bytes stay zero, which holds for ASCII
    // names.
    for (std::size_t i = 0; i < face.size(); ++i) logfont[28 + 2 * i] = std::uint8_t(face[i]);
    emf.Record(82, {3}, logfont);
    emf.Select(3);
    emf.Record(24, {std::int32_t(kRed)});
    // ExtTextOutW: bounds, graphics mode, scales, reference (100, 300), 2 characters
    // at 76, no options, no rectangle, advances at 80.
    emf.Record(84, {0, 0, 0, 0, 1, 0, 0, 100, 300, 2, 76, 0, 0, 0, 0, 0, 80, 0x00E90041, 150, 250});
    TFontNotingCanvas recording;
    PlayMetafile(recording, emf.Finish(4), {0, 0, 100, 100});
    ASSERT_EQ(recording.TextRuns().size(), 1u);
    // The wide character U+00E9 is expected at the canvas as the single byte E9.
    const std::string expected = "A\xE9";
    const TCanvasCall* run = recording.FindTextRun(expected);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Advances, (std::vector<int>{15, 25}));
    EXPECT_EQ(recording.Requests[0].Height, -20);
    EXPECT_EQ(recording.Requests[0].Weight, 700);
    // Text is aligned by its top unless told otherwise, while the canvas takes the baseline, so
    // the font's ascent is added to 30.
    EXPECT_EQ(run->Points[0], (TPoint{10, 30 + recording.Ascents[0]}));
}

TEST(MetafileToPng, RendersOntoWhite) {
    // Half of the 1000-unit window is red, which on a 20-pixel width is columns 10 to 19; column 5
    // shows the white beneath.
    const TDecodedPicture png = DecodePng(MetafileToPng(WmfRedRect({0, 0, 1000, 1000}, 500, 0, 1000, 1000), 20, 10));
    ASSERT_EQ(png.Width, 20);
    EXPECT_EQ(png.Pixel(5, 5), MakeRgb(255, 255, 255));
    EXPECT_EQ(png.Pixel(15, 5), MakeRgb(255, 0, 0));
}

// Both kinds of metafile go onto one page, the second with an AND raster operation; the check is
// that playing and finishing leave exactly one page, not how it looks.
TEST(MetafilePlayer, DrawsOnPdfPages) {
    const std::string path = testing::TempDir() + "metafile.pdf";
    TPdfCanvas pdf(path, 72);
    pdf.BeginPage(100, 100);
    PlayMetafile(pdf, EmfRedRect(1, {100, 100, 500, 500}), {0, 0, 100, 100});
    TWmfBuilder wmf;
    wmf.Window(0, 0, 10, 10);
    wmf.StretchDib(Quarters(), 0, 0, 10, 10, 0x008800C6);
    PlayMetafile(pdf, wmf.Finish(0), {0, 0, 50, 50});
    pdf.Finish();
    EXPECT_EQ(pdf.PageCount(), 1);
}

TEST(MetafilePlayer, TellsWhetherDataCanBePlayed) {
    std::vector<std::uint8_t> headerOnly = WmfRedRect({0, 0, 10, 10}, 0, 0, 5, 5);
    // Keeps the 18-byte header and the size field of the first record, but not its function or
    // parameter.
    headerOnly.resize(18 + 4);
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Data;
        bool Playable;
    } cases[] = {
        {"windows metafile", WmfRedRect({0, 0, 10, 10}, 0, 0, 5, 5), true},
        {"enhanced metafile", EmfRedRect(1, {100, 100, 500, 500}), true},
        {"first record cut off", headerOnly, false},
        {"png", EncodePng(MakePicture(1, 1, 24, "test")), false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlayableMetafile(c.Data), c.Playable) << c.Name;
}

}  // namespace
