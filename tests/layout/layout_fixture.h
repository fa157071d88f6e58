#pragma once
// A hidden document measured with the project's own fonts at 96 pixels per
// inch, and helpers to fill its paragraphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout/line_layout.h"
#include "layout/par_line.h"
#include "model/content_builder.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/kerning_pairs.h"
#include "model/paragraph.h"
#include "model/units.h"
#include "platform/code_pages.h"
#include "platform/private_fonts.h"

inline void InstallTestFonts() {
    static const bool installed = [] {
        SetAnsiCodePage(1252);
        SetDefaultLanguage("en-US");
        InstallFontManager(std::make_unique<TFontManager>(PrivateFontService()));
        InstallKerningPairsManager(std::make_unique<TKerningPairsManager>(FontManager()));
        return true;
    }();
    (void)installed;
}

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() { InstallTestFonts(); }

    // Paragraph 0 with this content (the paragraph end is added).
    TParagraph& First(TContentBuilder content) {
        TParagraph& p = doc.GetParagraphs(0);
        p.SetContent(content.End().Bytes());
        return p;
    }
    TParagraph& Next(TContentBuilder content) {
        TParagraph& p = doc.AddParagraph(doc.GetParagraphs(doc.ParagraphCount() - 1));
        p.SetContent(content.End().Bytes());
        return p;
    }
    TParagraph& Laid(TParagraph& p) {
        LayoutParagraph(doc, p);
        return p;
    }

    // The layout font for `format` (size in half-points) and its widths in eighths.
    static const TSharedFont& Font(TCharFormatingState format, const TDocument& d) {
        const int height = d.HalfPointsToFontHeight(ToEighths(format[caSize]));
        format[caSize] = ToEighths(format[caSize]);
        return FontManager().SelectFont(format, height, false);
    }
    std::int32_t TextWidth(const std::string& text, const TCharFormatingState& format = DefaultCharFormat()) {
        const TSharedFont& font = Font(format, doc);
        std::int32_t w = 0;
        for (unsigned char c : text) w += font.Widths[c];
        return w;
    }
    std::int32_t Px8(std::int32_t twips) const { return doc.TwipsToLayout(ToEighths(twips)); }
    // Makes the text width (in eighths) at least `eighths` and less than one twip more.
    void SetTextWidthTwips(std::int32_t twips) {
        TPageParams params = doc.PageParams();
        params.RightMargin = params.PageWidth - params.LeftMargin - twips;
        doc.SetPageParams(params, true);
    }

    TDocument doc{TDocumentMode::Hidden};
};
