// Where the converter's outputs go: standard output for "-", folders made on demand.
#include "app/convert_fixture.h"

namespace {
const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par caf\\'e9\\par}";
const std::string kTwoPages = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First page\\par\\page Second page\\par}";
}  // namespace

// Runs each target twice with the same input, once into a file and once into the pipe, and
// compares the two results.
TEST_F(ConvertProgram, DashWritesToStandardOutputWhatAFileWouldHold) {
    fs::path rtf = Write("a.rtf", kRtf);
    for (const char* target : {"txt", "rtf", "pdf", "png"}) {
        const std::string extension = std::string(".") + target;
        fs::path file = Dir / ("file" + extension);
        ASSERT_EQ(Run(std::string("--to ") + target + " -o " + file.string() + " " + rtf.string()).Status, 0);
        TRun piped = Run(std::string("--to ") + target + " -o - " + rtf.string());
        ASSERT_EQ(piped.Status, 0) << target << piped.Err;
        // Messages mixed into a piped run would show here.
        EXPECT_TRUE(piped.Err.empty()) << piped.Err;
        // PNG output is written by page, so the name asked for, file.png, becomes file-1.png.
        if (std::string(target) == "png") file = Dir / "file-1.png";
        if (std::string(target) == "pdf") {
            // A PDF names the time it was made in; the rest is the same.
            EXPECT_EQ(piped.Out.rfind("%PDF", 0), 0u);
            // The sizes can still be compared, as a different time takes the same number of bytes.
            EXPECT_EQ(piped.Out.size(), ReadFile(file).size());
        } else {
            EXPECT_EQ(piped.Out, ReadFile(file)) << target;
        }
    }
    // The seven are a.rtf, out, err, file.txt, file.rtf, file.pdf and file-1.png; a file called
    // "-" would be the eighth.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 7) << "no file named -";
}

// Two PNG images cannot share one stream, so a document of two pages is refused as bad usage, with
// a pointer to --pages, and nothing reaches the output. Naming both pages outright is refused too;
// one page goes through.
TEST_F(ConvertProgram, DashTakesASinglePngPage) {
    fs::path rtf = Write("two.rtf", kTwoPages);
    TRun both = Run("--to png -o - " + rtf.string());
    EXPECT_EQ(both.Status, 2) << both.Err;
    EXPECT_TRUE(both.Out.empty());
    EXPECT_NE(both.Err.find("--pages"), std::string::npos) << both.Err;
    EXPECT_EQ(Run("--to png --pages 1-2 -o - " + rtf.string()).Status, 2);
    TRun second = Run("--to png --pages 2 -o - " + rtf.string());
    EXPECT_EQ(second.Status, 0) << second.Err;
    // The first byte of the PNG signature is 0x89; the letters follow it.
    EXPECT_EQ(second.Out.substr(1, 3), "PNG");
}

TEST_F(ConvertProgram, OutdirIsMadeWithItsParents) {
    fs::path rtf = Write("a.rtf", kRtf);
    const fs::path folder = Dir / "new" / "nested" / "out";
    TRun run = Run("--to txt --outdir " + folder.string() + " " + rtf.string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The last paragraph's end is not written, and the single byte E9 of the RTF becomes two in
    // UTF-8.
    EXPECT_EQ(ReadFile(folder / "a.txt"), "Hello\ncaf\xC3\xA9");
    // A file where the folder should be is a failure, named once.
    Write("plain", "x");
    // "plain" is a file, so no folder can be made beneath it.
    TRun blocked = Run("--to txt --outdir " + (Dir / "plain" / "out").string() + " " + rtf.string());
    EXPECT_EQ(blocked.Status, 1);
    EXPECT_NE(blocked.Err.find((Dir / "plain" / "out").string()), std::string::npos) << blocked.Err;
}
