// What laying out and paginating costs next to reading: a 10 MB document is
// read, every paragraph broken into lines and every page made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "formats/open_context.h"
#include "formats/read_window.h"
#include "formats/text_reader.h"
#include "layout/line_layout.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"

namespace {

constexpr std::size_t kDocumentBytes = 10 * 1024 * 1024;
using TClock = std::chrono::steady_clock;

double Seconds(TClock::duration d) { return std::chrono::duration<double>(d).count(); }

// Prose in paragraphs of 1 to 12 sentences, CR LF between them.
const std::string& PlainText() {
    // Built on the first call and shared by later ones. The loop stops at the first paragraph that
    // reaches the size, and the longest is 12 * 72 + 2 = 866 bytes, so the 1024 spare bytes save
    // the string from growing again.
    static const std::string text = [] {
        const std::string sentence = "The quick brown fox jumps over the lazy dog, and then it rests a while. ";
        std::string s;
        s.reserve(kDocumentBytes + 1024);
        for (std::size_t n = 0; s.size() < kDocumentBytes; ++n) {
            for (std::size_t k = 0; k <= n % 12; ++k) s += sentence;
            s += "\r\n";
        }
        return s;
    }();
    return text;
}

std::unique_ptr<TDocument> ReadText() {
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = 3;
    // The buffer points into the static text, which outlives the reading. Buffer and length are
    // set before Block() is taken below.
    options.Buffer = reinterpret_cast<const std::uint8_t*>(PlainText().data());
    options.BufferLength = static_cast<std::int32_t>(PlainText().size());
    TReadWindow window;
    window.StartMemory(options.Block());
    TOpenContext context{*doc, options, window, nullptr, nullptr};
    OpenText(context);
    return doc;
}

// Called by each benchmark itself, because a filter can run any one of them alone.
void Prepare() {
    SetAnsiCodePage(1252);
    FontManager();
}

void BM_ReadText10MB(benchmark::State& state) {
    Prepare();
    // The document is destroyed at the end of the statement, so freeing it is part of the measured
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(ReadText()->ParagraphCount());
}
BENCHMARK(BM_ReadText10MB)->Unit(benchmark::kMillisecond);

// The loop's own time covers reading, paginating and freeing together, so separate clock readings
// split the first two.
void BM_ReadAndPaginateText10MB(benchmark::State& state) {
    Prepare();
    double read = 0, paginate = 0;
    std::int64_t pages = 0;
    for (auto _ : state) {
        const auto start = TClock::now();
        auto doc = ReadText();
        const auto readEnd = TClock::now();
        PaginateAll(*doc);
        const auto end = TClock::now();
        read += Seconds(readEnd - start);
        paginate += Seconds(end - readEnd);
        pages += doc->PageCount();
    }
    // Pages are summed over the iterations, hence the division to get the pages of one document.
    state.counters["pages"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
    state.counters["pages_per_s"] = static_cast<double>(pages) / paginate;
    // Reading 0.2 s and paginating 0.6 s gives 4; a value near 1 would mean pagination adds
    // little.
    state.counters["open_and_paginate_over_read"] = (read + paginate) / read;
}
BENCHMARK(BM_ReadAndPaginateText10MB)->Unit(benchmark::kMillisecond);

// Mixed fonts, sizes, bold and italic runs, built directly as encoded content.
std::unique_ptr<TDocument> MixedDocument(std::size_t size = kDocumentBytes) {
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    const std::int32_t fonts[] = {FontManager().TimesFont(), FontManager().ArialFont()};
    const std::int32_t sizes[] = {20, 24, 22, 28, 18};
    const std::string words = "Layout measures every character once, ";
    std::size_t bytes = 0;
    TParagraph* previous = &doc->GetParagraphs(0);
    // The size counts encoded content, tags included, so the document holds less prose than the
    // number of bytes asked for.
    for (std::size_t n = 0; bytes < size; ++n) {
        TFlexibleString content;
        for (std::size_t run = 0; run <= n % 9; ++run) {
            // Each run sets all four properties, zeros too, so bold or italic ends with its run.
            // For n = 4 there are five runs with fonts alternating from Times, sizes 22, 28, 18,
            // 20, 24, bold in runs 1 and 4 and italic in run 2.
            content.AppendTag(caFont, fonts[(n + run) % 2]);
            content.AppendTag(caSize, sizes[(n * 3 + run) % 5]);
            content.AppendTag(caBold, static_cast<std::int32_t>(run % 3 == 1));
            content.AppendTag(caItalic, static_cast<std::int32_t>(run % 4 == 2));
            for (int w = 0; w < 3; ++w) content.AppendData(words.data(), static_cast<std::int32_t>(words.size()));
        }
        content.AppendTag(tkSpecialChar, scParagraphEnd);
        bytes += static_cast<std::size_t>(content.Length());
        // A new document already has one paragraph, which takes the first content; later ones are
        // added from the one before.
        TParagraph& p = n == 0 ? *previous : doc->AddParagraph(*previous);
        p.SetContent(content);
        p.ParFormat[paAlignment] = static_cast<std::int32_t>(n % 4);
        p.ParFormat[paSpaceAfter] = n % 5 == 0 ? 120 : 0;
        previous = &p;
    }
    return doc;
}

void BM_PaginateMixedFonts10MB(benchmark::State& state) {
    Prepare();
    auto doc = MixedDocument();
    std::int64_t pages = 0;
    for (auto _ : state) {
        // Pages, the completion flag and the line layouts are all dropped off the clock, so that
        // each timed PaginateAll starts from the bare paragraphs.
        state.PauseTiming();
        doc->FreePages();
        doc->DocState.Exclude(dsPagesComplete);
        for (std::int32_t i = 0; i < doc->ParagraphCount(); ++i) doc->GetParagraphs(i).DiscardLayout();
        state.ResumeTiming();
        PaginateAll(*doc);
        pages += doc->PageCount();
    }
    // kIsRate divides the total by the time the benchmark measured, which leaves out the paused
    // part.
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaginateMixedFonts10MB)->Unit(benchmark::kMillisecond);

// Typing in the middle: one paragraph laid out again and the pages from its
// page up to the few the window shows; in a one-page document and in 10 MB.
void BM_RelayoutOneParagraphInTheMiddle(benchmark::State& state) {
    Prepare();
    auto doc = MixedDocument(static_cast<std::size_t>(state.range(0)));
    PaginateAll(*doc);
    const std::int32_t middle = doc->ParagraphCount() / 2;
    TParagraph& p = doc->GetParagraphs(middle);
    for (auto _ : state) {
        LayoutParagraph(*doc, p);
        // The page is looked up through the first line of the paragraph before, whose layout this
        // pass leaves alone; when the middle is paragraph 0, that paragraph serves itself.
        const std::int32_t page = PageOfLine(*doc, middle > 0 ? middle - 1 : 0, 0);
        // For page 5 the bounds passed are 5 and 8, however long the document is.
        CreatePages(*doc, page, page + 3, doc->PageCount());
    }
}
// The arguments are content sizes in bytes. If the work stays local to the edit, both times come
// out close.
BENCHMARK(BM_RelayoutOneParagraphInTheMiddle)->Arg(3000)->Arg(kDocumentBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
