// What one typed character costs in layout: the edit, the line re-broken in
// place (or the paragraph laid out again), pagination from the changed page
// up to the page the window shows, the repaint region, and the deferred
// re-layout the next pause brings. The cost must not grow with the document:
// a keystroke in the middle of 10 MB is compared with one in a one-page
// document, and the ratio of the medians is printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "layout/layout_summary.h"
#include "layout/line_layout.h"
#include "layout/page.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "layout/par_reformating_manager.h"
#include "layout/repaint_line.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr std::size_t kBigDocumentBytes = 10 * 1024 * 1024;
constexpr int kKeystrokes = 1000;
constexpr std::int32_t kShownPages = 2;
constexpr std::int32_t kTypedParagraphModel = 5;  // the first paragraph of six sentences

class TNullView : public TDocumentView {
public:
    void ShowModifiedState(bool) override {}
    void ReleaseView(bool) override { delete this; }  // a view frees itself, as its window does
    TRect VisibleDeskRect() const override { return {0, 0, 1 << 20, 1 << 20}; }
    void InvalidateDeskRect(const TRect& rect) override { benchmark::DoNotOptimize(rect); }
};

class TNullViews : public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument&) override { return new TNullView; }
};

class TLines : public TLineRepaintSink {
public:
    void AddLineRepaintInfo(std::int32_t par, std::int32_t line) override { Lines.emplace_back(par, line); }
    std::vector<std::pair<std::int32_t, std::int32_t>> Lines;
};

// Stands in for the history: applies what the queue produced and repaints.
class THost : public TPendingLayoutHost {
public:
    THost(TParReformatingManager& m, std::int32_t& limit) : M_(m), Limit_(limit) {}
    bool WindowBusy() const override { return false; }
    void BeginCriticalAction() override {}
    void EndCriticalAction() override {}
    TLineRepaintSink& LineRepaints() override { return Lines; }
    void ApplyPendingLayout(const TLayoutSummary& s) override { M_.Repaginate(s, false, Limit_); }
    TLines Lines;

private:
    TParReformatingManager& M_;
    std::int32_t& Limit_;
};

std::unique_ptr<TDocument> ProseDocument(TDocumentViewFactory& views, std::size_t bytes) {
    auto doc = std::make_unique<TDocument>(TDocumentMode::Windowed, &views);
    const std::string sentence = "The quick brown fox jumps over the lazy dog, and then it rests a while. ";
    std::size_t total = 0;
    for (std::size_t n = 0; total < bytes; ++n) {
        TFlexibleString content;
        for (std::size_t k = 0; k <= n % 12; ++k)
            content.AppendData(sentence.data(), static_cast<std::int32_t>(sentence.size()));
        content.AppendTag(tkSpecialChar, scParagraphEnd);
        total += static_cast<std::size_t>(content.Length());
        TParagraph& p =
            n == 0 ? doc->GetParagraphs(0) : doc->AddParagraph(doc->GetParagraphs(doc->ParagraphCount() - 1));
        p.SetContent(content);
    }
    PaginateAll(*doc);
    return doc;
}

// Median microseconds of one keystroke typed into a paragraph of six
// sentences at or after the middle, so that both documents re-lay out the same.
double MedianKeystroke(TDocument& doc) {
    TParReformatingManager manager(doc);
    const std::int32_t length = doc.GetParagraphs(kTypedParagraphModel).PlainLength();
    std::int32_t par = doc.ParagraphCount() / 2;
    while (doc.GetParagraphs(par).PlainLength() != length) ++par;
    TParagraph& p = doc.GetParagraphs(par);
    std::int32_t at = p.GetLines(1).CharStart + p.GetLines(1).Count / 2;
    const std::int32_t page = p.GetLines(0).Page->PageIndex;
    std::int32_t limit = page + kShownPages;
    THost host(manager, limit);
    const TReformatClock clock = [] { return TClock::now(); };
    const std::string typed = "typing goes on while layout keeps up ";
    std::vector<double> costs;
    for (int k = 0; k < kKeystrokes; ++k) {
        const char c = typed[static_cast<std::size_t>(k) % typed.size()];
        const auto start = TClock::now();
        TFlexibleString content = p.Content();
        content.Insert(&c, 1, p.CharIndexToByteOffset(at));
        p.SetContent(content);
        TLines lines;
        const TLayoutSummary summary = manager.TextChanged(par, at, 1, true, lines);
        manager.Repaginate(summary, false, limit);
        for (const auto& [lp, ll] : lines.Lines) RepaintLine(doc, lp, ll);
        // The pause after the keystroke: the queued paragraph is laid out in full.
        manager.ProcessPending(host, clock, std::chrono::milliseconds(50));
        for (const auto& [lp, ll] : host.Lines.Lines) RepaintLine(doc, lp, ll);
        host.Lines.Lines.clear();
        costs.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
        ++at;
    }
    std::nth_element(costs.begin(), costs.begin() + kKeystrokes / 2, costs.end());
    return costs[kKeystrokes / 2];
}

void BM_TypingRelayoutRatio(benchmark::State& state) {
    SetAnsiCodePage(1252);
    FontManager();
    TNullViews views;
    auto big = ProseDocument(views, kBigDocumentBytes);
    auto small = ProseDocument(views, 2000);
    double bigCost = 0, smallCost = 0;
    for (auto _ : state) {
        bigCost = MedianKeystroke(*big);
        smallCost = MedianKeystroke(*small);
    }
    const double ratio = bigCost / smallCost;
    state.counters["median_keystroke_10MB_us"] = bigCost;
    state.counters["median_keystroke_one_page_us"] = smallCost;
    state.counters["ratio"] = ratio;
    std::printf("typing relayout: median keystroke %.2f us in 10 MB (%d pages), %.2f us in one page, ratio %.2f\n",
                bigCost, big->PageCount(), smallCost, ratio);
}
BENCHMARK(BM_TypingRelayoutRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
