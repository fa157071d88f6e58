/*
 * Checks the bytes SaveText produces from small documents, written to a file, to memory and as a
 * single line. MakeDocument and WholeDocument prepare the input, and SaveToMemory and SaveToFile
 * run the save and collect result code, bytes and error text. The tests after the table cover
 * appending, partial ranges, progress and failures, and the last two read the written bytes back
 * through OpenText.
 */
#include "formats/text_writer.h"

#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/text_reader.h"

namespace {

// One paragraph per string; "\x02" etc. stand for the special characters,
// which become tags of the content.
std::unique_ptr<TDocument> MakeDocument(const std::vector<std::string>& paragraphs) {
    auto document = std::make_unique<TDocument>(TDocumentMode::Hidden);
    // A new document already has one paragraph, which takes the first string; further ones are
    // added only from the second string on. An empty list therefore still gives a document with
    // one paragraph.
    TParagraph* p = &document->GetParagraphs(0);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) p = &document->AddParagraph(*p);
        TFlexibleString content;
        for (const char c : paragraphs[i]) {
            const auto b = static_cast<std::uint8_t>(c);
            // Codes 2 to 12 become tags with that code as their value; all other bytes are
            // appended as text.
            if (b >= 2 && b <= 12) content.AppendTag(tkSpecialChar, b);
            else content.AppendByte(b);
        }
        p->SetContent(content);
    }
    return document;
}

// The end position is taken from the document as it is now, so call this after the content is
// complete. It lies behind the last paragraph's end, which counts as a character.
TDocSavingOptions WholeDocument(const TDocument& document, std::uint8_t toMemory, std::uint8_t flags = 0) {
    TDocSavingOptions options;
    options.ToMemory = toMemory;
    options.Format = 3;
    options.Flags = flags;
    options.EndPos.ParIndex = document.ParagraphCount() - 1;
    options.EndPos.CharIndex = document.GetParagraphs(options.EndPos.ParIndex).PlainLength();
    return options;
}

struct TWritten {
    // Not 0, the code of a successful save, so a result that was never set cannot pass for
    // success.
    int Result = -1;
    std::string Bytes;
    std::string Error;
};

// The options are a copy and the buffer writes into that copy's Target, so the caller's options
// stay as they were. Bytes already in Target are copied along, which the appending test relies on.
TWritten SaveToMemory(TDocument& document, TDocSavingOptions options) {
    TOutputBuffer out(options.Target);
    TSaveContext context{document, options, out};
    TWritten w;
    w.Result = SaveText(context);
    w.Bytes = AsText(options.Target);
    w.Error = context.ErrorMessage;
    return w;
}

TWritten SaveToFile(TDocument& document, TDocSavingOptions options) {
    TTestFile file;
    TOutputBuffer out(file.Fd(), file.Path());
    TSaveContext context{document, options, out};
    TWritten w;
    w.Result = SaveText(context);
    // Read while the output buffer still exists, so the save itself must have brought all bytes
    // into the file.
    w.Bytes = file.Content();
    w.Error = context.ErrorMessage;
    return w;
}

struct WriteCase {
    const char* name;
    std::vector<std::string> paragraphs;
    // Memory output ends the last paragraph with CR LF and file output does not. Single-line
    // output puts one space for each break, tab or page break.
    std::string toFile, toMemory, singleLine;
};

