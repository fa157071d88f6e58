// RTF to plain text of a 10 MB generated document, side by side with Debian's
// unrtf --text on the same file; the "ratio" counter is unrtf's time over ours.
// Ours is solvanta-convert --to txt.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "big_rtf.h"
#include "foundation/temp_files.h"

namespace {

constexpr int kParagraphs = 20000;  // about 10.7 MB

// A temporary copy of the document that both programs read.
struct TInputFile {
    explicit TInputFile(const std::string& rtf) : Path(MakeTempFileNameWithExt(".rtf")) {
        std::ofstream(Path, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    }
    ~TInputFile() {
        std::remove(Path.c_str());
        std::remove(Output.c_str());
    }
    std::string Path;
    std::string Output = Path + ".txt";
};

void RtfToTextVersusUnrtf(benchmark::State& state) {
    if (!OnPath("unrtf")) {
        state.SkipWithError("unrtf is not installed (apt-get install unrtf); nothing to compare with");
        return;
    }
    const std::string rtf = MakeBigRtf(kParagraphs);
    const TInputFile input(rtf);
    const std::vector<std::string> convert = {ConverterPath(), "--to", "txt", "-o", input.Output, input.Path};
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TBenchClock::now();
        if (!RunQuietly(convert)) state.SkipWithError("solvanta-convert failed");
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        const auto unrtfStart = TBenchClock::now();
        if (!RunQuietly({"unrtf", "--text", input.Path})) state.SkipWithError("unrtf failed");
        theirs += SecondsSince(unrtfStart);
    }
    const double n = double(state.iterations());
    state.counters["MB"] = double(rtf.size()) / 1e6;
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["unrtf_ms"] = theirs / n * 1e3;
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
}

}  // namespace

BENCHMARK(RtfToTextVersusUnrtf)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
