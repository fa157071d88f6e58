/*
 * Works out the paper for a document from its page size. The size is looked up upright; a
 * predefined paper gets a standard media name, and any other gets a custom one. Sides are swapped
 * back at the end for landscape.
 */
#include "shell/printer_paper.h"

#include <cmath>
#include <utility>

#include "model/document.h"
#include "model/page_sizes.h"
#include "platform/print_service.h"

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kPointsPerTenthMm = 72.0 / 254.0;

}  // namespace

std::int32_t TwipsToTenthsMm(std::int32_t twips) {
    // For example, 11906 twips give 2100.09, rounded to 2100 tenths, or 210 mm.
    return static_cast<std::int32_t>(std::lround(twips * 100 * 2.54 / 1440));
}

TPrinterPaper SetPrinterPaper(const TDocument& doc) {
    const TPageParams& p = doc.PageParams();
    TPrinterPaper paper;
    paper.Landscape = p.Landscape != 0;
    // A landscape page keeps its sides swapped; the papers are known upright.
    std::int32_t width = p.PageWidth, height = p.PageHeight;
    if (paper.Landscape) std::swap(width, height);
    paper.PaperSize = PaperSizeFor(width, height);
    paper.WidthTenthsMm = TwipsToTenthsMm(width);
    paper.HeightTenthsMm = TwipsToTenthsMm(height);
    double sheetWidth = width / kTwipsPerPoint, sheetHeight = height / kTwipsPerPoint;
    if (paper.PaperSize != 0) {
        const int info = FindPageSize(width, height);
        const TPredefinedPageInfo& predefined = GetPredefinedPageInfos(info);
        // StandardMediaName is given hundredths of a millimetre, not tenths: 12240 twips become
        // 21590.
        paper.Media = StandardMediaName(static_cast<int>(std::lround(predefined.Width * 2540.0 / 1440)),
                                        static_cast<int>(std::lround(predefined.Height * 2540.0 / 1440)));
    }
    if (paper.Media.empty()) {
        // Without a standard name the paper counts as custom, so the code is cleared even if one
        // was found.
        paper.PaperSize = 0;
        paper.Media = CustomMediaName(paper.WidthTenthsMm, paper.HeightTenthsMm);
    } else {
        // A named paper takes its points from the rounded tenths: 2100 gives 595.28.
        sheetWidth = paper.WidthTenthsMm * kPointsPerTenthMm;
        sheetHeight = paper.HeightTenthsMm * kPointsPerTenthMm;
    }
    if (paper.Landscape) std::swap(sheetWidth, sheetHeight);
    paper.SheetWidthPoints = sheetWidth;
    paper.SheetHeightPoints = sheetHeight;
    return paper;
}