// Code 12 in the hyphens case vanishes in the normal outputs but shows as "-" on a single line:
// "a-bc" against "a-b-c ". The dashes keep their own bytes, 0x97 and 0x96, except on a single
// line, where both become "-".
const WriteCase kWriteCases[] = {
    {"two paragraphs", {"x\x02", "y\x02"}, "x\r\ny", "x\r\ny\r\n", "x y "},
    {"an empty document", {"\x02"}, "", "\r\n", " "},
    {"line break", {"a\x03" "b\x02"}, "a\r\nb", "a\r\nb\r\n", "a b "},
    {"tab and page break", {"a\x05" "b\x04" "c\x02"}, "a\tb\fc", "a\tb\fc\r\n", "a b c "},
    {"pictures, objects and non-breaking spaces", {"\x06\x07\x08\x02"}, "   ", "   \r\n", "    "},
    {"hyphens", {"a\x09" "b\x0c" "c\x02"}, "a-bc", "a-bc\r\n", "a-b-c "},
    {"dashes", {"a\x0a" "b\x0b" "c\x02"}, "a\x97" "b\x96" "c", "a\x97" "b\x96" "c\r\n", "a-b-c "},
    {"high bytes", {"\xe9\xff \x7f\x02"}, "\xe9\xff \x7f", "\xe9\xff \x7f\r\n", "\xe9\xff \x7f "},
    {"blank lines", {"a\x02", "\x02", "b\x02"}, "a\r\n\r\nb", "a\r\n\r\nb\r\n", "a  b "},
};

TEST(TextWriter, SpecialCharactersAreWrittenAsTheirBytes) {
    for (const auto& c : kWriteCases) {
        auto document = MakeDocument(c.paragraphs);
        // The same document is saved three times, so a save must leave it unchanged.
        EXPECT_EQ(SaveToFile(*document, WholeDocument(*document, 0)).Bytes, c.toFile) << c.name;
        EXPECT_EQ(SaveToMemory(*document, WholeDocument(*document, 1)).Bytes, c.toMemory) << c.name;
        EXPECT_EQ(SaveToMemory(*document, WholeDocument(*document, 1, kSaveSingleLine)).Bytes, c.singleLine) << c.name;
    }
}

TEST(TextWriter, MemoryOutputIsAppendedToTheTarget) {
    auto document = MakeDocument({"x\x02"});
    TDocSavingOptions options = WholeDocument(*document, 1);
    options.Target.AppendData("old ", 4);
    EXPECT_EQ(SaveToMemory(*document, options).Bytes, "old x\r\n");
}

struct RangeCase {
    TDocPosition start, end;
    std::string written;
};

TEST(TextWriter, ARangeIsWrittenFromItsStartToItsEnd) {
    auto document = MakeDocument({"abc\x02", "def\x02", "ghi\x02"});
    // The paragraph end occupies a position of its own: from {1, 0} to {2, 0} takes in the three
    // letters of the second paragraph and its break. An empty range, or one whose end lies before
    // its start, writes nothing.
    const RangeCase cases[] = {
        {{0, 1}, {0, 3}, "bc"},
        {{0, 2}, {2, 1}, "c\r\ndef\r\ng"},
        {{1, 0}, {2, 0}, "def\r\n"},
        {{1, 2}, {1, 2}, ""},
        {{2, 3}, {1, 0}, ""},
    };
    for (const auto& c : cases) {
        TDocSavingOptions options;
        options.ToMemory = 1;
        options.StartPos = c.start;
        options.EndPos = c.end;
        EXPECT_EQ(SaveToMemory(*document, options).Bytes, c.written) << c.start.ParIndex << "," << c.start.CharIndex;
    }
    // A file range loses its last character: the end of a paragraph before it is kept out.
    TDocSavingOptions options;
    options.StartPos = {0, 1};
    options.EndPos = {2, 0};
    EXPECT_EQ(SaveToFile(*document, options).Bytes, "bc\r\ndef");
}

TEST(TextWriter, ProgressFollowsEveryParagraphButTheLast) {
    auto document = MakeDocument({"a\x02", "b\x02", "c\x02"});
    TDocSavingOptions options = WholeDocument(*document, 1);
    TOutputBuffer out(options.Target);
    std::vector<std::int32_t> progress;
    TSaveContext context{*document, options, out, [&progress](std::int32_t n) { progress.push_back(n); }};
    EXPECT_EQ(SaveText(context), 0);
    // Three paragraphs give two calls, so a caller cannot wait for the full count to learn that
    // the save is done.
    EXPECT_EQ(progress, (std::vector<std::int32_t>{1, 2}));
}

