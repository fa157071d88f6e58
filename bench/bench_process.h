#pragma once
// Running other programs side by side with ours in the comparison benchmarks.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using TBenchClock = std::chrono::steady_clock;

inline double SecondsSince(TBenchClock::time_point start) {
    return std::chrono::duration<double>(TBenchClock::now() - start).count();
}

// Runs the program with its standard output written into `output` and its errors
// thrown away; true when it exits with 0.
inline bool RunInto(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program with its output thrown away; true when it exits with 0.
inline bool RunQuietly(const std::vector<std::string>& args) { return RunInto(args, "/dev/null"); }

// Seconds one run of the program takes, or a negative number when it fails.
inline double TimedRun(const std::vector<std::string>& args) {
    const auto start = TBenchClock::now();
    return RunQuietly(args) ? SecondsSince(start) : -1;
}

// The ratio of the other program's time over ours, as a user sees it and for the
// work alone: each program's time for an empty document taken off first.
inline void ReportRatios(benchmark::State& state, double ours, double theirs, double ourStartup, double theirStartup) {
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
    state.counters["work_ratio"] = ours > ourStartup ? (theirs - theirStartup) / (ours - ourStartup) : 0;
}

inline bool OnPath(const std::string& program) {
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

// The converter built beside the benchmark programs.
inline std::string ConverterPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "solvanta-convert").string();
}
