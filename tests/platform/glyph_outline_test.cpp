#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/canvas_test_fonts.h"
#include "platform/font_face_data.h"

namespace {

struct TOutlineCase {
    const char* Face;  // Liberation's quadratic outlines, URW's cubic ones
    char Letter;
    int Contours;
    bool Curved;
};

// Every outline names its points step by step, opens each contour with a
// Move and stays within the letter's own cell of the em.
TEST(GlyphOutline, ContoursOfQuadraticAndCubicFacesComeBackAsCubicPaths) {
    const TOutlineCase cases[] = {
        {"Arial", 'O', 2, true},
        {"Arial", 'l', 1, false},
        {"Arial", ' ', 0, false},
        {"Times New Roman", 'B', 3, true},
        {"C059", 'O', 2, true},
        {"Nimbus Sans", 'I', 1, false},
    };
    for (const TOutlineCase& c : cases) {
        SCOPED_TRACE(std::string(c.Face) + " '" + c.Letter + "'");
        const auto font = CanvasTestFont(100, false, false, c.Face);
        const TGlyphOutline& outline = font->GlyphOutline(font->Glyphs()[std::uint8_t(c.Letter)]);
        const int em = font->FaceTables().UnitsPerEm;
        int moves = 0, curves = 0;
        std::size_t points = 0;
        for (const TOutlineStep step : outline.Steps) {
            moves += step == TOutlineStep::Move;
            curves += step == TOutlineStep::Cubic;
            points += step == TOutlineStep::Cubic ? 3 : 1;
        }
        EXPECT_EQ(moves, c.Contours);
        EXPECT_EQ(curves > 0, c.Curved);
        ASSERT_EQ(points, outline.Points.size());
        if (!outline.Steps.empty()) {
            EXPECT_EQ(outline.Steps.front(), TOutlineStep::Move);
        }
        for (const TOutlinePoint& p : outline.Points) {
            EXPECT_GE(p.X, -em / 10);
            EXPECT_LE(p.X, em);
            EXPECT_GE(p.Y, -em / 4);
            EXPECT_LE(p.Y, em);
        }
        // Asked again, the face hands back what it read the first time.
        EXPECT_EQ(&font->GlyphOutline(font->Glyphs()[std::uint8_t(c.Letter)]), &outline);
    }
}

}  // namespace
