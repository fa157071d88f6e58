// What the user waits for in a real document window (offscreen): the first page
// of the generated 10 MB document on the screen after reading it, and one typed
// character from the key event to the finished repaint, in the middle of that
// document and in a one-page one. The keystroke ratio should stay below 2 and
// the 10 MB keystroke within one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "big_rtf.h"
#include "editing/document_editing.h"
#include "formats/byte_source.h"
#include "formats/rtf_reader.h"
#include "layout/caret.h"
#include "layout/page_desk.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"
#include "view/document_form.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr std::size_t kBigDocumentBytes = 10 * 1024 * 1024;
constexpr int kKeystrokes = 300;

double Milliseconds(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

class TBenchForms : public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument& document) override {
        Last = new TDocumentForm(document);
        return Last;
    }
    TDocumentForm* Last = nullptr;
};

struct TWindowedDocument {
    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TDocumentEditing> Editing;
    TDocumentForm* Form = nullptr;
    double FirstPaintMs = 0;

    ~TWindowedDocument() {
        Editing.reset();
        Doc.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int ParagraphsFor(std::size_t bytes) {
    int paragraphs = 64;
    while (MakeBigRtf(paragraphs).size() < bytes) paragraphs *= 2;
    return paragraphs;
}

// Read as a file would be, then shown: the time from the window appearing to its first finished paint.
std::unique_ptr<TWindowedDocument> OpenInWindow(TBenchForms& forms, int paragraphs) {
    const std::string rtf = MakeBigRtf(paragraphs);
    auto opened = std::make_unique<TWindowedDocument>();
    opened->Doc = std::make_unique<TDocument>(TDocumentMode::Windowed, &forms);
    opened->Form = forms.Last;
    TMemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    TRtfOpenContext context{*opened->Doc, source};
    if (!OpenRTF(context)) std::fprintf(stderr, "the generated document did not read\n");
    opened->Editing = std::make_unique<TDocumentEditing>(*opened->Doc);
    opened->Form->AttachEditing(opened->Editing.get());
    opened->Form->resize(1000, 800);
    const auto start = TClock::now();
    opened->Form->show();
    SetCaretAt(*opened->Doc, 0, 0, 0, kNeverPreviousLine);
    opened->Form->repaint();
    opened->FirstPaintMs = Milliseconds(TClock::now() - start);
    opened->Form->activateWindow();
    opened->Form->setFocus();
    QCoreApplication::processEvents();
    return opened;
}

// Median milliseconds from a character's key event to the window's finished repaint,
// typed into the middle of a long paragraph at or after the document's middle.
double MedianKeystroke(TWindowedDocument& opened) {
    TDocument& doc = *opened.Doc;
    std::int32_t par = doc.ParagraphCount() / 2;
    while (par + 1 < doc.ParagraphCount() && doc.GetParagraphs(par).PlainLength() < 400) ++par;
    PageOfLine(doc, par, 0);
    SetShownPageCount(doc, doc.PageCount());
    SetCaretAt(doc, par, doc.GetParagraphs(par).PlainLength() / 2, scoCollapse, kNeverPreviousLine);
    opened.Form->repaint();
    const TReformatClock clock = [] { return TClock::now(); };
    const QString typed = "typing goes on while layout keeps up ";
    std::vector<double> costs;
    for (int k = 0; k < kKeystrokes; ++k) {
        const QChar c = typed[k % typed.size()];
        QKeyEvent press(QEvent::KeyPress, c.isSpace() ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
        const auto start = TClock::now();
        QApplication::sendEvent(opened.Form, &press);
        opened.Form->repaint();
        costs.push_back(Milliseconds(TClock::now() - start));
        // The pause after the keystroke: the queued paragraph is laid out in full.
        opened.Editing->ProcessPending(clock, std::chrono::milliseconds(50));
        opened.Form->repaint();
    }
    std::nth_element(costs.begin(), costs.begin() + kKeystrokes / 2, costs.end());
    return costs[kKeystrokes / 2];
}

void BM_DocumentWindowKeystroke(benchmark::State& state) {
    Application();
    SetAnsiCodePage(1252);
    FontManager();
    TBenchForms forms;
    auto big = OpenInWindow(forms, ParagraphsFor(kBigDocumentBytes));
    auto small = OpenInWindow(forms, 8);
    PaginateAll(*small->Doc);
    double bigCost = 0, smallCost = 0;
    for (auto _ : state) {
        bigCost = MedianKeystroke(*big);
        smallCost = MedianKeystroke(*small);
    }
    state.counters["first_paint_10MB_ms"] = big->FirstPaintMs;
    state.counters["median_keystroke_10MB_ms"] = bigCost;
    state.counters["median_keystroke_one_page_ms"] = smallCost;
    state.counters["ratio"] = bigCost / smallCost;
    std::printf("document window: first page of 10 MB (%d paragraphs, %d pages made) painted in %.1f ms; keystroke "
                "to repaint: median %.3f ms in 10 MB, %.3f ms in one page (%d pages), ratio %.2f\n",
                big->Doc->ParagraphCount(), big->Doc->PageCount(), big->FirstPaintMs, bigCost, smallCost,
                small->Doc->PageCount(), bigCost / smallCost);
}
BENCHMARK(BM_DocumentWindowKeystroke)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
