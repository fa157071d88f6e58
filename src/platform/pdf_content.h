#pragma once
// The operators of one page's content stream, written in the caller's units
// (the page's single transformation maps them to points). The graphics state
// is tracked so that a colour, font or line width is only set when it changes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

struct TGlyphOutline;

class TPdfContent {
public:
    // Starts a page: `unitsToPoints` scales the caller's units, whose y axis
    // runs down from the top of a page `heightPoints` high.
    void Begin(double unitsToPoints, double heightPoints);
    // The operators so far; Begin starts again.
    const std::string& Operators() const { return Ops_; }

    void SetFillColor(TColor color);
    void SetStrokeColor(TColor color);
    void SetLineWidth(double width);

    void Rectangle(const TRect& r);
    void MoveTo(TPoint p);
    void LineTo(TPoint p);
    // Through pixel centres: the point (x + 0.5, y + 0.5).
    void MoveToCentre(TPoint p);
    void LineToCentre(TPoint p);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // Every contour of the outline, each closed.
    void Outline(const TGlyphOutline& outline);
    void ClosePath();
    void Fill(bool evenOdd = false);
    // Filled by the nonzero rule, then stroked.
    void FillAndStroke();
    // Round or butt ends and joins.
    void Stroke(bool round);
    // The current path becomes part of the clip; nothing is painted.
    void Clip();

    void Save();
    void Restore();
    // Until Restore, points are mapped by (a b c d e f) before the page's own transformation.
    void Transform(double a, double b, double c, double d, TPoint offset);

    // An image XObject drawn into `target`.
    void DrawImage(std::string_view name, const TRect& target);

    // Text in `font` at `size` units: BeginText once, then one run after the
    // other. `slant` shears the glyphs to the right; `boldStroke` > 0 strokes
    // their outlines that wide as well as filling them.
    void BeginText(std::string_view font, int size, TPoint origin, double slant, double boldStroke);
    // Glyph k + 1 starts `adjustments[k]` thousandths of the size further
    // left than glyph k's own width puts it (TJ's numbers).
    void ShowGlyphs(std::span<const std::uint16_t> glyphs, std::span<const int> adjustments);
    void EndText();

private:
    struct TState {
        std::optional<TColor> Fill;
        std::optional<TColor> Stroke;
        std::optional<double> LineWidth;
        std::optional<bool> RoundEnds;
        std::string Font;
        int FontSize = 0;
        int RenderMode = 0;
    };
    void Number(std::int64_t value);
    void Operator(std::string_view op);
    void Color(TColor color, std::string_view op);
    void Ends(bool round);

    std::string Ops_;
    TState State_;
    std::vector<TState> Saved_;
};
