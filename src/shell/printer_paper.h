#pragma once
// The paper a document is printed on: the print service's paper of the page
// size when it is a predefined one, else a paper of the page's own size.
#include <cstdint>
#include <string>

class TDocument;

struct TPrinterPaper {
    std::int32_t PaperSize = 0;  // the predefined paper's code; 0 for a size of its own
    // Portrait order, also for a landscape page.
    std::int32_t WidthTenthsMm = 0;
    std::int32_t HeightTenthsMm = 0;
    std::string Media;           // the print service's name of the paper
    bool Landscape = false;
    // The sheet as the page stands on it (landscape: wider than high), in points.
    double SheetWidthPoints = 0;
    double SheetHeightPoints = 0;
};

// round(twips * 100 * 2.54 / 1440)
std::int32_t TwipsToTenthsMm(std::int32_t twips);

TPrinterPaper SetPrinterPaper(const TDocument& doc);
