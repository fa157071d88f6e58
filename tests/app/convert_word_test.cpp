// The converter reads Word and Write files by their content, whatever their names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "../support/write_file_builder.h"
#include "../support/zip_builder.h"

namespace fs = std::filesystem;

namespace {

// Reading in binary keeps carriage returns and zero bytes as they are. A file that can't be opened
// gives an empty string, so a missing one shows up in the checks that follow, not here.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ConvertWord : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        Dir = fs::temp_directory_path() / ("solvanta-convert-word-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run is emptied first.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is destroyed at the end of this statement, which closes the file; its
        // bytes are on disk before the path reaches the converter.
        std::ofstream(Dir / name, std::ios::binary) << bytes;
        return Dir / name;
    }

    // The status, with standard output and error in Out and Err.
    int Run(const std::string& arguments) {
        // The shell splits this line and nothing is quoted, so paths in the arguments must be free
        // of spaces and shell characters.
        const std::string command = std::string(SOLVANTA_BINARY_DIR) + "/bin/solvanta-convert " + arguments + " >" +
                                    (Dir / "out").string() + " 2>" + (Dir / "err").string();
        const int raw = std::system(command.c_str());
        Out = ReadBytes(Dir / "out");
        Err = ReadBytes(Dir / "err");
        // std::system returns a wait status, not an exit code, so it is decoded here; -1 can't be
        // mistaken for a real exit code.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static std::string WordFixture() {
        return ReadBytes(fs::path(SOLVANTA_SOURCE_DIR) / "tests/formats/fixtures/word97_features.doc");
    }

    fs::path Dir;
    std::string Out, Err;
};

TEST_F(ConvertWord, InfoNamesTheFormatsAndTheWordVersion) {
    // Both runs end at 7, the five letters plus the carriage return and line feed, so they cover
    // the whole text.
    const auto write = TWriteFileBuilder().Text("Hello\r\n").CharRun(7).ParRun(7).Build().Bytes;
    // The three names contradict the contents on purpose: only the bytes can lead to the right
    // formats below.
    const fs::path word = Write("letter.txt", WordFixture());
    const fs::path writeFile = Write("notes.doc", std::string(write.begin(), write.end()));
    const fs::path rtf = Write("really.doc", "{\\rtf1 Hello\\par}");
    // The converter answers with one line per file in the order of the arguments, which is why the
    // lines below are read in the same order.
    ASSERT_EQ(Run("--info " + word.string() + " " + writeFile.string() + " " + rtf.string()), 0) << Err;
    std::istringstream lines(Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_NE(line.find("\"format\":\"MS Word\",\"version\":\"97-2003\",\"paragraphs\":8"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_NE(line.find("\"format\":\"Windows Write\",\"paragraphs\":1"), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_NE(line.find("\"format\":\"RTF\""), std::string::npos) << line;
}

TEST_F(ConvertWord, AnEncryptedFileFailsWithItsMessage) {
    std::string bytes = WordFixture();
    // The main stream's first sector starts with the FIB; its flags follow at 0x0A.
    std::size_t fib = 512;
    while (fib + 12 < bytes.size() && !(bytes[fib] == '\xEC' && bytes[fib + 1] == '\xA5')) fib += 512;
    // The search also ends when no signature was found; this check tells the two cases apart and
    // keeps the write below inside the buffer.
    ASSERT_LT(fib + 12, bytes.size());
    // The flags are a little-endian word at 0x0A, so the encryption flag 0x0100 is bit 0 of the
    // second byte, 0x0B. The OR leaves the other flags as they were.
    bytes[fib + 0x0B] = char(bytes[fib + 0x0B] | 0x01);
    const fs::path word = Write("secret.doc", bytes);
    EXPECT_EQ(Run("--to txt -o " + (Dir / "secret.txt").string() + " " + word.string()), 1);
    EXPECT_NE(Err.find("is encrypted or protected by a password"), std::string::npos) << Err;
    // The refusal must come without an output file left behind.
    EXPECT_FALSE(fs::exists(Dir / "secret.txt"));
}

TEST_F(ConvertWord, AnArchiveNamedDocIsNoWordFile) {
    const fs::path archive = Write("archive.doc", TZipBuilder().Add("a.txt", "hello").Build());
    EXPECT_EQ(Run("--info " + archive.string()), 1);
    EXPECT_NE(Err.find("is a ZIP archive"), std::string::npos) << Err;
}

}  // namespace
