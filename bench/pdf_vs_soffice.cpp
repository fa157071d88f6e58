// RTF to PDF of generated 1 MB and 10 MB documents, side by side with
// LibreOffice (soffice --headless --convert-to pdf) on the same files. Counters:
// "ratio" is LibreOffice's time over ours as a user sees it, "work_ratio" the same
// with each program's time for an empty document ("ours_startup_s", "lo_startup_s")
// taken off; "pages"/"lo_pages" the page counts, "page_diff_pct" their difference,
// "same_words" 1 when pdftotext finds the same words in the same order in both PDFs.
// pdftotext guesses the reading order from the glyph positions, so when "same_words"
// is 0, "ours_as_text"/"lo_as_text" (1 when a PDF's words are the document's words,
// taken from its plain text export) tell whose order differs. The run fails when
// our PDF does not hold the document's words or the two PDFs differ in them.
#include <benchmark/benchmark.h>

#include <cstdio>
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
// Page objects: "/Type /Page" or "/Type/Page", not "/Pages".
std::size_t CountPdfPages(const std::string& pdf) {
    std::size_t count = 0;
    for (std::size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
        std::size_t name = pdf.find_first_not_of(" \r\n", at + 5);
        if (name != std::string::npos && pdf.compare(name, 5, "/Page") == 0 && pdf.compare(name, 6, "/Pages") != 0) ++count;
    }
    return count;
}

std::vector<std::string> WordsOfFile(const std::string& path) {
    std::vector<std::string> words = WordsOf(ReadFile(path));
    std::remove(path.c_str());
    return words;
}

std::vector<std::string> PdfWords(const std::string& pdf) {
    const std::string text = pdf + ".txt";
    if (!RunQuietly({"pdftotext", pdf, text})) return {};
    return WordsOfFile(text);
}

std::vector<std::string> DocumentWords(const std::string& rtf) {
    const std::string text = rtf + ".txt";
    if (!RunQuietly({ConverterPath(), "--to", "txt", "-o", text, rtf})) return {};
    return WordsOfFile(text);
}

// Two folders, so that each program's output has the input's base name.
struct TWorkspace {
    explicit TWorkspace(const std::string& rtf) : Folder(MakeTempFileNameWithExt(".d")) {
        fs::remove(Folder);
        fs::create_directories(Folder + "/lo");
        std::ofstream(Input, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    }
    ~TWorkspace() { fs::remove_all(Folder); }
    std::string Folder;
    std::string Input = Folder + "/doc.rtf";
    std::string Ours = Folder + "/doc.pdf";
    std::string Theirs = Folder + "/lo/doc.pdf";
};

// Each program's time for converting an empty document: what it takes to start and stop.
void ReportStartups(benchmark::State& state, double ours, double theirs) {
    const TWorkspace empty("{\\rtf1 }");
    const double ourStartup = TimedRun({ConverterPath(), "--to", "pdf", "-o", empty.Ours, empty.Input});
    const double theirStartup =
        TimedRun({"soffice", "--headless", "--convert-to", "pdf", "--outdir", empty.Folder + "/lo", empty.Input});
    state.counters["ours_startup_s"] = ourStartup;
    state.counters["lo_startup_s"] = theirStartup;
    ReportRatios(state, ours, theirs, ourStartup, theirStartup);
}

void PdfVersusLibreOffice(benchmark::State& state) {
    if (!OnPath("soffice")) {
        state.SkipWithError("LibreOffice is not installed (apt-get install libreoffice-writer-nogui); nothing to compare with");
        return;
    }
    const std::string rtf = MakeBigRtf(static_cast<int>(state.range(0)));
    const TWorkspace work(rtf);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TBenchClock::now();
        if (!RunQuietly({ConverterPath(), "--to", "pdf", "-o", work.Ours, work.Input})) state.SkipWithError("solvanta-convert failed");
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        const auto loStart = TBenchClock::now();
        if (!RunQuietly({"soffice", "--headless", "--convert-to", "pdf", "--outdir", work.Folder + "/lo", work.Input}))
            state.SkipWithError("soffice failed");
        theirs += SecondsSince(loStart);
    }
    const double n = double(state.iterations());
    const double pages = double(CountPdfPages(ReadFile(work.Ours)));
    const double loPages = double(CountPdfPages(ReadFile(work.Theirs)));
    state.counters["MB"] = double(rtf.size()) / 1e6;
    state.counters["ours_s"] = ours / n;
    state.counters["lo_s"] = theirs / n;
    ReportStartups(state, ours / n, theirs / n);
    state.counters["pages"] = pages;
    state.counters["lo_pages"] = loPages;
    state.counters["page_diff_pct"] = loPages > 0 ? 100.0 * (pages - loPages) / loPages : 0;
    if (!OnPath("pdftotext")) return;
    const std::vector<std::string> ourWords = PdfWords(work.Ours), theirWords = PdfWords(work.Theirs);
    const std::vector<std::string> documentWords = DocumentWords(work.Input);
    state.counters["same_words"] = ourWords == theirWords ? 1 : 0;
    state.counters["ours_as_text"] = ourWords == documentWords ? 1 : 0;
    state.counters["lo_as_text"] = theirWords == documentWords ? 1 : 0;
    if (ourWords != documentWords) state.SkipWithError("our PDF does not hold the document's words");
    else if (ourWords != theirWords) state.SkipWithError("the two PDFs hold different words");
}
}  // namespace

// About 1 MB and 10 MB.
BENCHMARK(PdfVersusLibreOffice)->Arg(2000)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
