/*
 * Exercises TReadWindow, through which a reader walks an input by looking ahead with Unread and
 * moving on with Consume. For a file, StartFile makes the first fill, and later fills carry the
 * unread tail over before they read the next chunk; a memory block is used in place instead.
 * Conversion and progress callbacks have to be set before the call that is to use them. The sizes
 * and steps lie on both sides of the points where a refill or a whole read is chosen.
 */
#include "formats/read_window.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "format_test_support.h"
#include "foundation/errors.h"

namespace {

// Bytes that differ from their neighbours, so a misplaced byte shows.
std::string Pattern(std::size_t n) {
    // Neighbours are 7 or 8 apart. The i / 251 term also keeps the pattern from repeating every
    // 256 bytes, so a block that lands 256 bytes off, or a whole chunk read twice, shows too.
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 7 + i / 251) & 0xFF);
    return s;
}

class ReadWindow : public HeadlessFormatTest {};

struct ChunkCase {
    std::size_t fileSize;
    std::size_t firstWindow;
};

// A file up to 32 bytes longer than a chunk is taken whole: 65568 is 65536 + 32 and fits, while
// for 65569 the window stops at 65536. InputSize gives the full size either way.
TEST_F(ReadWindow, TheFirstFillTakesAChunkOrTheWholeShortFile) {
    const ChunkCase cases[] = {
        {0, 0}, {10, 10}, {65536, 65536}, {65568, 65568}, {65569, 65536}, {200000, 65536},
    };
    for (auto [fileSize, firstWindow] : cases) {
        TTestFile file(Pattern(fileSize));
        TReadWindow window;
        window.StartFile(file.Fd(), file.Path());
        EXPECT_EQ(window.Contents().size(), firstWindow) << fileSize;
        EXPECT_EQ(window.InputSize(), std::int64_t(fileSize));
    }
}

// A reader that looks 31 bytes ahead at every step sees exactly the file.
TEST_F(ReadWindow, LookingAheadAcrossRefillsSeesEveryByteOnce) {
    const std::string content = Pattern(3 * 65536 + 1000);
    TTestFile file(content);
    TReadWindow window;
    std::vector<std::int64_t> refills;
    // Set before StartFile so that the first fill can be recorded as well.
    window.SetProgress([&refills](std::int64_t at) { refills.push_back(at); });
    window.StartFile(file.Fd(), file.Path());
    std::size_t at = 0;
    for (auto bytes = window.Unread(kReadWindowLookAhead); !bytes.empty(); bytes = window.Unread(kReadWindowLookAhead)) {
        ASSERT_EQ(window.ReadOffset(), std::int64_t(at));
        const std::size_t ahead = std::min(bytes.size(), content.size() - at);
        // Unread may give more than it was asked for, but fewer than 31 bytes only where the file
        // itself ends.
        ASSERT_GE(bytes.size(), std::min<std::size_t>(kReadWindowLookAhead, content.size() - at)) << at;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(ahead, 31)),
                  content.substr(at, std::min<std::size_t>(ahead, 31)))
            << at;
        // Odd steps make the refills fall between whole steps.
        const std::size_t step = std::min<std::size_t>(bytes.size(), 7);
        window.Consume(step);
        at += step;
    }
    EXPECT_EQ(at, content.size());
    EXPECT_TRUE(window.AtEnd());
    // Each refill keeps at most 31 unread bytes and reads a 64 KiB chunk after
    // them, so one window's start is a chunk from the last one's, give or take 31.
    ASSERT_GE(refills.size(), 4u);
    for (std::size_t i = 1; i < refills.size(); ++i)
        EXPECT_LE(std::abs(refills[i] - refills[i - 1] - std::int64_t(TReadWindow::kChunkSize)),
                  std::int64_t(kReadWindowLookAhead));
}

// With 32 bytes unread nothing is read. Consuming one more leaves 31, so the window moves to 65536
// - 31 = 65505, its position goes back to 0 and it holds the file's remaining 34495 bytes.
TEST_F(ReadWindow, NoRefillWhileEnoughIsUnread) {
    TTestFile file(Pattern(100000));
    TReadWindow window;
    window.StartFile(file.Fd(), file.Path());
    window.Consume(65536 - 32);
    EXPECT_FALSE(window.FillReadWindow());
    EXPECT_EQ(window.WindowOffset(), 0);
    window.Consume(1);
    EXPECT_TRUE(window.FillReadWindow());
    EXPECT_EQ(window.WindowOffset(), 65536 - 31);
    EXPECT_EQ(window.Position(), 0u);
    EXPECT_EQ(window.Contents().size(), 100000u - (65536 - 31));
}

