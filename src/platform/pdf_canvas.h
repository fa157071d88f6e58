#pragma once
// A canvas that writes a PDF document, page by page. Callers draw in units of
// their own choosing (printing uses a virtual printer of 1200 units an inch),
// so positions keep their precision instead of being rounded to points. Text
// is written as text in embedded fonts.
#include <string>

#include "platform/surface_canvas.h"

class TPdfCanvas : public TSurfaceCanvas {
public:
    TPdfCanvas(const std::string& path, double unitsPerInch);
    // Finishes the document when Finish was not called; failures are then lost.
    ~TPdfCanvas() override;

    void SetTitle(const std::string& utf8Title);
    // Page sizes are in points (72 an inch).
    void BeginPage(double widthPoints, double heightPoints);
    void EndPage();
    int PageCount() const { return PageCount_; }
    // Writes the rest of the file; EGeneralError when it could not be written.
    void Finish();

    void CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                     TRasterOp op) override;
    void InvertRect(const TRect& r) override;
    void InvertPolygon(std::span<const TPoint> points) override;
    void SetPixel(TPoint p, TColor color) override;

private:
    void CheckStatus(const char* operation) const;

    std::string Path_;
    bool PageOpen_ = false;
    bool Finished_ = false;
    int PageCount_ = 0;
};
