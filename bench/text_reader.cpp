// Plain text through OpenText and SaveText: short lines, and one long line
// (a paragraph of megabytes must not cost more per byte than a short one).
#include <benchmark/benchmark.h>

#include <string>

#include "formats/text_reader.h"
#include "formats/text_writer.h"

namespace {

// Times plain text reading and writing on about 8 MB of generated text, either as many CR LF lines
// or as one unbroken line, chosen by the benchmark argument. ReadText opens the text into a new
// document on each pass, while WriteText opens it once and then saves that document to memory
// again and again.
std::string MakeText(bool oneLine, std::size_t size) {
    const std::string line = "The quick brown fox jumps over the lazy dog\tand the next \x96 one.";
    // Whole lines are added until size is reached, so the result may run over by less than one
    // line: 65 bytes with CR LF, 63 without.
    std::string text;
    while (text.size() < size) text += oneLine ? line : line + "\r\n";
    return text;
}

// The span points into s without copying, so the string must live as long as the span is used.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void ReadText(benchmark::State& state) {
    const std::string text = MakeText(state.range(0) != 0, 8 << 20);
    for (auto _ : state) {
        TDocument document(TDocumentMode::Hidden);
        TDocOpeningOptions options;
        options.Source = kDocSourceMemory;
        TReadWindow window;
        window.StartMemory(AsBytes(text));
        TOpenContext context{document, options, window};
        benchmark::DoNotOptimize(OpenText(context));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WriteText(benchmark::State& state) {
    const std::string text = MakeText(state.range(0) != 0, 8 << 20);
    TDocument document(TDocumentMode::Hidden);
    TDocOpeningOptions opening;
    TReadWindow window;
    window.StartMemory(AsBytes(text));
    TOpenContext context{document, opening, window};
    OpenText(context);
    for (auto _ : state) {
        TDocSavingOptions options;
        options.ToMemory = 1;
        options.EndPos = {document.ParagraphCount() - 1, document.GetParagraphs(document.ParagraphCount() - 1).PlainLength()};
        TOutputBuffer out(options.Target);
        TSaveContext save{document, options, out};
        benchmark::DoNotOptimize(SaveText(save));
    }
    // Counts the generated input, not the saved output, so this rate has the same base as
    // ReadText's.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(ReadText)->Arg(0)->Arg(1)->ArgName("one_line")->Unit(benchmark::kMillisecond);
BENCHMARK(WriteText)->Arg(0)->Arg(1)->ArgName("one_line")->Unit(benchmark::kMillisecond);