// Adding one tells the failures apart: a byte that was missed stays as it was, and one converted
// twice comes out two higher.
TEST_F(ReadWindow, TheConversionAppliesOnceToEveryByteReadFromTheFile) {
    const std::string content = Pattern(150000);
    TTestFile file(content);
    TReadWindow window;
    window.SetConversion([](std::span<std::uint8_t> bytes) {
        for (auto& b : bytes) b = std::uint8_t(b + 1);
    });
    window.StartFile(file.Fd(), file.Path());
    std::string seen;
    for (auto bytes = window.Unread(kReadWindowLookAhead); !bytes.empty(); bytes = window.Unread(kReadWindowLookAhead)) {
        seen.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        window.Consume(bytes.size());
    }
    ASSERT_EQ(seen.size(), content.size());
    for (std::size_t i = 0; i < content.size(); ++i)
        ASSERT_EQ(std::uint8_t(seen[i]), std::uint8_t(content[i] + 1)) << i;
}

TEST_F(ReadWindow, RestartReadsFromTheStartWithTheNewConversion) {
    TTestFile file(std::string(70000, 'a'));
    TReadWindow window;
    window.StartFile(file.Fd(), file.Path());
    // Six unread bytes are few enough for the fill to move the window off the file's start, so
    // Restart really has to go back and read again.
    window.Consume(65530);
    window.FillReadWindow();
    window.SetConversion([](std::span<std::uint8_t> bytes) {
        for (auto& b : bytes) b = 'B';
    });
    window.Restart();
    EXPECT_EQ(window.ReadOffset(), 0);
    EXPECT_EQ(window.Contents().size(), 65536u);
    EXPECT_EQ(window.Contents()[0], 'B');
}

// The equal pointers show that nothing is copied, so the block must outlive the window. Ten bytes
// before the end there is nothing to refill from, and consuming 50 then just stops at the end.
TEST_F(ReadWindow, AMemoryBlockIsTheWindowItselfAndIsNotConverted) {
    const std::string block = Pattern(100000);
    TReadWindow window;
    int progress = 0;
    window.SetProgress([&progress](std::int64_t) { ++progress; });
    window.SetConversion([](std::span<std::uint8_t>) { FAIL() << "memory was converted"; });
    window.StartMemory(Bytes(block));
    EXPECT_EQ(window.Contents().data(), reinterpret_cast<const std::uint8_t*>(block.data()));
    window.Consume(99990);
    EXPECT_FALSE(window.FillReadWindow());
    EXPECT_EQ(window.Unread(31).size(), 10u);
    window.Consume(50);
    EXPECT_TRUE(window.AtEnd());
    window.ReportProgress();
    EXPECT_EQ(progress, 0);
}

// A directory opens for reading but cannot be read.
TEST_F(ReadWindow, AReadFailureAsksToRetryAndCancelGivesUp) {
    const int fd = ::open(::testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    TReadWindow window;
    // One answer for each failed read: Retry reads again, and Cancel makes StartFile throw.
    Ui->Script({TMsgButton::Retry, TMsgButton::Cancel});
    EXPECT_THROW(window.StartFile(fd, "folder.txt"), EGeneralError);
    ::close(fd);
    ASSERT_EQ(Ui->Asked().size(), 2u) << "a retry reads again";
    EXPECT_EQ(Ui->Asked()[1].Text, "Error reading file \"folder.txt\"");
    EXPECT_EQ(Ui->Asked()[1].Kind, TMessageKind::Error);
    EXPECT_EQ(Ui->Asked()[1].Buttons, Buttons({TMsgButton::Retry, TMsgButton::Cancel}));
}

}  // namespace

namespace {

TEST_F(ReadWindow, AWholeInputIsReadOnceAndItsProgressIsScaledToTheFile) {
    const std::string content = Pattern(200000);
    TTestFile file(content);
    TReadWindow window;
    window.StartFile(file.Fd(), file.Path());
    std::vector<std::int64_t> reported;
    // Hooked up after the first fill, so the list holds the scaled reports alone: 1 of 4 is 200000
    // / 4 = 50000, 9 of 4 is held at 200000, and a total of 0 reports nothing.
    window.SetProgress([&reported](std::int64_t at) { reported.push_back(at); });
    const auto whole = window.WholeInput();
    EXPECT_EQ(std::string(whole.begin(), whole.end()), content);
    EXPECT_EQ(window.WholeInput().data(), whole.data());
    window.ReportProgressOf(1, 4);
    window.ReportProgressOf(9, 4);
    window.ReportProgressOf(1, 0);
    EXPECT_EQ(reported, (std::vector<std::int64_t>{50000, 200000}));
}

}  // namespace
