#pragma once
// Pages drawn as printing draws them (no special symbols, no selection, no
// page decorations): into a PDF at a virtual printer resolution of 1200 dots
// an inch, and into images at a zoom of the layout resolution.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image_canvas.h"
#include "platform/pdf_picture_rule.h"

class TCanvas;
class TDocument;

inline constexpr std::int32_t kVirtualPrinterDpi = 1200;

// While it lives the document is drawn as on a printer: the printing flags are
// set, printing colours are used and `zoom` (percent, unlimited) scales layout
// pixels to printer pixels. Everything is restored when it ends.
class TPrintScope {
public:
    TPrintScope(TDocument& doc, std::int32_t zoom);
    ~TPrintScope();
    TPrintScope(const TPrintScope&) = delete;
    TPrintScope& operator=(const TPrintScope&) = delete;

private:
    TDocument& Doc_;
    std::int32_t SavedZoom_;
    bool SavedStandardPalette_;
};

// Draws page `pageIndex` with its top-left at `origin`; the document must be
// printing (TPrintScope) and paginated that far.
void DrawPrintedPage(TDocument& doc, std::int32_t pageIndex, TCanvas& canvas, TPoint origin);

// Page indexes from 0; an empty list means every page. Indexes past the end are
// skipped. Pictures are written at `pictureDpi` (see pdf_picture_rule.h; 0 keeps them as they are).
void ExportPdf(TDocument& doc, const std::string& path, const std::vector<std::int32_t>& pages,
               int pictureDpi = kDefaultPdfPictureDpi);
// The page at `zoom` percent of the layout resolution, on white.
std::unique_ptr<TImageCanvas> RenderPageImage(TDocument& doc, std::int32_t pageIndex, std::int32_t zoom);
