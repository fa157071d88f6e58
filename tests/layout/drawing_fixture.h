#pragma once
// Drawing lines onto a recording canvas: a document with the project's fonts,
// lines laid out for real or built by hand with chosen boundaries.
#include <memory>

#include "layout/line_drawing.h"
#include "layout/line_metrics.h"
#include "layout/pagination.h"
#include "layout/screen_x.h"
#include "layout_fixture.h"
#include "platform/recording_canvas.h"

class DrawingTest : public LayoutTest {
protected:
    // A line over the whole of paragraph 0's content `text` (no end mark),
    // every character `eighths` wide from boundary 0.
    TParLine& HandMadeLine(const std::string& text, std::int32_t eighths) {
        TParagraph& p = doc.GetParagraphs(0);
        p.SetContent(text.data(), static_cast<std::int32_t>(text.size()));
        p.DiscardLayout();
        auto line = std::make_unique<TParLine>(p);
        line->Count = static_cast<std::int32_t>(text.size());
        line->ByteLength = line->Count;
        for (std::int32_t k = 0; k <= line->Count; ++k) line->Positions.push_back(EncodeBoundary(k * eighths, false));
        line->Ascent = 12;
        line->Descent = 3;
        line->Height = 15;
        p.Lines.push_back(std::move(line));
        return *p.Lines.back();
    }
    // Draws the line with the page's left edge and the line's top at (0, 0).
    TRecordingCanvas Record(const TParLine& line) {
        TRecordingCanvas canvas;
        TLineSurface surface;
        surface.Canvas = &canvas;
        surface.VisibleWidth = 10000;
        surface.VisibleHeight = 10000;
        DrawLineContent(doc, line, surface, nullptr);
        return canvas;
    }
    // The page-relative x of every character drawn in text runs, in order.
    static std::vector<int> CharXs(const TRecordingCanvas& canvas) {
        std::vector<int> xs;
        for (const TCanvasCall& run : canvas.TextRuns()) {
            int x = run.Points.at(0).X;
            for (int a : run.Advances) {
                xs.push_back(x);
                x += a;
            }
        }
        return xs;
    }
    std::int32_t Margin() const { return doc.PageParams().ScreenLeftMargin; }
};