TEST(TextWriter, AControlByteInTheTextFailsTheSave) {
    for (const std::uint8_t bad : {std::uint8_t{1}, std::uint8_t{13}, std::uint8_t{27}, std::uint8_t{31}}) {
        auto document = MakeDocument({"ok\x02"});
        TFlexibleString content;
        content.AppendData("ab", 2);
        // Appended as a text byte, not as a tag. The message names it in decimal, so 27 gives
        // "(#27)".
        content.AppendByte(bad);
        document->GetParagraphs(0).SetContent(content);
        const TWritten w = SaveToMemory(*document, WholeDocument(*document, 1));
        EXPECT_EQ(w.Result, 2);
        EXPECT_EQ(w.Error, "Invalid character in paragraph (#" + std::to_string(bad) + ")");
    }
}

TEST(TextWriter, AParagraphOutsideTheDocumentFailsTheSave) {
    auto document = MakeDocument({"a\x02"});
    TDocSavingOptions options = WholeDocument(*document, 1);
    // Only the paragraph index is wrong, 4 in a document with one paragraph; the character index
    // stays valid, so the failure comes from the paragraph.
    options.EndPos.ParIndex = 4;
    const TWritten w = SaveToMemory(*document, options);
    EXPECT_EQ(w.Result, 2);
    // Searched for, not compared whole, so the message may carry further text around it.
    EXPECT_NE(w.Error.find("Paragraph index is out of bounds"), std::string::npos) << w.Error;
}

// Text written to a file and read back gives the same paragraphs, once the
// open driver has ended the last one.
TEST(TextWriter, TextSurvivesARoundTrip) {
    // Leaves out the non-breaking characters, line breaks and object placeholders, whose written
    // bytes do not lead back to the same tags.
    const std::vector<std::string> paragraphs = {"one\x05two\x04three\x02", "\x02",
                                                 "dash\x0a" "and\x0b" "dash\x02", "{\\}\xe9\x02"};
    auto document = MakeDocument(paragraphs);
    const TWritten w = SaveToFile(*document, WholeDocument(*document, 0));
    ASSERT_EQ(w.Result, 0);

    TDocument reread(TDocumentMode::Hidden);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    TReadWindow window;
    // The window reads the bytes held by w, which must stay unchanged until OpenText is done.
    window.StartMemory(Bytes(w.Bytes));
    TOpenContext context{reread, options, window};
    ASSERT_TRUE(OpenText(context));
    // The file has no break after the last paragraph, so the reader leaves that one without an end
    // tag. It is added here because the original has one, and RenderAll would show the difference.
    reread.GetParagraphs(reread.ParagraphCount() - 1).AppendTag(tkSpecialChar, scParagraphEnd);
    EXPECT_EQ(RenderAll(reread), RenderAll(*document));
    // Saving the reread document must give the same bytes again, so nothing is gained or lost on a
    // second pass.
    EXPECT_EQ(SaveToFile(reread, WholeDocument(reread, 0)).Bytes, w.Bytes);
}

// They are written as the plain characters they look like.
TEST(TextWriter, NonBreakingSpacesAndHyphensComeBackPlain) {
    auto document = MakeDocument({"a\x08" "b\x09" "c\x02"});
    const TWritten w = SaveToFile(*document, WholeDocument(*document, 0));
    TDocument reread(TDocumentMode::Hidden);
    TDocOpeningOptions options;
    TReadWindow window;
    window.StartMemory(Bytes(w.Bytes));
    TOpenContext context{reread, options, window};
    ASSERT_TRUE(OpenText(context));
    // No paragraph end is shown, because the file output leaves out the last break and the reader
    // adds none.
    EXPECT_EQ(RenderAll(reread), std::vector<std::string>{"a b-c"});
}

}  // namespace
