// What one typed character costs end to end: the insert step through the
// undo history with typing groups, the line re-broken in place or the
// paragraph laid out again, pagination from the changed page to the last one
// the window shows, the repaint region and the caret, and the deferred
// re-layout of the next pause. A keystroke in the middle of the generated
// 10 MB document is compared with one in a one-page document; the ratio of
// the medians should stay below 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "big_rtf.h"
#include "editing/document_editing.h"
#include "editing/insert_delete_operation.h"
#include "formats/byte_source.h"
#include "formats/rtf_reader.h"
#include "layout/caret.h"
#include "layout/page_desk.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "platform/code_pages.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr std::size_t kBigDocumentBytes = 10 * 1024 * 1024;
constexpr int kKeystrokes = 1000;
constexpr std::int32_t kTextInput = 220;

// A window of about one screen, scrolled to the page being typed on.
class TBenchView : public TDocumentView {
public:
    void ShowModifiedState(bool) override {}
    void ReleaseView(bool) override { delete this; }  // a view frees itself, as its window does
    TRect VisibleDeskRect() const override { return TRect::FromSize(Scroll.X, Scroll.Y, 1000, 800); }
    TPoint DeskExtent() const override { return {1 << 20, 1 << 28}; }
    void ScrollTo(TPoint p) override { Scroll = p; }
    void InvalidateDeskRect(const TRect& rect) override { benchmark::DoNotOptimize(rect); }
    TPoint Scroll;
};

class TBenchViews : public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument&) override {
        Last = new TBenchView;
        return Last;
    }
    TBenchView* Last = nullptr;
};

// The generated document, read as a file would be, in a window.
std::unique_ptr<TDocument> GeneratedDocument(TBenchViews& views, int paragraphs) {
    const std::string rtf = MakeBigRtf(paragraphs);
    auto doc = std::make_unique<TDocument>(TDocumentMode::Windowed, &views);
    TMemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    TRtfOpenContext context{*doc, source};
    if (!OpenRTF(context)) std::fprintf(stderr, "the generated document did not read\n");
    return doc;
}

int ParagraphsFor(std::size_t bytes) {
    int paragraphs = 64;
    while (MakeBigRtf(paragraphs).size() < bytes) paragraphs *= 2;
    return paragraphs;
}

// Median microseconds of a keystroke typed into the middle of a long
// paragraph at or after the document's middle.
double MedianKeystroke(TDocument& doc, TBenchView& view) {
    TDocumentEditing editing(doc);
    std::int32_t par = doc.ParagraphCount() / 2;
    while (par + 1 < doc.ParagraphCount() && doc.GetParagraphs(par).PlainLength() < 400) ++par;
    const std::int32_t page = PageOfLine(doc, par, 0);
    SetShownPageCount(doc, doc.PageCount());
    LayoutDesk(doc);
    view.Scroll = {0, doc.GetPages(page).DeskRect.Top};
    std::int32_t at = doc.GetParagraphs(par).PlainLength() / 2;
    SetCaretAt(doc, par, at, 0, kNeverPreviousLine);
    TOperationManager& history = editing.History();
    const TReformatClock clock = [] { return TClock::now(); };
    const std::string typed = "typing goes on while layout keeps up ";
    std::vector<double> costs;
    for (int k = 0; k < kKeystrokes; ++k) {
        const char c = typed[static_cast<std::size_t>(k) % typed.size()];
        const auto start = TClock::now();
        auto operation = history.NewOperation(kTextInput);
        TChangeSummary summary;
        TFlexibleString stream;
        stream.AppendData(&c, 1);
        PerformStep(operation.get(), TInsertDeleteOperation::Insert(history.Context(), par, at, stream, true), summary);
        ++at;
        summary.CaretPar = summary.SelStartPar = summary.SelEndPar = par;
        summary.CaretOffset = summary.SelStartOffset = summary.SelEndOffset = at;
        summary.CaretLineHint = kNeverPreviousLine;
        doc.SetDocStateFlag(dsTyping);
        history.ApplySummary(summary);
        doc.PopDocStateFlags(1);
        history.AddOperation(std::move(operation));
        // The pause after the keystroke: the queued paragraph is laid out in full.
        editing.ProcessPending(clock, std::chrono::milliseconds(50));
        costs.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
    }
    std::nth_element(costs.begin(), costs.begin() + kKeystrokes / 2, costs.end());
    return costs[kKeystrokes / 2];
}

void BM_TypingKeystrokeRatio(benchmark::State& state) {
    SetAnsiCodePage(1252);
    FontManager();
    TBenchViews views;
    auto big = GeneratedDocument(views, ParagraphsFor(kBigDocumentBytes));
    TBenchView& bigView = *views.Last;
    auto small = GeneratedDocument(views, 8);
    TBenchView& smallView = *views.Last;
    PaginateAll(*small);
    double bigCost = 0, smallCost = 0;
    for (auto _ : state) {
        bigCost = MedianKeystroke(*big, bigView);
        smallCost = MedianKeystroke(*small, smallView);
    }
    const double ratio = bigCost / smallCost;
    state.counters["median_keystroke_10MB_us"] = bigCost;
    state.counters["median_keystroke_one_page_us"] = smallCost;
    state.counters["ratio"] = ratio;
    std::printf("typing keystroke: median %.2f us in 10 MB (%d paragraphs), %.2f us in one page (%d pages), ratio %.2f\n",
                bigCost, big->ParagraphCount(), smallCost, small->PageCount(), ratio);
}
BENCHMARK(BM_TypingKeystrokeRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
