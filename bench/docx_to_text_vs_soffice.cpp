// The generated 10 MB document, saved as DOCX by LibreOffice, read to text by
// the converter and by LibreOffice (soffice --headless --convert-to txt) in one
// run each. Counters: "ratio" is LibreOffice's time over ours (the goal is at
// least 10), "docx_MB" the package's size, "same_words" 1 when both texts hold
// the same words in the same order.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "big_rtf.h"
#include "foundation/temp_files.h"

namespace fs = std::filesystem;

namespace {

// LibreOffice starts its text with a byte-order mark, which is no word.
std::vector<std::string> WordsOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (!words.empty() && words[0].starts_with("\xEF\xBB\xBF")) words[0].erase(0, 3);
    if (!words.empty() && words[0].empty()) words.erase(words.begin());
    return words;
}

struct TWorkspace {
    TWorkspace() : Folder(MakeTempFileNameWithExt(".d")) {
        fs::remove(Folder);
        fs::create_directories(Folder + "/lo");
    }
    ~TWorkspace() { fs::remove_all(Folder); }
    std::string Folder;
    std::string Rtf = Folder + "/doc.rtf";
    std::string Docx = Folder + "/doc.docx";
    std::string Ours = Folder + "/ours.txt";
    std::string Theirs = Folder + "/lo/doc.txt";
};

void DocxToTextVersusLibreOffice(benchmark::State& state) {
    if (!OnPath("soffice")) {
        state.SkipWithError("LibreOffice is not installed (apt-get install libreoffice-writer-nogui); nothing to compare with");
        return;
    }
    const TWorkspace work;
    const std::string rtf = MakeBigRtf(static_cast<int>(state.range(0)));
    std::ofstream(work.Rtf, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    if (!RunQuietly({"soffice", "--headless", "--convert-to", "docx", "--outdir", work.Folder, work.Rtf})) {
        state.SkipWithError("soffice could not save the document as DOCX");
        return;
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TBenchClock::now();
        if (!RunQuietly({ConverterPath(), "--to", "txt", "--coding", "utf-8", "-o", work.Ours, work.Docx}))
            state.SkipWithError("solvanta-convert failed");
        ours = SecondsSince(start);
        state.SetIterationTime(ours);
        const auto loStart = TBenchClock::now();
        if (!RunQuietly({"soffice", "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                         work.Folder + "/lo", work.Docx}))
            state.SkipWithError("soffice failed");
        theirs = SecondsSince(loStart);
    }
    state.counters["rtf_MB"] = double(rtf.size()) / 1e6;
    state.counters["docx_MB"] = double(fs::file_size(work.Docx)) / 1e6;
    state.counters["ours_s"] = ours;
    state.counters["lo_s"] = theirs;
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
    state.counters["same_words"] = WordsOfFile(work.Ours) == WordsOfFile(work.Theirs) ? 1 : 0;
}

}  // namespace

// About 10 MB of RTF.
BENCHMARK(DocxToTextVersusLibreOffice)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
