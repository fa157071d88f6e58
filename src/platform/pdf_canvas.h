#pragma once
// A canvas that writes a PDF document, page by page. Callers draw in units of
// their own choosing (printing uses a virtual printer of 1200 units an inch),
// so positions keep their precision instead of being rounded to points. Text
// is written as text in embedded fonts, or as the glyphs' filled outlines
// in a face PDF cannot embed. What is drawn while no page is open is lost.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

class TPdfContent;
class TPdfFont;
class TPdfFonts;
class TPdfImages;
class TPdfWriter;
enum class TPdfPixels;

class TPdfCanvas : public TCanvas {
public:
    TPdfCanvas(const std::string& path, double unitsPerInch);
    // Finishes the document when Finish was not called; failures are then lost.
    ~TPdfCanvas() override;

    void SetTitle(const std::string& utf8Title);
    // The resolution pictures are written at (see pdf_picture_rule.h); 0 keeps
    // every picture as it is.
    void SetPictureResolution(int dpi) { PictureDpi_ = dpi; }
    // Page sizes are in points (72 an inch).
    void BeginPage(double widthPoints, double heightPoints);
    void EndPage();
    int PageCount() const { return int(PageObjects_.size()); }
    // Writes the rest of the file; EGeneralError when it could not be written.
    void Finish();

    void FillRect(const TRect& r, TColor color) override;
    void StrokeLine(TPoint from, TPoint to, const TPen& pen) override;
    void FillPolygon(std::span<const TPoint> points, TColor color) override;
    void FillEllipse(const TRect& bounds, TColor color) override;
    void FillPolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode,
                         TColor color) override;
    void StrokePolyline(std::span<const TPoint> points, const TPen& pen) override;
    void DrawPicture(const TDecodedPicture& picture, const TRect& target) override;
    void DrawPictureSource(TPictureSource& picture, const TRect& target) override;
    void CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                     TRasterOp op) override;
    void CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) override;
    void InvertRect(const TRect& r) override;
    void InvertPolygon(std::span<const TPoint> points) override;
    void SetPixel(TPoint p, TColor color) override;
    void DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances, TColor color) override;
    using TCanvas::DrawText;
    void PushClip(const TRegion& region) override;
    using TCanvas::PushClip;
    void PopClip() override;

private:
    void PaintPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target, TPdfPixels pixels,
                      bool smooth);
    void ShowGlyphs(TPdfFont& pdfFont, const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                    std::span<const int> advances, TColor color);
    void FillGlyphOutlines(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                           std::span<const int> advances, TColor color);
    void ApplyClip(const TRegion& region);
    void WriteDocumentObjects();

    double UnitsPerInch_;
    int PictureDpi_;
    std::unique_ptr<TPdfWriter> Writer_;
    std::unique_ptr<TPdfContent> Content_;
    std::unique_ptr<TPdfFonts> Fonts_;
    std::unique_ptr<TPdfImages> Images_;
    // The clips pushed, each as given: the page's nested q/Q intersect them.
    std::vector<TRegion> Clips_;
    std::vector<int> PageObjects_;
    std::vector<std::uint16_t> Glyphs_;
    std::vector<int> Adjustments_;
    std::string Title_;
    int PagesObject_ = 0;
    int ResourcesObject_ = 0;
    bool PageOpen_ = false;
    double PageWidth_ = 0;
    double PageHeight_ = 0;
    bool Finished_ = false;
};
