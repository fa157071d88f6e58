#include "platform/pdf_canvas.h"

#include <cairo-pdf.h>

#include "foundation/errors.h"
#include "platform/surface_painter.h"

namespace {

// The size of the first page is only known at BeginPage; this one is replaced then.
constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;

std::unique_ptr<TSurfacePainter> CreatePdfPainter(const std::string& path, double unitsPerInch) {
    if (!(unitsPerInch > 0)) throw EGeneralError("TPdfCanvas: the units per inch must be positive");
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kLetterWidth, kLetterHeight);
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw EGeneralError("TPdfCanvas: cannot create \"" + path + "\": " + cairo_status_to_string(status));
    }
    auto painter = std::make_unique<TSurfacePainter>(surface, false);
    cairo_scale(painter->Cr, 72.0 / unitsPerInch, 72.0 / unitsPerInch);
    return painter;
}

}  // namespace

TPdfCanvas::TPdfCanvas(const std::string& path, double unitsPerInch)
    : TSurfaceCanvas(CreatePdfPainter(path, unitsPerInch)), Path_(path) {}

TPdfCanvas::~TPdfCanvas() {
    if (Finished_) return;
    if (PageOpen_) cairo_show_page(Painter().Cr);
    cairo_surface_finish(Painter().Surface);
}

void TPdfCanvas::CheckStatus(const char* operation) const {
    cairo_status_t status = cairo_status(Painter().Cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(Painter().Surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EGeneralError(std::string("TPdfCanvas.") + operation + ": cannot write \"" + Path_ +
                            "\": " + cairo_status_to_string(status));
}

void TPdfCanvas::SetTitle(const std::string& utf8Title) {
    cairo_pdf_surface_set_metadata(Painter().Surface, CAIRO_PDF_METADATA_TITLE, utf8Title.c_str());
}

void TPdfCanvas::BeginPage(double widthPoints, double heightPoints) {
    if (PageOpen_ || Finished_) throw EGeneralError("TPdfCanvas.BeginPage: a page is open or the document is finished");
    if (!(widthPoints > 0 && heightPoints > 0))
        throw EGeneralError("TPdfCanvas.BeginPage: the page size must be positive");
    cairo_pdf_surface_set_size(Painter().Surface, widthPoints, heightPoints);
    PageOpen_ = true;
}

void TPdfCanvas::EndPage() {
    if (!PageOpen_) throw EGeneralError("TPdfCanvas.EndPage: no page is open");
    cairo_show_page(Painter().Cr);
    PageOpen_ = false;
    ++PageCount_;
    CheckStatus("EndPage");
}

void TPdfCanvas::Finish() {
    if (Finished_) return;
    if (PageOpen_) EndPage();
    Finished_ = true;
    cairo_surface_finish(Painter().Surface);
    CheckStatus("Finish");
}

// Paper cannot be inverted: what the operation gives on white paper is painted.
void TPdfCanvas::InvertRect(const TRect& r) { FillRect(r, kBlack); }

void TPdfCanvas::InvertPolygon(std::span<const TPoint> points) { FillPolygon(points, kBlack); }

void TPdfCanvas::SetPixel(TPoint p, TColor color) { FillRect({p.X, p.Y, p.X + 1, p.Y + 1}, color); }

// An AND leaves the paper where the source is white and an OR where it is
// black; the other pixels are painted as they come. A mask ANDed and a picture
// ORed onto it therefore come out as on a screen.
void TPdfCanvas::CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                             TRasterOp op) {
    if (op != TRasterOp::And && op != TRasterOp::Or) {
        PaintPictureNearest(picture, source, target, op != TRasterOp::Copy);
        return;
    }
    const std::uint32_t neutral = op == TRasterOp::And ? 0x00FFFFFFu : 0;
    TDecodedPicture masked = picture;
    for (std::uint32_t& p : masked.Pixels) p = (p & 0x00FFFFFFu) == neutral ? 0 : (p | 0xFF000000u);
    PaintPictureNearestMasked(masked, source, target);
}
