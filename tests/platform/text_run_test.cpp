// Text on an image canvas. Glyph pixels differ between library versions, so
// these tests check only where ink falls, never what it looks like.
#include <gtest/gtest.h>

#include <numeric>

#include "foundation/errors.h"
#include "platform/canvas_test_fonts.h"
#include "platform/image_canvas.h"

namespace {

constexpr TColor kRed = TColor::FromRgb(255, 0, 0);

// The smallest rectangle holding every pixel that is not white.
TRect InkBox(const TImageCanvas& c) {
    TRect box{c.Width(), c.Height(), 0, 0};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.PixelColor({x, y}) != kWhite) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.IsEmpty() ? TRect{} : box;
}

class TextRun : public ::testing::Test {
protected:
    TextRun() : Canvas(300, 100) { Canvas.FillRect(Canvas.Bounds(), kWhite); }
    void Draw(const TPlatformFont& font, TPoint origin, const std::string& text, const std::vector<int>& advances,
              TColor color = kBlack) {
        Canvas.DrawText(font, origin, Bytes(text), advances, color);
    }
    TImageCanvas Canvas;
};

TEST_F(TextRun, InkLiesWithinTheRunsBox) {
    const auto font = CanvasTestFont(40);
    const std::string text = "Hxgf";
    const auto advances = FontAdvances(*font, text);
    const TPoint origin{20, 60};
    Draw(*font, origin, text, advances);
    const TRect ink = InkBox(Canvas);
    ASSERT_FALSE(ink.IsEmpty());
    const int end = std::accumulate(advances.begin(), advances.end(), origin.X);
    const TTextMetrics& m = font->Metrics();
    // Italic-free glyphs may overhang their cell by a pixel or two, no more.
    EXPECT_GE(ink.Left, origin.X - 3);
    EXPECT_LE(ink.Right, end + 3);
    EXPECT_GE(ink.Top, origin.Y - m.Ascent);
    EXPECT_LE(ink.Bottom, origin.Y + m.Descent);
    EXPECT_LT(ink.Top, origin.Y - 20);     // the H reaches well above the baseline
    EXPECT_GT(ink.Bottom, origin.Y + 5);   // and the g well below it
}

TEST_F(TextRun, GlyphsStandExactlyWhereTheAdvancesPutThem) {
    const auto font = CanvasTestFont(30);
    Draw(*font, {10, 50}, "II", {70, 5});
    TImageCanvas separate(300, 100);
    separate.FillRect(separate.Bounds(), kWhite);
    separate.DrawText(*font, {10, 50}, Bytes("I"), std::vector<int>{5}, kBlack);
    separate.DrawText(*font, {80, 50}, Bytes("I"), std::vector<int>{5}, kBlack);
    EXPECT_EQ(Canvas.ToPicture().Pixels, separate.ToPicture().Pixels);
    EXPECT_FALSE(InkBox(Canvas).IsEmpty());
}

TEST_F(TextRun, DrawnInTheGivenColour) {
    const auto font = CanvasTestFont(30);
    Draw(*font, {10, 50}, "W", FontAdvances(*font, "W"), kRed);
    bool inked = false;
    for (int y = 0; y < Canvas.Height(); ++y)
        for (int x = 0; x < Canvas.Width(); ++x) {
            const TColor p = Canvas.PixelColor({x, y});
            if (p == kWhite) continue;
            inked = true;
            EXPECT_EQ(p.Red(), 255);  // red blended over white keeps its red
            EXPECT_EQ(p.Green(), p.Blue());
        }
    EXPECT_TRUE(inked);
}

TEST_F(TextRun, UnderlineAndStrikeOutSpanTheAdvances) {
    const auto font = CanvasTestFont(40, true, true);
    const TPoint origin{20, 60};
    // Spaces have no ink of their own: what is drawn are the two lines.
    Draw(*font, origin, "   ", {30, 30, 30});
    const TRect ink = InkBox(Canvas);
    EXPECT_EQ(ink.Left, origin.X);
    EXPECT_EQ(ink.Right, origin.X + 90);
    int belowRows = 0, aboveRows = 0;
    for (int y = 0; y < Canvas.Height(); ++y) {
        if (Canvas.PixelColor({origin.X + 45, y}) != kBlack) continue;
        EXPECT_EQ(Canvas.PixelColor({origin.X, y}), kBlack);
        EXPECT_EQ(Canvas.PixelColor({origin.X + 89, y}), kBlack);
        (y > origin.Y ? belowRows : aboveRows) += 1;
        EXPECT_NE(y, origin.Y);
    }
    EXPECT_GE(belowRows, 1);
    EXPECT_GE(aboveRows, 1);
    EXPECT_LE(belowRows + aboveRows, 8);
}

TEST_F(TextRun, ClippedAway) {
    const auto font = CanvasTestFont(40, true);
    {
        TClipScope clip(Canvas, TRect{0, 0, 300, 30});
        Draw(*font, {20, 90}, "Hg", FontAdvances(*font, "Hg"));
    }
    EXPECT_TRUE(InkBox(Canvas).IsEmpty());
}

TEST_F(TextRun, OneAdvanceForEveryCharacter) {
    const auto font = CanvasTestFont(20);
    EXPECT_THROW(Draw(*font, {0, 50}, "abc", {1, 2}), EGeneralError);
    Draw(*font, {0, 50}, "", {});
    EXPECT_TRUE(InkBox(Canvas).IsEmpty());
}

TEST_F(TextRun, SymbolAndSynthesisedStylesDraw) {
    // The symbol face has no bold file, so its bold is made up while drawing.
    TFontRequest request;
    request.FaceName = "Symbol";
    request.CharSet = kSymbolCharSet;
    request.Height = -30;
    request.Weight = 700;
    request.Italic = true;
    const auto symbol = PrivateFontService().CreateFont(request);
    Canvas.DrawText(*symbol, {20, 60}, "\xB7", kBlack);
    EXPECT_FALSE(InkBox(Canvas).IsEmpty());
}

}  // namespace
