// RTF to plain text of a 10 MB generated document, side by side with Debian's
// unrtf --text on the same file; the "ratio" counter is unrtf's time over ours.
// Ours is solvanta-convert --to txt when that converter reads RTF, otherwise
// the library path it uses (OpenRTF, then SaveText into memory), as the
// "path" label says.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "big_rtf.h"
#include "formats/byte_source.h"
#include "formats/output_buffer.h"
#include "formats/rtf_reader.h"
#include "formats/save_context.h"
#include "formats/text_writer.h"
#include "foundation/temp_files.h"
#include "model/document.h"

extern char** environ;

namespace {

constexpr int kParagraphs = 20000;  // about 10.7 MB

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// Runs the program with its output thrown away; true when it exits with 0.
bool RunQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t from = 0; from <= folders.size();) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const std::string candidate = folders.substr(from, to - from) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

std::string ConverterPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "solvanta-convert").string();
}

void LibraryToText(const std::string& rtf) {
    TDocument doc(TDocumentMode::Hidden);
    TMemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    TRtfOpenContext context{doc, source};
    if (!OpenRTF(context)) throw std::runtime_error("the document did not read");
    TDocSavingOptions options;
    options.ToMemory = 1;
    options.Format = 3;
    options.EndPos.ParIndex = doc.ParagraphCount() - 1;
    options.EndPos.CharIndex = doc.GetParagraphs(options.EndPos.ParIndex).PlainLength();
    TOutputBuffer out(options.Target);
    TSaveContext save{doc, options, out};
    if (SaveText(save) != 0) throw std::runtime_error(save.ErrorMessage);
    benchmark::DoNotOptimize(options.Target.Length());
}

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
    const bool converterReads = RunQuietly(convert);
    state.SetLabel(converterReads ? "path=solvanta-convert" : "path=library (solvanta-convert does not read RTF yet)");
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TClock::now();
        if (converterReads) {
            if (!RunQuietly(convert)) state.SkipWithError("solvanta-convert failed");
        } else {
            LibraryToText(rtf);
        }
        const double seconds = SecondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        const auto unrtfStart = TClock::now();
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
