// Reading a large RTF document from memory, in megabytes per second.
#include <benchmark/benchmark.h>

#include "big_rtf.h"
#include "formats/byte_source.h"
#include "formats/rtf_reader.h"
#include "model/document.h"

namespace {

// Generates one RTF string before the timed loop, then parses it into a new hidden document on
// every pass, so the rate includes building and destroying the document but not making the text.
void ReadBigRtf(benchmark::State& state) {
    const std::string rtf = MakeBigRtf(static_cast<int>(state.range(0)));
    // The span only borrows the string's bytes, so rtf has to outlive the loop.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size());
    for (auto _ : state) {
        TDocument doc(TDocumentMode::Hidden);
        TMemoryByteSource source(bytes);
        TRtfOpenContext context{doc, source};
        if (!OpenRTF(context)) state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(doc.ParagraphCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
    state.counters["MB"] = double(rtf.size()) / 1e6;
}

}  // namespace

BENCHMARK(ReadBigRtf)->Arg(20000)->Unit(benchmark::kMillisecond);
