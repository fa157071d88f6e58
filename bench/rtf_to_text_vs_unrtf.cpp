// RTF to plain text of a 10 MB generated document, side by side with Debian's
// unrtf --text on the same file. Ours is solvanta-convert --to txt (UTF-8). Counters:
// "ratio" is unrtf's time over ours as a user sees it, "work_ratio" the same with
// each program's time for an empty document ("ours_startup_ms", "unrtf_startup_ms")
// taken off. The run fails when the two texts do not hold the same words.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_words.h"
#include "big_rtf.h"
#include "foundation/temp_files.h"

namespace {

constexpr int kParagraphs = 20000;  // about 10.7 MB

// A temporary file that both programs read.
struct TInputFile {
    explicit TInputFile(const std::string& rtf) : Path(MakeTempFileNameWithExt(".rtf")) {
        std::ofstream(Path, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    }
    ~TInputFile() {
        std::remove(Path.c_str());
        std::remove(Output.c_str());
        std::remove(TheirOutput.c_str());
    }
    std::string Path;
    std::string Output = Path + ".txt";
    std::string TheirOutput = Path + ".unrtf.txt";
};

// unrtf's text without the lines it puts in front of the document's.
std::vector<std::string> UnrtfWords(const std::string& output) {
    std::string text = Latin1ToUtf8(ReadFile(output));
    const std::size_t rule = text.find("-----------------\n");
    if (rule != std::string::npos) text.erase(0, rule + 18);
    return WordsOf(text);
}

void RtfToTextVersusUnrtf(benchmark::State& state) {
    if (!OnPath("unrtf")) {
        state.SkipWithError("unrtf is not installed (apt-get install unrtf); nothing to compare with");
        return;
    }
    const TInputFile input(MakeBigRtf(kParagraphs));
    const TInputFile empty("{\\rtf1 }");
    const auto convert = [](const TInputFile& file) {
        return std::vector<std::string>{ConverterPath(), "--to", "txt", "-o", file.Output, file.Path};
    };
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TBenchClock::now();
        if (!RunQuietly(convert(input))) state.SkipWithError("solvanta-convert failed");
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        const auto unrtfStart = TBenchClock::now();
        if (!RunInto({"unrtf", "--text", input.Path}, input.TheirOutput)) state.SkipWithError("unrtf failed");
        theirs += SecondsSince(unrtfStart);
    }
    const double n = double(state.iterations());
    const double ourStartup = TimedRun(convert(empty)), theirStartup = TimedRun({"unrtf", "--text", empty.Path});
    state.counters["MB"] = double(ReadFile(input.Path).size()) / 1e6;
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["unrtf_ms"] = theirs / n * 1e3;
    state.counters["ours_startup_ms"] = ourStartup * 1e3;
    state.counters["unrtf_startup_ms"] = theirStartup * 1e3;
    ReportRatios(state, ours / n, theirs / n, ourStartup, theirStartup);
    if (WordsOf(ReadFile(input.Output)) != UnrtfWords(input.TheirOutput))
        state.SkipWithError("unrtf and solvanta-convert found different words");
}

}  // namespace

BENCHMARK(RtfToTextVersusUnrtf)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
