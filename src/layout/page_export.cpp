/*
 * Draws pages through the printing path into a PDF or an image. Both exports paginate the whole
 * document first, then open a TPrintScope, which switches flags, palette and scale, and draw
 * through DrawPrintedPage, which refuses to run without the printing flag. The page's screen sizes
 * follow the scope's zoom, so they must be read while it is open.
 */
#include "layout/page_export.h"

#include "foundation/errors.h"
#include "layout/page_painting.h"
#include "layout/pagination.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/units.h"
#include "platform/pdf_canvas.h"

namespace {

constexpr double kTwipsPerPoint = 20.0;

std::vector<std::int32_t> PagesToDraw(const TDocument& doc, const std::vector<std::int32_t>& pages) {
    std::vector<std::int32_t> result;
    // Only an empty list means the whole document; a list holding nothing but bad indexes draws no
    // page. Order and repeats are kept.
    if (pages.empty()) {
        for (std::int32_t i = 0; i < doc.PageCount(); ++i) result.push_back(i);
        return result;
    }
    for (const std::int32_t i : pages)
        if (i >= 0 && i < doc.PageCount()) result.push_back(i);
    return result;
}

}  // namespace

TPrintScope::TPrintScope(TDocument& doc, std::int32_t zoom)
    : Doc_(doc), SavedZoom_(doc.Zoom), SavedStandardPalette_(ColorManager().UsingStandardPalette()) {
    Doc_.SetDocStateFlags(DocStates({dsPrinting, dsNoWindowUpdate}));
    ColorManager().UseStandardPalette();
    // Sets the scales directly, which leaves the desk, the scroll position and the caret alone.
    Doc_.ApplyZoomScales(zoom);
}

TPrintScope::~TPrintScope() {
    Doc_.ApplyZoomScales(SavedZoom_);
    if (!SavedStandardPalette_) ColorManager().UseUserPalette();
    // Must match the number of flags the constructor set.
    Doc_.PopDocStateFlags(2);
}

void DrawPrintedPage(TDocument& doc, std::int32_t pageIndex, TCanvas& canvas, TPoint origin) {
    if (!doc.HasDocState(dsPrinting)) throw EGeneralError("The document is not printing - DrawPrintedPage");
    TPaintTarget target;
    target.Canvas = &canvas;
    DrawPage(doc.GetPages(pageIndex), target, origin, -1);
}

void ExportPdf(TDocument& doc, const std::string& path, const std::vector<std::int32_t>& pages, int pictureDpi) {
    PaginateAll(doc);
    TPdfCanvas pdf(path, kVirtualPrinterDpi);
    pdf.SetPictureResolution(pictureDpi);
    // With a LayoutRes of 96 this is 1200 * 100 / 96 = 1250 percent.
    TPrintScope printing(doc, MulDiv(kVirtualPrinterDpi, 100, doc.LayoutRes));
    const TPageParams& p = doc.PageParams();
    for (const std::int32_t i : PagesToDraw(doc, pages)) {
        // Page sizes are in twips: a width of 12240 gives 612 points.
        pdf.BeginPage(p.PageWidth / kTwipsPerPoint, p.PageHeight / kTwipsPerPoint);
        DrawPrintedPage(doc, i, pdf, {0, 0});
        pdf.EndPage();
    }
    pdf.Finish();
}

std::unique_ptr<TImageCanvas> RenderPageImage(TDocument& doc, std::int32_t pageIndex, std::int32_t zoom) {
    PaginateAll(doc);
    // Checked after pagination, when the page count is complete.
    CheckIndex(pageIndex, doc.PageCount(), "Page", "TDocument", "Pages");
    TPrintScope printing(doc, zoom);
    const TPageParams& p = doc.PageParams();
    auto image = std::make_unique<TImageCanvas>(p.ScreenPageWidth, p.ScreenPageHeight);
    image->FillRect(image->Bounds(), kWhite);
    DrawPrintedPage(doc, pageIndex, *image, {0, 0});
    return image;
}
