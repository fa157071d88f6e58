/*
 * Gives the format tests a self-deleting file, byte and text views of strings, a readable
 * rendering of paragraphs and a fixture that answers questions without a screen. Tests typically
 * load or save through TTestFile's descriptor or path, then compare Content() or RenderAll() with
 * literal text.
 */
#pragma once
// Files, documents and renderings shared by the format tests.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/doc_options.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

// A file of our own in the test's temporary folder, open for reading and
// writing, removed at the end.
class TTestFile {
public:
    // Failures are recorded with ADD_FAILURE because the fatal assertions return from the
    // function, which a constructor does not allow.
    explicit TTestFile(const std::string& content = "") {
        std::string pattern = ::testing::TempDir() + "solvanta_format_XXXXXX";
        // mkstemp writes the chosen name over the X's in place, so the path is known only after
        // this call.
        Fd_ = ::mkstemp(pattern.data());
        if (Fd_ < 0) ADD_FAILURE() << "cannot create " << pattern;
        Path_ = pattern;
        // The write leaves the descriptor's offset at the end of the content, so code that reads
        // from the current position has to seek first.
        if (!content.empty() && ::write(Fd_, content.data(), content.size()) != ssize_t(content.size()))
            ADD_FAILURE() << "cannot fill " << Path_;
    }
    ~TTestFile() {
        if (Fd_ >= 0) ::close(Fd_);
        ::unlink(Path_.c_str());
    }
    // A copy would close the same descriptor and unlink the same path a second time.
    TTestFile(const TTestFile&) = delete;
    TTestFile& operator=(const TTestFile&) = delete;

    int Fd() const { return Fd_; }
    const std::string& Path() const { return Path_; }
    std::string Content() const {
        std::string all;
        char chunk[4096];
        for (off_t at = 0;;) {
            // pread leaves the file offset alone, so looking at the content between two steps does
            // not disturb the code that shares the descriptor. A read error ends the loop like the
            // end of the file does.
            const ssize_t n = ::pread(Fd_, chunk, sizeof chunk, at);
            if (n <= 0) return all;
            all.append(chunk, std::size_t(n));
            at += n;
        }
    }

private:
    int Fd_ = -1;
    std::string Path_;
};

// Only a view: the string must outlive the span.
inline std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string AsText(const TFlexibleString& s) {
    return std::string(reinterpret_cast<const char*>(s.Data()), static_cast<std::size_t>(s.Length()));
}

// Plain text with the special characters spelt out: "a<T>b<P>".
inline std::string Render(const TParagraph& paragraph) {
    // Indexed by the byte itself, so the order matters: 2 gives <P>, 5 gives <T>. The 13 names
    // match the b < 13 test below, and higher bytes are copied unchanged.
    static const char* const kNames[] = {"<0>",  "<1>",   "<P>",   "<LB>", "<PB>", "<T>",  "<PIC>",
                                         "<OBJ>", "<NBSP>", "<NBH>", "<LD>", "<SD>", "<OH>"};
    std::string out;
    const TFlexibleString& plain = paragraph.PlainText();
    for (std::int32_t i = 0; i < plain.Length(); ++i) {
        const std::uint8_t b = plain[i];
        if (b < 13) out += kNames[b];
        else out += char(b);
    }
    return out;
}

inline std::vector<std::string> RenderAll(const TDocument& document) {
    std::vector<std::string> all;
    for (std::int32_t i = 0; i < document.ParagraphCount(); ++i) all.push_back(Render(document.GetParagraphs(i)));
    return all;
}

// Questions are answered by a headless service, which keeps what was asked.
class HeadlessFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<THeadlessUserInterface>();
        // The raw pointer is taken before ownership moves away, and must not be used once TearDown
        // has replaced the service.
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
    }
    void TearDown() override { InstallUserInterface(nullptr); }
    THeadlessUserInterface* Ui = nullptr;
};
