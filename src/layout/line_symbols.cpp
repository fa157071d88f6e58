// The symbols drawn in place of characters: tab arrows and leaders, the
// line-break arrow, the page-break label and the optional-hyphen marker.
#include <algorithm>

#include "foundation/string_table.h"
#include "layout/line_drawer.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/tab_table.h"
#include "model/color_scheme.h"
#include "platform/canvas.h"

namespace {

// Each entry is x, y, width and height in pixels from the symbol's box corner. FillSymbol adds
// them unscaled, so the arrows keep their size at every zoom.
constexpr int kTabArrow[][4] = {{0, 2, 6, 1}, {6, 0, 2, 5}, {8, 1, 2, 3}, {9, 2, 3, 1}};
constexpr int kLineBreakArrow[][4] = {{0, 4, 9, 1}, {1, 3, 2, 3}, {2, 2, 2, 5}, {9, 0, 1, 4}};
constexpr std::int32_t kLineBreakWidth = 11;  // layout pixels
constexpr std::int32_t kPageBreakLabelString = 1080;
constexpr std::int32_t kMarkFontSize = 16;    // half-points

std::uint8_t LeaderGlyph(std::uint8_t leader) {
    switch (leader) {
    case 1: return '.';
    case 2: return '-';
    case 3: return '_';
    default: return 0;
    }
}

}  // namespace

void TLineDrawer::FillSymbol(std::int32_t boxX, std::int32_t boxY, const int (*rects)[4], int count) {
    const TColor color = RoleColor(crSpecialSymbol);
    for (int i = 0; i < count; ++i)
        Fill(TRect::FromSize(boxX + rects[i][0], boxY + rects[i][1], rects[i][2], rects[i][3]), color);
}

void TLineDrawer::DrawTab(std::uint8_t aux) {
    // The tab's width needs the boundary after C_, which exists only while C_ is below Count.
    if (C_ >= Line_.Count) return;
    // Must come before Font_ is read, since the ascent and the leader's glyph width depend on the
    // selected font.
    SelectIfDirty();
    const std::int32_t left = X(C_), w = X(C_ + 1) - X(C_);
    const std::int32_t top = B_ + Raise() - Font_->Ascent;
    if (Visible_) DrawTabArrow(left, top, w);
    // The tag byte holds 16 * leader + kind, as TabWidth stored it: 35 means leader 2, kind 3. The
    // leader is drawn even when the arrow is not.
    DrawLeader(static_cast<std::uint8_t>(aux >> 4), static_cast<std::uint8_t>(aux & 15), left, w);
}

void TLineDrawer::DrawTabArrow(std::int32_t left, std::int32_t top, std::int32_t w) {
    FillSymbol(left + (w - 10) / 2, top + (Font_->Ascent - 5) / 2, kTabArrow, 4);
}

// The leader ends flush with the tab, or sits in the middle of a centred one.
void TLineDrawer::DrawLeader(std::uint8_t leader, std::uint8_t kind, std::int32_t left, std::int32_t w) {
    const std::uint8_t glyph = LeaderGlyph(leader);
    if (glyph == 0) return;
    const std::int32_t g = Font_->Widths[glyph];
    // Guards the division by g and skips tabs that were given no room.
    if (g <= 0 || w <= 0) return;
    const std::int32_t n = w / g;
    if (n < 1) return;
    // A tab 50 wide with glyphs of 8 holds 6 and leaves 2 over: the row starts 2 in, or 1 in for a
    // centred tab.
    const std::int32_t offset = kind == tkCentred ? (w % g) / 2 : w % g;
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n), glyph);
    const std::vector<int> advances(static_cast<std::size_t>(n), g);
    Canvas_.DrawText(*Font_->Font, ToSurface(TPoint{left + offset, Baseline()}), bytes, advances, TextColor_);
}

void TLineDrawer::DrawLineBreakArrow() {
    if (C_ >= Line_.Count) return;
    SelectIfDirty();
    // The arrow is centred in a nominal scaled width, not in the distance between the character's
    // boundaries.
    const std::int32_t cw = Doc_.LayoutToScreenMargin(kLineBreakWidth);
    const std::int32_t top = B_ + Raise() - Font_->Ascent;
    FillSymbol(X(C_) + (cw - 11) / 2, top + (Font_->Ascent - 7) / 2, kLineBreakArrow, 4);
}

void TLineDrawer::DrawPageBreakLabel() {
    if (C_ >= Line_.Count) return;
    const TSharedFont& mark =
        FontManager().SelectFont(MarkCharFormat(), Doc_.HalfPointsToScreenFontHeight(kMarkFontSize), Printing_);
    FontDirty_ = true;  // the text font must be selected again
    const std::string label = GetStr(kPageBreakLabelString);
    std::int32_t sw = 0;
    for (unsigned char c : label) sw += mark.Widths[c];
    const std::int32_t sh = mark.Metrics.Height;
    const std::int32_t cw = X(C_ + 1) - X(C_), x0 = X(C_);
    // Limiting lw to the character's width keeps side from going negative; a label wider than that
    // starts at x0 and runs on past the right.
    const std::int32_t lw = std::min(sw, cw), side = (cw - lw) / 2;
    const std::int32_t top = B_ + Raise() - mark.Ascent;
    // At least 3 pixels must be left over, so each rule is at least 1 wide. With cw 100 and a
    // label of 40, each rule is 30.
    if (lw < cw - 2) {
        // Rule thickness follows the zoom but never falls to 0, which would make the rules vanish.
        const std::int32_t t = std::max(1, Doc_.LayoutToScreen(1));
        const std::int32_t y = top + sh / 2 - t / 2;
        const TColor color = RoleColor(crSpecialSymbol);
        Fill(TRect::FromSize(x0, y, side, t), color);
        Fill(TRect::FromSize(x0 + side + lw, y, side, t), color);
    }
    Canvas_.DrawText(*mark.Font, ToSurface(TPoint{x0 + side, top + mark.Metrics.Ascent}), label,
                     RoleColor(crAutoText));
}

void TLineDrawer::DrawOptionalHyphenMarker() {
    if (C_ >= Line_.Count) return;
    SelectIfDirty();
    // The midpoint is the boundary itself when the character has no width, so the marker shows
    // even then.
    const std::int32_t xm = (X(C_) + X(C_ + 1)) / 2;
    const std::int32_t y0 = B_ + Raise() - Font_->Ascent + 2;
    // The bar starts 2 below the top of the text and ends 2 above its bottom: ascent 12 and
    // descent 4 give a height of 12.
    const std::int32_t h = Font_->Ascent + Font_->Descent - 4;
    const TColor color = RoleColor(crSpecialSymbol);
    Fill(TRect::FromSize(xm, y0, 1, h), color);
    Fill(TRect::FromSize(xm + 1, y0 - 1, 3, 1), color);
    Fill(TRect::FromSize(xm - 3, y0 + h, 3, 1), color);
}
