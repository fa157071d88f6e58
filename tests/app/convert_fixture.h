/*
 * Gives a test its own folder and runs the converter there through the shell. A test writes its
 * inputs, calls Run as often as it likes and looks at the status, the captured texts and the files
 * left. The captures are the files "out" and "err" in that same folder, overwritten by the next
 * Run and counted by tests that count files.
 */
#pragma once
// Runs the built converter in a scratch folder of its own and reads what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConvertProgram : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("solvanta-convert-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    // The arguments are shell text, so a value with spaces needs its own quotes. LC_ALL and
    // LC_CTYPE are unset because they would override LANG.
    TRun Run(const std::string& arguments, const std::string& shellPrefix = "") const {
        // The code page follows the user's locale; the tests pin the one they expect.
        std::string command = shellPrefix + "env -u LC_ALL -u LC_CTYPE LANG=" + Locale + " " +
                              std::string(SOLVANTA_BINARY_DIR) + "/bin/solvanta-convert " + arguments + " >" +
                              (Dir / "out").string() + " 2>" + (Dir / "err").string();
        TRun run;
        int raw = std::system(command.c_str());
        // -1 stands for an end without an exit status, such as a signal.
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.Out = ReadFile(Dir / "out");
        run.Err = ReadFile(Dir / "err");
        return run;
    }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes with this statement, so the bytes are written before a Run
        // reads them.
        std::ofstream(Dir / name, std::ios::binary) << bytes;
        return Dir / name;
    }

    fs::path Dir;
    std::string Locale = "en_US.UTF-8";
};

