/*
 * Turns drawing calls into a list that can be queried afterwards. Each drawing method obtains a
 * fresh entry from Record and then fills in the fields that its kind uses, leaving the rest at
 * their defaults. PushClip and PopClip also move the shared clip depth, which Record stamps on the
 * entries. Pictures, images and fonts are kept as bare pointers, so they must outlive the entries
 * that name them.
 */
#include "platform/recording_canvas.h"

#include <numeric>

#include "foundation/errors.h"
#include "platform/font_service.h"

// The reference points into Calls_, so it holds until the next Record or Clear; callers fill it
// before recording anything else.
TCanvasCall& TRecordingCanvas::Record(TCanvasCallKind kind) {
    TCanvasCall& call = Calls_.emplace_back();
    call.Kind = kind;
    call.ClipDepth = ClipDepth_;
    return call;
}

std::vector<TCanvasCall> TRecordingCanvas::CallsOf(TCanvasCallKind kind) const {
    std::vector<TCanvasCall> found;
    for (const TCanvasCall& call : Calls_)
        if (call.Kind == kind) found.push_back(call);
    return found;
}

std::string TRecordingCanvas::AllText() const {
    std::string text;
    for (const TCanvasCall& call : Calls_)
        if (call.Kind == TCanvasCallKind::DrawText) text += call.Text;
    return text;
}

// Compares the whole run, so "ab" does not find a run "abc". The pointer goes stale once another
// call is recorded, while CallsOf returns copies that stay valid.
const TCanvasCall* TRecordingCanvas::FindTextRun(std::string_view text) const {
    for (const TCanvasCall& call : Calls_)
        if (call.Kind == TCanvasCallKind::DrawText && call.Text == text) return &call;
    return nullptr;
}

void TRecordingCanvas::FillRect(const TRect& r, TColor color) {
    TCanvasCall& call = Record(TCanvasCallKind::FillRect);
    call.Rect = r;
    call.Color = color;
}

void TRecordingCanvas::FrameRect(const TRect& r, TColor color) {
    TCanvasCall& call = Record(TCanvasCallKind::FrameRect);
    call.Rect = r;
    call.Color = color;
}

void TRecordingCanvas::StrokeLine(TPoint from, TPoint to, const TPen& pen) {
    TCanvasCall& call = Record(TCanvasCallKind::StrokeLine);
    call.Points = {from, to};
    call.Pen = pen;
    call.Color = pen.Color;
}

void TRecordingCanvas::DottedHorizontalLine(int x1, int x2, int y, const TDotPattern& pattern) {
    TCanvasCall& call = Record(TCanvasCallKind::DottedHorizontalLine);
    // The line as a box one pixel high: x1 = 2, x2 = 10, y = 5 gives {2, 5, 10, 6}.
    call.Rect = {x1, y, x2, y + 1};
    call.Pattern = pattern;
    call.Color = pattern.Dot;
}

void TRecordingCanvas::DottedVerticalLine(int x, int y1, int y2, const TDotPattern& pattern) {
    TCanvasCall& call = Record(TCanvasCallKind::DottedVerticalLine);
    call.Rect = {x, y1, x + 1, y2};
    call.Pattern = pattern;
    call.Color = pattern.Dot;
}

void TRecordingCanvas::FillPolygon(std::span<const TPoint> points, TColor color) {
    TCanvasCall& call = Record(TCanvasCallKind::FillPolygon);
    call.Points.assign(points.begin(), points.end());
    call.Color = color;
}

void TRecordingCanvas::FillEllipse(const TRect& bounds, TColor color) {
    TCanvasCall& call = Record(TCanvasCallKind::FillEllipse);
    call.Rect = bounds;
    call.Color = color;
}

void TRecordingCanvas::DrawPicture(const TDecodedPicture& picture, const TRect& target) {
    TCanvasCall& call = Record(TCanvasCallKind::DrawPicture);
    call.Picture = &picture;
    call.Rect = target;
    call.Source = {0, 0, picture.Width, picture.Height};
}

void TRecordingCanvas::CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                                   TRasterOp op) {
    TCanvasCall& call = Record(TCanvasCallKind::CopyPicture);
    call.Picture = &picture;
    call.Rect = target;
    call.Source = source;
    call.Op = op;
}

void TRecordingCanvas::CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) {
    TCanvasCall& call = Record(TCanvasCallKind::CopyImage);
    call.Image = &image;
    call.Rect = TRect::FromSize(target.X, target.Y, source.Width(), source.Height());
    call.Source = source;
}

void TRecordingCanvas::InvertRect(const TRect& r) { Record(TCanvasCallKind::InvertRect).Rect = r; }

void TRecordingCanvas::InvertPolygon(std::span<const TPoint> points) {
    Record(TCanvasCallKind::InvertPolygon).Points.assign(points.begin(), points.end());
}

void TRecordingCanvas::SetPixel(TPoint p, TColor color) {
    TCanvasCall& call = Record(TCanvasCallKind::SetPixel);
    call.Points = {p};
    call.Color = color;
}

void TRecordingCanvas::DrawText(const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                                std::span<const int> advances, TColor color) {
    // Checked before Record, so a run refused here with an exception leaves no entry.
    CheckTextAdvances(bytes, advances);
    TCanvasCall& call = Record(TCanvasCallKind::DrawText);
    call.Font = &font;
    call.Points = {origin};
    call.Text.assign(bytes.begin(), bytes.end());
    call.Advances.assign(advances.begin(), advances.end());
    call.Color = color;
    const TTextMetrics& metrics = font.Metrics();
    // TextRunEnd reads Points and Advances, so both are filled first. Origin {10, 50}, advances 5
    // and 6, ascent 12 and descent 3 give {10, 38, 21, 53}.
    call.Rect = {origin.X, origin.Y - metrics.Ascent, TextRunEnd(call), origin.Y + metrics.Descent};
}

// The entry is made before the depth rises, and PopClip makes its own after lowering it, so a
// matching pair carries the same depth: 0 for the outermost, with 1 on the calls directly between.
void TRecordingCanvas::PushClip(const TRegion& region) {
    TCanvasCall& call = Record(TCanvasCallKind::PushClip);
    call.Clip = region;
    call.Rect = region.Bounds();
    ++ClipDepth_;
}

void TRecordingCanvas::PopClip() {
    // Thrown before anything changes, so a surplus PopClip leaves list and depth as they were.
    if (ClipDepth_ == 0) throw EGeneralError("TCanvas.PopClip: no clip to remove");
    --ClipDepth_;
    Record(TCanvasCallKind::PopClip);
}

// A run without a point counts from 0.
int TextRunEnd(const TCanvasCall& run) {
    return std::accumulate(run.Advances.begin(), run.Advances.end(), run.Points.empty() ? 0 : run.Points[0].X);
}
