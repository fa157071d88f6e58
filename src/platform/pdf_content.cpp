/*
 * Builds a page's content stream by appending operands and operators to one string. The setters
 * compare a value with the tracked state and write only on a change; Save and Restore push and pop
 * that state along with the q and Q they write, so the record keeps matching the reader's. Begin
 * has to come first on a page, because it drops the old operators and writes the page
 * transformation. A path is laid down by the move, line, curve and rectangle methods and used up
 * by a fill, a stroke or Clip; text goes BeginText, ShowGlyphs, EndText.
 */
#include "platform/pdf_content.h"

#include <array>

#include "foundation/errors.h"
#include "platform/font_face_data.h"
#include "platform/pdf_syntax.h"

namespace {

// Operands of Tr: 0 fills the glyphs, 2 fills and then strokes them.
constexpr int kFillRender = 0;
constexpr int kFillStrokeRender = 2;

// A colour channel as rg wants it; three decimals bring every byte back exactly.
const std::array<std::string, 256>& ChannelTexts() {
    // Built on first use and shared from then on. Channel 128 is 128 / 255 = 0.50196, kept as
    // 0.502, and 0.502 * 255 = 128.01 rounds back to 128.
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> t;
        for (int c = 0; c < 256; ++c) AppendReal(t[c], c / 255.0, 3);
        return t;
    }();
    return texts;
}

}  // namespace

void TPdfContent::Begin(double unitsToPoints, double heightPoints) {
    Ops_.clear();
    Saved_.clear();
    // The optionals become empty and so differ from any value, which makes the first setter of a
    // page write its operator. Render mode 0 is what PDF itself starts with, so plain text needs
    // no Tr.
    State_ = {};
    // The matrix maps y to heightPoints - unitsToPoints * y: with 0.75 and 842, y = 100 lands at
    // 842 - 75 = 767.
    AppendReal(Ops_, unitsToPoints, 8);
    Ops_ += " 0 0 ";
    AppendReal(Ops_, -unitsToPoints, 8);
    Ops_ += " 0 ";
    AppendReal(Ops_, heightPoints, 4);
    Ops_ += " cm\n";
}

void TPdfContent::Number(std::int64_t value) {
    AppendInt(Ops_, value);
    Ops_ += ' ';
}

void TPdfContent::Operator(std::string_view op) {
    Ops_ += op;
    Ops_ += '\n';
}

void TPdfContent::Color(TColor color, std::string_view op) {
    const auto& channel = ChannelTexts();
    Ops_ += channel[color.Red()];
    Ops_ += ' ';
    Ops_ += channel[color.Green()];
    Ops_ += ' ';
    Ops_ += channel[color.Blue()];
    Ops_ += ' ';
    Operator(op);
}

void TPdfContent::SetFillColor(TColor color) {
    if (State_.Fill == color) return;
    State_.Fill = color;
    Color(color, "rg");
}

void TPdfContent::SetStrokeColor(TColor color) {
    if (State_.Stroke == color) return;
    State_.Stroke = color;
    Color(color, "RG");
}

void TPdfContent::SetLineWidth(double width) {
    if (State_.LineWidth == width) return;
    State_.LineWidth = width;
    AppendReal(Ops_, width);
    Ops_ += ' ';
    Operator("w");
}

void TPdfContent::Ends(bool round) {
    if (State_.RoundEnds == round) return;
    State_.RoundEnds = round;
    Operator(round ? "1 J 1 j" : "0 J 0 j");
}

void TPdfContent::Rectangle(const TRect& r) {
    Number(r.Left);
    Number(r.Top);
    Number(r.Width());
    Number(r.Height());
    Operator("re");
}

void TPdfContent::MoveTo(TPoint p) {
    Number(p.X);
    Number(p.Y);
    Operator("m");
}

void TPdfContent::LineTo(TPoint p) {
    Number(p.X);
    Number(p.Y);
    Operator("l");
}

void TPdfContent::MoveToCentre(TPoint p) {
    // Counted in halves so that the centre stays a whole number: X = 10 gives 21 halves, which is
    // 10.5. The cast comes first so that the doubling is done in 64 bits.
    AppendHalves(Ops_, 2 * std::int64_t(p.X) + 1);
    Ops_ += ' ';
    AppendHalves(Ops_, 2 * std::int64_t(p.Y) + 1);
    Operator(" m");
}

void TPdfContent::LineToCentre(TPoint p) {
    AppendHalves(Ops_, 2 * std::int64_t(p.X) + 1);
    Ops_ += ' ';
    AppendHalves(Ops_, 2 * std::int64_t(p.Y) + 1);
    Operator(" l");
}

void TPdfContent::MoveTo(double x, double y) {
    AppendReal(Ops_, x);
    Ops_ += ' ';
    AppendReal(Ops_, y);
    Operator(" m");
}

void TPdfContent::LineTo(double x, double y) {
    AppendReal(Ops_, x);
    Ops_ += ' ';
    AppendReal(Ops_, y);
    Operator(" l");
}

