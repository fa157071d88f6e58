// Word 97 to plain text: the generated 10 MB document, saved as .doc by
// LibreOffice (about 20 MB, its text stored as UTF-16), read by
// solvanta-convert --to txt and by Debian's antiword on the same file in one
// run. The "ratio" counter is antiword's time over ours; the goal is 1.5 or more.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_process.h"
#include "big_rtf.h"
#include "foundation/temp_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kParagraphs = 20000;

// The RTF and the .doc LibreOffice makes of it, in a folder of their own.
struct TWorkspace {
    TWorkspace() : Folder(MakeTempFileNameWithExt(".d")) {
        fs::remove(Folder);
        fs::create_directories(Folder);
        const std::string rtf = MakeBigRtf(kParagraphs);
        std::ofstream(Folder + "/doc.rtf", std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    }
    ~TWorkspace() { fs::remove_all(Folder); }
    bool MakeDoc() const {
        return RunQuietly({"soffice", "--headless", "--convert-to", "doc:MS Word 97", "--outdir", Folder,
                           Folder + "/doc.rtf"}) &&
               fs::exists(Doc);
    }
    std::string Folder;
    std::string Doc = Folder + "/doc.doc";
    std::string Output = Folder + "/doc.txt";
};

void WordToTextVersusAntiword(benchmark::State& state) {
    for (const char* program : {"soffice", "antiword"}) {
        if (!OnPath(program)) {
            state.SkipWithError((std::string(program) + " is not installed; nothing to compare with").c_str());
            return;
        }
    }
    const TWorkspace work;
    if (!work.MakeDoc()) {
        state.SkipWithError("LibreOffice could not save the document as .doc");
        return;
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TBenchClock::now();
        if (!RunQuietly({ConverterPath(), "--to", "txt", "-o", work.Output, work.Doc}))
            state.SkipWithError("solvanta-convert failed");
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        const auto antiwordStart = TBenchClock::now();
        if (!RunQuietly({"antiword", work.Doc})) state.SkipWithError("antiword failed");
        theirs += SecondsSince(antiwordStart);
    }
    const double n = double(state.iterations());
    state.counters["MB"] = double(fs::file_size(work.Doc)) / 1e6;
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["antiword_ms"] = theirs / n * 1e3;
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
}

}  // namespace

BENCHMARK(WordToTextVersusAntiword)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
