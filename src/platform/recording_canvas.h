#pragma once
// A canvas that draws nothing and remembers every call with its arguments, so
// that tests can check what was drawn where: text runs with their positions and
// advances, rectangles, lines, inversions and clips.
#include <string>
#include <vector>

#include "platform/canvas.h"

enum class TCanvasCallKind {
    FillRect,
    FrameRect,
    StrokeLine,
    DottedHorizontalLine,
    DottedVerticalLine,
    FillPolygon,
    FillEllipse,
    DrawPicture,
    CopyPicture,
    CopyImage,
    InvertRect,
    InvertPolygon,
    SetPixel,
    DrawText,
    PushClip,
    PopClip,
};

struct TCanvasCall {
    TCanvasCallKind Kind = TCanvasCallKind::FillRect;
    // Fills, frames, ellipses, inversions, picture and image targets; for a
    // text run the box from the origin along the advances, from the baseline
    // up by the font's ascent and down by its descent; for a clip its bounds.
    TRect Rect;
    TRect Source;                // copied part of a picture or image
    std::vector<TPoint> Points;  // line ends, polygon corners, the pixel, the text origin
    TColor Color;
    TPen Pen;
    TDotPattern Pattern;
    TRasterOp Op = TRasterOp::Copy;
    TRegion Clip;                // the region pushed
    const TDecodedPicture* Picture = nullptr;
    const TImageCanvas* Image = nullptr;
    const TPlatformFont* Font = nullptr;
    std::string Text;            // the bytes of a text run
    std::vector<int> Advances;
    int ClipDepth = 0;           // clips in force when the call was made
};

class TRecordingCanvas : public TCanvas {
public:
    const std::vector<TCanvasCall>& Calls() const { return Calls_; }
    std::vector<TCanvasCall> CallsOf(TCanvasCallKind kind) const;
    std::vector<TCanvasCall> TextRuns() const { return CallsOf(TCanvasCallKind::DrawText); }
    // Every text run's bytes in drawing order.
    std::string AllText() const;
    // The first run whose bytes are `text`, or nullptr.
    const TCanvasCall* FindTextRun(std::string_view text) const;
    int ClipDepth() const { return ClipDepth_; }
    void Clear() { Calls_.clear(); }

    void FillRect(const TRect& r, TColor color) override;
    void FrameRect(const TRect& r, TColor color) override;
    void StrokeLine(TPoint from, TPoint to, const TPen& pen) override;
    void DottedHorizontalLine(int x1, int x2, int y, const TDotPattern& pattern) override;
    void DottedVerticalLine(int x, int y1, int y2, const TDotPattern& pattern) override;
    void FillPolygon(std::span<const TPoint> points, TColor color) override;
    void FillEllipse(const TRect& bounds, TColor color) override;
    void DrawPicture(const TDecodedPicture& picture, const TRect& target) override;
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
    TCanvasCall& Record(TCanvasCallKind kind);

    std::vector<TCanvasCall> Calls_;
    int ClipDepth_ = 0;
};

// Where the end of a recorded text run lies: its origin plus all its advances.
int TextRunEnd(const TCanvasCall& run);