void TPdfContent::Outline(const TGlyphOutline& outline) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < outline.Steps.size(); ++k) {
        // A Move or Line takes one point and a Cubic three, so Move, Line, Cubic read points 0, 1
        // and 2 to 4. Points must hold as many as the steps ask for.
        const TOutlinePoint* p = &outline.Points[at];
        switch (outline.Steps[k]) {
        case TOutlineStep::Move:
            // A Move ends the contour before it; the first step has none to end, and the last
            // contour is closed after the loop.
            if (k > 0) ClosePath();
            MoveTo(p->X, p->Y);
            ++at;
            break;
        case TOutlineStep::Line:
            LineTo(p->X, p->Y);
            ++at;
            break;
        case TOutlineStep::Cubic:
            CurveTo(p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y);
            at += 3;
            break;
        }
    }
    if (!outline.Steps.empty()) ClosePath();
}

void TPdfContent::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    for (const double v : {x1, y1, x2, y2, x3, y3}) {
        AppendReal(Ops_, v);
        Ops_ += ' ';
    }
    Operator("c");
}

void TPdfContent::ClosePath() { Operator("h"); }

void TPdfContent::Fill(bool evenOdd) { Operator(evenOdd ? "f*" : "f"); }

void TPdfContent::FillAndStroke() { Operator("B"); }

void TPdfContent::Stroke(bool round) {
    Ends(round);
    Operator("S");
}

void TPdfContent::Clip() { Operator("W n"); }

void TPdfContent::Save() {
    Saved_.push_back(State_);
    Operator("q");
}

void TPdfContent::Restore() {
    if (Saved_.empty()) throw EGeneralError("TPdfContent.Restore: nothing was saved");
    // Q gives the reader its older colours, font and widths back. Without the same step here, a
    // setter could skip a value that is no longer in force.
    State_ = std::move(Saved_.back());
    Saved_.pop_back();
    Operator("Q");
}

void TPdfContent::Transform(double a, double b, double c, double d, TPoint offset) {
    // Glyph scales are small: 12 / 2048 is 0.005859375, which three decimals would turn into
    // 0.006, over 2% too large.
    for (const double v : {a, b, c, d}) {
        AppendReal(Ops_, v, 8);
        Ops_ += ' ';
    }
    Number(offset.X);
    Number(offset.Y);
    Operator("cm");
}

// The image's unit square stands upright in PDF; the page's y axis runs down,
// so the square is flipped back onto the target.
void TPdfContent::DrawImage(std::string_view name, const TRect& target) {
    // The q and Q are written directly, without Save, because no tracked value changes between
    // them.
    Ops_ += "q ";
    Number(target.Width());
    Ops_ += "0 0 ";
    // With Top 20 and Bottom 50 the image's upper edge, y = 1, lands at 50 - 30 = 20.
    Number(-std::int64_t(target.Height()));
    Number(target.Left);
    Number(target.Bottom);
    Ops_ += "cm /";
    Ops_ += name;
    Operator(" Do Q");
}

void TPdfContent::BeginText(std::string_view font, int size, TPoint origin, double slant, double boldStroke) {
    const int mode = boldStroke > 0 ? kFillStrokeRender : kFillRender;
    if (mode == kFillStrokeRender) SetLineWidth(boldStroke);
    Ops_ += "BT\n";
    // Font, size and render mode outlast ET, so a run in the same font needs no new Tf, while a
    // plain run after a bold one must write 0 Tr.
    if (State_.Font != font || State_.FontSize != size) {
        State_.Font = font;
        State_.FontSize = size;
        Ops_ += '/';
        Ops_ += font;
        Ops_ += ' ';
        Number(size);
        Operator("Tf");
    }
    if (State_.RenderMode != mode) {
        State_.RenderMode = mode;
        Number(mode);
        Operator("Tr");
    }
    // Glyphs stand upright although the page's y axis runs down.
    Ops_ += "1 0 ";
    // The matrix is 1 0 slant -1 x y: with a slant of 0.2, a glyph point 10 above the baseline
    // moves 2 to the right.
    if (slant != 0) AppendReal(Ops_, slant);
    else Ops_ += '0';
    Ops_ += " -1 ";
    Number(origin.X);
    Number(origin.Y);
    Operator("Tm");
}

void TPdfContent::ShowGlyphs(std::span<const std::uint16_t> glyphs, std::span<const int> adjustments) {
    Ops_ += "[<";
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        AppendHex4(Ops_, glyphs[k]);
        // The hex string is broken only for a non-zero adjustment: glyphs 0x24, 0x41, 0x42 with 0
        // and 15 give [<00240041>15<0042>]TJ. The last glyph has no adjustment, so one fewer than
        // the glyphs is enough.
        if (k + 1 < glyphs.size() && adjustments[k] != 0) {
            Ops_ += '>';
            AppendInt(Ops_, adjustments[k]);
            Ops_ += '<';
        }
    }
    Operator(">]TJ");
}

void TPdfContent::EndText() { Operator("ET"); }
