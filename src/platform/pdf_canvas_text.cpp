// Text on a PDF page: one TJ run a call, the glyphs the font service chose
// for the bytes, and the explicit advances kept exactly by adjusting each
// glyph against the width the font itself gives it. A face PDF cannot embed
// is drawn glyph by glyph as filled outlines at the same places.
#include "platform/code_pages.h"
#include "platform/font_face_data.h"
#include "platform/font_service.h"
#include "platform/pdf_canvas.h"
#include "platform/pdf_content.h"
#include "platform/pdf_fonts.h"
#include "platform/text_decorations.h"

namespace {

// Outlines widened by a 24th of the size on each side, as fonts are made bold
// on the screen, and slanted by a fifth for italic.
constexpr double kBoldStrokePerEm = 1.0 / 24;
constexpr double kSyntheticSlant = 0.2;

// a / b to the nearest integer, halves away from zero; b > 0.
int RoundedQuotient(std::int64_t a, std::int64_t b) {
    return int(a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b));
}

}  // namespace

void TPdfCanvas::DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                          std::span<const int> advances, TColor color) {
    CheckTextAdvances(bytes, advances);
    if (bytes.empty() || !PageOpen_ || font.PixelsPerEm() <= 0) return;
    if (TPdfFont* pdfFont = Fonts_->FontFor(font, *Writer_)) ShowGlyphs(*pdfFont, font, origin, bytes, advances, color);
    else FillGlyphOutlines(font, origin, bytes, advances, color);
    for (const TRect& line : TextDecorations(font, origin, advances)) FillRect(line, color);
}

void TPdfCanvas::ShowGlyphs(TPdfFont& pdfFont, const TPlatformFont& font, TPoint origin,
                            std::span<const std::uint8_t> bytes, std::span<const int> advances, TColor color) {
    const int size = font.PixelsPerEm();
    const auto& glyphOf = font.Glyphs();
    const int charSet = font.Request().CharSet;
    Glyphs_.clear();
    Adjustments_.clear();
    // Both in thousandths of the size from the origin: where the reader's
    // pen stands after each glyph, and where the layout wants it.
    std::int64_t pen = 0;
    std::int64_t wanted = 0;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const std::uint32_t glyph = glyphOf[bytes[k]];
        if (!pdfFont.Uses(glyph)) {
            const char32_t ch = DecodeByte(bytes[k], charSet);
            pdfFont.Use(glyph, ch == 0xFFFD ? 0 : ch);
        }
        Glyphs_.push_back(std::uint16_t(glyph));
        pen += pdfFont.Width(glyph);
        wanted += advances[k];
        if (k + 1 == bytes.size()) break;
        const int adjustment = RoundedQuotient(pen * size - wanted * 1000, size);
        Adjustments_.push_back(adjustment);
        pen -= adjustment;
    }
    const TSyntheticStyle synthetic = SyntheticStyle(font);
    const double boldStroke = synthetic.Bold ? size * kBoldStrokePerEm : 0;
    Content_->SetFillColor(color);
    if (synthetic.Bold) Content_->SetStrokeColor(color);
    Content_->BeginText(pdfFont.ResourceName(), size, origin, synthetic.Italic ? kSyntheticSlant : 0, boldStroke);
    Content_->ShowGlyphs(Glyphs_, Adjustments_);
    Content_->EndText();
}

// Each glyph's path stays in font units; its own transformation scales it to
// the size, stands it upright on the page and moves it to its pen position.
void TPdfCanvas::FillGlyphOutlines(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                                   std::span<const int> advances, TColor color) {
    const double scale = double(font.PixelsPerEm()) / font.FaceTables().UnitsPerEm;
    const TSyntheticStyle synthetic = SyntheticStyle(font);
    const double slant = synthetic.Italic ? kSyntheticSlant : 0;
    Content_->SetFillColor(color);
    if (synthetic.Bold) Content_->SetStrokeColor(color);
    TPoint pen = origin;
    for (std::size_t k = 0; k < bytes.size(); pen.X += advances[k++]) {
        const TGlyphOutline& outline = font.GlyphOutline(font.Glyphs()[bytes[k]]);
        if (outline.Steps.empty()) continue;
        Content_->Save();
        Content_->Transform(scale, 0, slant * scale, -scale, pen);
        Content_->Outline(outline);
        if (synthetic.Bold) {
            Content_->SetLineWidth(font.PixelsPerEm() * kBoldStrokePerEm / scale);
            Content_->FillAndStroke();
        } else {
            Content_->Fill();
        }
        Content_->Restore();
    }
}
