/*
 * Tests a buffer that collects output, converts it and writes it to a file or into a string, above
 * all when the file cannot grow. A lowered process limit makes real writes fail, and the user
 * interface decides whether the buffer tries again or gives up. The tests follow the bytes from
 * Write through Flush to the target and compare the content with the counters and messages. The
 * last one runs a text save over the same path to see that the failure reaches the caller.
 */
#include "formats/output_buffer.h"

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/text_writer.h"
#include "foundation/errors.h"

namespace {

// Files may grow to `limit` bytes while this lives; a write past it fails with
// EFBIG instead of killing the test.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &Saved_);
        // The signal is ignored before the limit is lowered, so no write can meet the limit while
        // SIGXFSZ would still end the process. The destructor goes the other way round for the
        // same reason.
        OldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        Set(limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Saved_);
        std::signal(SIGXFSZ, OldHandler_);
    }
    void Set(rlim_t limit) {
        // Starting from the saved values changes the soft limit only, so Lift and the destructor
        // can raise it again.
        rlimit next = Saved_;
        next.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &next);
    }
    void Lift() { ::setrlimit(RLIMIT_FSIZE, &Saved_); }

private:
    rlimit Saved_{};
    void (*OldHandler_)(int) = SIG_DFL;
};

// Lifts the limit when the write error is shown, then answers Retry.
class TRetryAfterLifting : public TUserInterface {
public:
    explicit TRetryAfterLifting(TFileSizeLimit& limit) : Limit_(limit) {}
    int ShowMessageBox(const std::string& text, TMessageKind, TMsgButtons) override {
        Texts.push_back(text);
        // Lifting comes before the answer, so the repeated write can succeed and the error is
        // shown only once.
        Limit_.Lift();
        return kMrRetry;
    }
    void ShowFatalError(const std::string&) override {}
    std::vector<std::string> Texts;

private:
    TFileSizeLimit& Limit_;
};

class OutputBuffer : public HeadlessFormatTest {};

TEST_F(OutputBuffer, BytesReachTheFileOnlyWhenFlushed) {
    TTestFile file;
    // The 6 bytes fit into 16 and stay in memory. The piece of 37 does not fit, so they are
    // written first, and the long piece is then held until the explicit flush.
    TOutputBuffer out(file.Fd(), file.Path(), 16);
    out.Write("hello ", 6);
    EXPECT_EQ(file.Content(), "");
    out.Write("world, a longer piece than the buffer", 37);
    EXPECT_EQ(file.Content(), "hello ") << "the buffer is flushed before a piece it cannot take";
    out.WriteByte('!');
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(file.Content(), "hello world, a longer piece than the buffer!");
    // 6 + 37 + 1 bytes.
    EXPECT_EQ(out.BytesWritten(), 44);
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(OutputBuffer, TheConversionAppliesOnceAtTheFlush) {
    TTestFile file;
    // The two pieces make 12 bytes, more than the 8 that fit, so two flushes take place.
    // Converting a byte twice would show: 'a' becomes 'A', and 'A' would become '!'.
    TOutputBuffer out(file.Fd(), file.Path(), 8);
    out.SetConversion([](std::span<std::uint8_t> bytes) {
        for (auto& b : bytes) b = std::uint8_t(b - 'a' + 'A');
    });
    out.Write("abcdef", 6);
    out.Write("ghijkl", 6);
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(file.Content(), "ABCDEFGHIJKL");
}

TEST_F(OutputBuffer, AMemoryTargetTakesTheBytesAtTheFlush) {
    TFlexibleString target;
    target.AppendData("x", 1);
    TOutputBuffer out(target);
    out.SetConversion([](std::span<std::uint8_t>) { FAIL() << "memory output was converted"; });
    out.Write("yz", 2);
    const std::string big(100000, 'b');
    out.Write(big.data(), big.size());
    EXPECT_EQ(AsText(target), "x");
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(AsText(target), "xyz" + big);
    // 2 + 100000 bytes; the "x" that was in the target before is not counted.
    EXPECT_EQ(out.BytesWritten(), 100002);
}

TEST_F(OutputBuffer, AWriteBeyondTheFileSizeLimitIsReportedNotSwallowed) {
    TTestFile file;
    TFileSizeLimit limit(1000);
    TOutputBuffer out(file.Fd(), file.Path(), 4096);
    const std::string piece(3000, 'q');
    out.Write(piece.data(), piece.size());
    EXPECT_FALSE(out.Flush()) << "the headless service answers Cancel";
    // All 3000 bytes stay held although 1000 of them have reached the file. With 2000 more they
    // would exceed the 4096 of the buffer, so the Write below needs a flush, which fails again and
    // throws.
    EXPECT_EQ(out.Held(), 3000u);
    EXPECT_EQ(out.BytesWritten(), 1000);
    EXPECT_EQ(file.Content().size(), 1000u);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, "Error writing file \"" + file.Path() + "\"");
    EXPECT_EQ(Ui->Asked()[0].Buttons, Buttons({TMsgButton::Retry, TMsgButton::Cancel}));
    // Writing on needs the held bytes gone first.
    EXPECT_THROW(out.Write(piece.data(), 2000), EGeneralError);
}

TEST_F(OutputBuffer, ARetryContinuesWhereTheFileStopped) {
    TTestFile file;
    TFileSizeLimit limit(1000);
    auto ui = std::make_unique<TRetryAfterLifting>(limit);
    TRetryAfterLifting* retry = ui.get();
    InstallUserInterface(std::move(ui));
    // Two pieces of 100 fit into 256 and the third forces a flush, so 200 bytes go out at a time.
    // Five flushes reach the limit of 1000, and the sixth fails until the limit is lifted.
    TOutputBuffer out(file.Fd(), file.Path(), 256);
    out.SetConversion([](std::span<std::uint8_t> bytes) {
        for (auto& b : bytes) ++b;
    });
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        const std::string piece(100, char('a' + i % 20));
        out.Write(piece.data(), piece.size());
        // Each letter is expected one step further on. A conversion repeated by the retry would
        // move it two steps, and a wrong restart position would lose or double bytes.
        expected += std::string(100, char('b' + i % 20));
    }
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(retry->Texts.size(), 1u);
    EXPECT_EQ(file.Content(), expected);
}

TEST_F(OutputBuffer, ASaveThatCannotBeWrittenCompletelyFails) {
    TDocument document(TDocumentMode::Hidden);
    TFlexibleString content;
    const std::string text(5000, 't');
    content.AppendData(text.data(), std::int32_t(text.size()));
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    document.GetParagraphs(0).SetContent(content);
    TDocSavingOptions options;
    // The range ends at the end of the only paragraph, so all 5000 characters are to be written,
    // 1000 more than the file may take.
    options.EndPos = {0, document.GetParagraphs(0).PlainLength()};

    TTestFile file;
    TFileSizeLimit limit(4000);
    TOutputBuffer out(file.Fd(), file.Path());
    TSaveContext context{document, options, out};
    // The failed flush has to come back as an error result with its message in the context, even
    // though 4000 bytes did reach the file.
    EXPECT_EQ(SaveText(context), 2);
    EXPECT_EQ(context.ErrorMessage, "Error writing file \"" + file.Path() + "\"");
    EXPECT_EQ(file.Content().size(), 4000u);
}

}  // namespace
