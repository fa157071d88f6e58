// Word 97 to plain text: the generated 10 MB document, saved as .doc by
// LibreOffice (about 20 MB, its text stored as UTF-16), read by
// solvanta-convert --to txt (UTF-8) and by Debian's antiword on the same file in
// one run. Counters: "ratio" is antiword's time over ours as a user sees it (the
// goal is 1.5 or more), "work_ratio" the same with each program's time for a
// document of one page taken off. The run fails when the two texts do not hold the
// same words.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_words.h"
#include "big_rtf.h"
#include "foundation/temp_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kParagraphs = 20000;
constexpr int kSmallParagraphs = 10;

// An RTF document and the .doc LibreOffice makes of it, in a folder of their own.
struct TWordFile {
    explicit TWordFile(const std::string& rtf) : Folder(MakeTempFileNameWithExt(".d")) {
        fs::remove(Folder);
        fs::create_directories(Folder);
        std::ofstream(Folder + "/doc.rtf", std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
        Made = RunQuietly({"soffice", "--headless", "--convert-to", "doc:MS Word 97", "--outdir", Folder,
                           Folder + "/doc.rtf"}) &&
               fs::exists(Doc);
    }
    ~TWordFile() { fs::remove_all(Folder); }
    std::vector<std::string> Convert() const { return {ConverterPath(), "--to", "txt", "-o", Output, Doc}; }

    std::string Folder;
    std::string Doc = Folder + "/doc.doc";
    std::string Output = Folder + "/doc.txt";
    std::string TheirOutput = Folder + "/doc.antiword.txt";
    bool Made = false;
};

void WordToTextVersusAntiword(benchmark::State& state) {
    for (const char* program : {"soffice", "antiword"}) {
        if (!OnPath(program)) {
            state.SkipWithError((std::string(program) + " is not installed; nothing to compare with").c_str());
            return;
        }
    }
    const TWordFile input(MakeBigRtf(kParagraphs));
    // antiword refuses a file whose main stream is too short, so the "empty" document has a page of text.
    const TWordFile empty(MakeBigRtf(kSmallParagraphs));
    if (!input.Made || !empty.Made) {
        state.SkipWithError("LibreOffice could not save the documents as .doc");
        return;
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TBenchClock::now();
        if (!RunQuietly(input.Convert())) state.SkipWithError("solvanta-convert failed");
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        const auto antiwordStart = TBenchClock::now();
        if (!RunInto({"antiword", input.Doc}, input.TheirOutput)) state.SkipWithError("antiword failed");
        theirs += SecondsSince(antiwordStart);
    }
    const double n = double(state.iterations());
    const double ourStartup = TimedRun(empty.Convert()), theirStartup = TimedRun({"antiword", empty.Doc});
    state.counters["MB"] = double(fs::file_size(input.Doc)) / 1e6;
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["antiword_ms"] = theirs / n * 1e3;
    state.counters["ours_startup_ms"] = ourStartup * 1e3;
    state.counters["antiword_startup_ms"] = theirStartup * 1e3;
    ReportRatios(state, ours / n, theirs / n, ourStartup, theirStartup);
    if (WordsOf(ReadFile(input.Output)) != WordsOf(ReadFile(input.TheirOutput)))
        state.SkipWithError("antiword and solvanta-convert found different words");
}

}  // namespace

BENCHMARK(WordToTextVersusAntiword)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
