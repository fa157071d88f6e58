// A report of ten 12-megapixel JPEG photos (photo_report.h), side by side with
// LibreOffice converting it to PDF (soffice --headless --convert-to pdf), in
// one run. Counters: "info_s" and "pdf_s" our --info and PDF export, "lo_s"
// LibreOffice's PDF export; "info_ratio" and "pdf_ratio" LibreOffice's time
// over ours; "pdf_mb", "lo_mb" the two PDFs and "size_ratio" ours over theirs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_process.h"
#include "foundation/temp_files.h"
#include "photo_report.h"

namespace fs = std::filesystem;

namespace {

struct TPhotoWorkspace {
    TPhotoWorkspace() : Folder(MakeTempFileNameWithExt(".d")) {
        fs::remove(Folder);
        fs::create_directories(Folder + "/lo");
        const std::string rtf = MakePhotoReportRtf();
        Megabytes = double(rtf.size()) / 1e6;
        std::ofstream(Input, std::ios::binary).write(rtf.data(), std::streamsize(rtf.size()));
    }
    ~TPhotoWorkspace() { fs::remove_all(Folder); }
    std::string Folder;
    std::string Input = Folder + "/report.rtf";
    std::string Ours = Folder + "/report.pdf";
    std::string Theirs = Folder + "/lo/report.pdf";
    double Megabytes = 0;
};

void PhotoReportVersusLibreOffice(benchmark::State& state) {
    if (!OnPath("soffice")) {
        state.SkipWithError("LibreOffice is not installed (apt-get install libreoffice-writer-nogui); nothing to compare with");
        return;
    }
    const TPhotoWorkspace work;
    double info = 0, pdf = 0, lo = 0;
    for (auto _ : state) {
        const double infoSeconds = TimedRun({ConverterPath(), "--info", work.Input});
        const double pdfSeconds = TimedRun({ConverterPath(), "--to", "pdf", "-o", work.Ours, work.Input});
        const double loSeconds =
            TimedRun({"soffice", "--headless", "--convert-to", "pdf", "--outdir", work.Folder + "/lo", work.Input});
        if (infoSeconds < 0 || pdfSeconds < 0) state.SkipWithError("solvanta-convert failed");
        if (loSeconds < 0) state.SkipWithError("soffice failed");
        state.SetIterationTime(pdfSeconds);
        info += infoSeconds;
        pdf += pdfSeconds;
        lo += loSeconds;
    }
    const double n = double(state.iterations());
    const double ours = double(fs::file_size(work.Ours)) / 1e6, theirs = double(fs::file_size(work.Theirs)) / 1e6;
    state.counters["rtf_mb"] = work.Megabytes;
    state.counters["info_s"] = info / n;
    state.counters["pdf_s"] = pdf / n;
    state.counters["lo_s"] = lo / n;
    state.counters["info_ratio"] = info > 0 ? lo / info : 0;
    state.counters["pdf_ratio"] = pdf > 0 ? lo / pdf : 0;
    state.counters["pdf_mb"] = ours;
    state.counters["lo_mb"] = theirs;
    state.counters["size_ratio"] = theirs > 0 ? ours / theirs : 0;
}

}  // namespace

BENCHMARK(PhotoReportVersusLibreOffice)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
