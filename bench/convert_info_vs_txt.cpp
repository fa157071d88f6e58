// solvanta-convert --info (read, lay out, paginate, count) against --to txt (read,
// write UTF-8 text) on the generated 10 MB document. Counters: "txt_ms" and
// "info_ms" are the fastest run of each, "ratio" is info over txt, which should
// stay at 3 or below: what --info adds beyond reading is the layout the page and
// line counts need, and one statistics pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "bench_process.h"
#include "big_rtf.h"
#include "foundation/temp_files.h"

namespace {

constexpr int kParagraphs = 20000;  // about 10.7 MB

struct TFiles {
    TFiles() {
        const std::string rtf = MakeBigRtf(kParagraphs);
        std::ofstream(Input, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    }
    ~TFiles() {
        std::remove(Input.c_str());
        std::remove(Output.c_str());
    }
    std::string Input = MakeTempFileNameWithExt(".rtf");
    std::string Output = Input + ".txt";
};

void InfoVersusText(benchmark::State& state) {
    const TFiles files;
    const std::vector<std::string> text = {ConverterPath(), "--to", "txt", "-o", files.Output, files.Input};
    const std::vector<std::string> info = {ConverterPath(), "--info", files.Input};
    double fastestText = std::numeric_limits<double>::max(), fastestInfo = fastestText;
    for (auto _ : state) {
        const double textSeconds = TimedRun(text);
        const double infoSeconds = TimedRun(info);
        if (textSeconds < 0 || infoSeconds < 0) state.SkipWithError("solvanta-convert failed");
        fastestText = std::min(fastestText, textSeconds);
        fastestInfo = std::min(fastestInfo, infoSeconds);
        state.SetIterationTime(infoSeconds);
    }
    state.counters["txt_ms"] = fastestText * 1e3;
    state.counters["info_ms"] = fastestInfo * 1e3;
    state.counters["ratio"] = fastestText > 0 ? fastestInfo / fastestText : 0;
}

}  // namespace

BENCHMARK(InfoVersusText)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
