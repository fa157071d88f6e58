/*
 * Works out whether a page shows a number, turns it into text and draws it in the top or bottom
 * margin. DrawPageNumber asks PageNumberOf for the number, has FormatPageNumber write it, and
 * measures the text to align it between the side margins. It draws for one margin per call, chosen
 * by `top`.
 */
#include "layout/page_numbers.h"

#include <limits>

#include "foundation/numbers.h"
#include "layout/draw_options.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "platform/canvas.h"

namespace {

enum TPageNumberAlign : std::int32_t { paLeft = 0, paCentred = 1, paRight = 2, paInside = 3, paOutside = 4 };

std::string Lower(std::string s) {
    // Changes ASCII letters only, independent of the locale.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Letters and roman numerals are formatted from 32 bits, so larger numbers stop at the maximum
// instead of wrapping.
std::int32_t Clamped(std::int64_t n) { return n > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(n); }

}  // namespace

std::string FormatPageNumber(std::int32_t format, std::int64_t number) {
    switch (format) {
    case pnLowerLetters: return Lower(FormatLetters(Clamped(number)));
    case pnUpperLetters: return FormatLetters(Clamped(number));
    case pnLowerRoman: return Lower(FormatRoman(Clamped(number)));
    case pnUpperRoman: return FormatRoman(Clamped(number));
    // Decimal and unknown formats print the full 64-bit number.
    default: return std::to_string(number);
    }
}

std::optional<std::int64_t> PageNumberOf(std::int64_t pageIndex, std::int64_t startFrom, std::int64_t hideNums) {
    // With startFrom 3 and hideNums 1, indexes 0 to 2 show nothing and index 3 shows 3 + 2 - 3 =
    // 2. With 1 and 0, index 0 shows 1.
    if (pageIndex < startFrom + hideNums - 1) return std::nullopt;
    return pageIndex + 2 - startFrom;
}

void DrawPageNumber(TDocument& doc, TCanvas& canvas, std::int32_t pageIndex, const TRect& page, bool top,
                    const TDrawOptions& options, const TRegion* invalid) {
    // A PageNumPos of 0 means the top margin, any other value the bottom one.
    if (!options.ProvideNum || (options.PageNumPos == 0) != top) return;
    const auto number = PageNumberOf(pageIndex, options.StartFrom, options.HideNums);
    if (!number) return;
    const std::string text = FormatPageNumber(options.PageNumFmt, *number);
    const TCharFormatingState& format = PageNumberCharFormat();
    const TSharedFont& font = FontManager().SelectFont(format, doc.HalfPointsToScreenFontHeight(format[caSize]),
                                                       doc.HasDocState(dsPrinting));
    int width = 0;
    // Measuring byte by byte works because the text is plain ASCII.
    for (unsigned char c : text) width += font.Widths[c];
    const TPageParams& p = doc.PageParams();
    const int left = page.Left + p.ScreenLeftMargin, right = page.Left + p.ScreenPageWidth - p.ScreenRightMargin;
    const bool odd = pageIndex % 2 != 0;
    int x = left;
    switch (options.PageNumAlign) {
    case paCentred: x = (left + right - width) / 2; break;
    case paRight: x = right - width; break;
    // Indexes count from 0, so the first page is even and has its inside edge on the left.
    case paInside: x = odd ? right - width : left; break;
    case paOutside: x = odd ? left : right - width; break;
    default: break;
    }
    const int bandTop = top ? page.Top : page.Top + p.ScreenPageHeight - p.ScreenBottomMargin;
    const int bandHeight = top ? p.ScreenTopMargin : p.ScreenBottomMargin;
    // Centres the text in the margin: a margin of 96 and a font height of 16 leave 40 above it.
    const int y = bandTop + (bandHeight - font.Metrics.Height) / 2;
    const TRect box = TRect::FromSize(x, y, width, font.Metrics.Height);
    if (invalid != nullptr && !invalid->Intersects(box)) return;
    const TColor color = TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(crSpecialSymbol)));
    // The text is placed by its baseline, hence the added ascent.
    canvas.DrawText(*font.Font, {x, y + font.Metrics.Ascent}, text, color);
}
