/*
 * Checks how OpenText turns bytes into paragraphs, special-character tags and starting formats,
 * and how it reports failures. ReadMemory connects input, window and context for most of the
 * tests; the file tests build the same chain themselves, so that they can attach a progress or
 * conversion callback to the window. The options carry the source in and the character count out.
 * TemplateStart adds a template document and a font mapping that decide the formatting new
 * paragraphs open with.
 */
#include "formats/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/errors.h"

#include "format_test_support.h"

namespace {

// Ok starts as false and the document exists from the start, because the open context takes the
// document by reference and fills it.
struct TReadResult {
    std::unique_ptr<TDocument> Document = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TDocOpeningOptions Options;
    bool Ok = false;
};

// The input is not copied: Options.Buffer points into the string, which therefore has to live
// until OpenText returns. After that the document and the counts may be used, but the buffer
// pointer is valid only as long as the caller's string.
TReadResult ReadMemory(const std::string& input, TDocument* templateDoc = nullptr,
                       TDefaultCharsetFont fonts = nullptr) {
    TReadResult r;
    r.Options.Source = kDocSourceMemory;
    r.Options.Format = 3;
    r.Options.Buffer = reinterpret_cast<const std::uint8_t*>(input.data());
    r.Options.BufferLength = static_cast<std::int32_t>(input.size());
    TReadWindow window;
    // Block() is asked for after the buffer and its length have been set, since it is what the
    // window reads from.
    window.StartMemory(r.Options.Block());
    TOpenContext context{*r.Document, r.Options, window, templateDoc, std::move(fonts)};
    r.Ok = OpenText(context);
    return r;
}

using P = std::vector<std::string>;

struct ReadCase {
    const char* name;
    std::string input;
    P paragraphs;
    // Counts the characters of paragraphs that a break has ended, without the breaks. The text
    // behind the last break is left out: "ab\ncde\n\nf" gives 2 + 3 = 5, and "abc" gives 0.
    std::int32_t charCount;
};

// Only a CR directly followed by LF forms one break, so "\r\r\n" is two and "\n\r" is two. Some
// literals are split after a hexadecimal escape because a following letter such as c would be read
// as a further digit. The input with a zero byte gives its length, 7, as it would otherwise end at
// that byte.
const ReadCase kReadCases[] = {
    {"empty input", "", {""}, 0},
    {"one line without a break", "abc", {"abc"}, 0},
    {"CR LF", "a\r\nb", {"a<P>", "b"}, 1},
    {"LF alone", "a\nb", {"a<P>", "b"}, 1},
    {"CR alone", "a\rb", {"a<P>", "b"}, 1},
    {"blank line of a Unix file", "a\n\nb", {"a<P>", "<P>", "b"}, 1},
    {"two blank lines of a Unix file", "a\n\n\nb", {"a<P>", "<P>", "<P>", "b"}, 1},
    {"blank line of a DOS file", "a\r\n\r\nb", {"a<P>", "<P>", "b"}, 1},
    {"CR CR", "a\r\rb", {"a<P>", "<P>", "b"}, 1},
    {"LF CR is two breaks", "a\n\rb", {"a<P>", "<P>", "b"}, 1},
    {"CR CR LF", "a\r\r\nb", {"a<P>", "<P>", "b"}, 1},
    {"final break leaves an empty last paragraph", "a\r\n", {"a<P>", ""}, 1},
    {"only a break", "\n", {"<P>", ""}, 0},
    {"tab", "one\ttwo", {"one<T>two"}, 0},
    {"page break", "a\fb", {"a<PB>b"}, 0},
    {"non-breaking space and hyphen", "a\vb\x0e" "c", {"a<NBSP>b<NBH>c"}, 0},
    {"optional hyphen", "ab\x1f" "cd", {"ab<OH>cd"}, 0},
    {"dashes", "a\x96" "b\x97" "c", {"a<SD>b<LD>c"}, 0},
    {"other control bytes dropped", std::string("a\0b\x01\x02\x1b" "c", 7), {"abc"}, 0},
    {"braces, backslash and high bytes are text", "{\\}\xe9\xff\x7f", {"{\\}\xe9\xff\x7f"}, 0},
    {"characters counted without paragraph ends", "ab\ncde\n\nf", {"ab<P>", "cde<P>", "<P>", "f"}, 5},
};

TEST(TextReader, BytesBecomeParagraphsAndSpecialCharacters) {
    for (const auto& c : kReadCases) {
        const TReadResult r = ReadMemory(c.input);
        ASSERT_TRUE(r.Ok) << c.name;
        EXPECT_EQ(RenderAll(*r.Document), c.paragraphs) << c.name;
        EXPECT_EQ(r.Options.CharCount, c.charCount) << c.name;
    }
}

// Compares the raw content, as the rendered form used by the table above shows tags only as text.
TEST(TextReader, SpecialCharactersAreTagsInTheContent) {
    const TReadResult r = ReadMemory("a\tb");
    TFlexibleString expected;
    expected.AppendByte('a');
    expected.AppendTag(tkSpecialChar, scTab);
    expected.AppendByte('b');
    EXPECT_EQ(AsText(r.Document->GetParagraphs(0).Content()), AsText(expected));
}

TEST(TextReader, WithoutTemplateParagraphsHaveNoTagsAndTheDefaultFormat) {
    const TReadResult r = ReadMemory("x\ny");
    TParFormatingState expected = DefaultParFormat();
    // Widow control is taken from the defaults of the document, so the expected format has to be
    // adjusted before comparing.
    expected[paWidowControl] = r.Document->Defaults.WidowControl;
    for (std::int32_t i = 0; i < 2; ++i) {
        const TParagraph& p = r.Document->GetParagraphs(i);
        EXPECT_EQ(p.ParFormat, expected);
        // A tag begins with a zero byte, so any other first byte means text.
        EXPECT_NE(p.Content()[0], 0) << "paragraph " << i << " starts with a tag";
    }
}

class TemplateStart : public ::testing::Test {
protected:
    void SetUp() override {
        TParagraph& first = templateDoc.GetParagraphs(0);
        TFlexibleString content;
        // Size, bold, font is deliberately not the order in which the tests expect the tags back
        // (font, size, bold): the reader writes out the resulting format instead of copying the
        // template's tags.
        content.AppendTag(caSize, 28);
        content.AppendTag(caBold, 1);
        content.AppendTag(caFont, 5);
        content.AppendData("T", 1);
        content.AppendTag(tkSpecialChar, scParagraphEnd);
        first.SetContent(content);
        first.ParFormat[paLeftIndent] = 720;
        first.ParFormat[paAlignment] = 3;
    }
    TDocument templateDoc{TDocumentMode::Hidden};
    // The same face with the default character set is registered as font 9.
    TDefaultCharsetFont fonts = [](std::int32_t font) { return font == 5 ? 9 : -1; };
};

TEST_F(TemplateStart, EveryParagraphOpensWithTheTemplatesFormatting) {
    const TReadResult r = ReadMemory("one\ntwo\n", &templateDoc, fonts);
    // The final break opens a third, empty paragraph, and that one must carry the template's tags
    // and paragraph format as well.
    ASSERT_EQ(r.Document->ParagraphCount(), 3);
    TFlexibleString tags;
    tags.AppendTag(caFont, 9);
    tags.AppendTag(caSize, 28);
    tags.AppendTag(caBold, 1);
    for (std::int32_t i = 0; i < 3; ++i) {
        const TParagraph& p = r.Document->GetParagraphs(i);
        // Only the front of the content is compared, since the text follows the tags. Font 5 of
        // the template has become 9 through the mapping.
        EXPECT_EQ(AsText(p.Content()).substr(0, std::size_t(tags.Length())), AsText(tags)) << i;
        EXPECT_EQ(p.ParFormat, templateDoc.GetParagraphs(0).ParFormat) << i;
    }
    EXPECT_EQ(RenderAll(*r.Document), (P{"one<P>", "two<P>", ""}));
    EXPECT_EQ(r.Document->Defaults.DefaultLanguageCoding, 0);
}

TEST_F(TemplateStart, TheTemplatesTypingLanguageBecomesTheLanguageAttribute) {
    templateDoc.Defaults.DefaultLanguageCoding = 1049;
    const TReadResult r = ReadMemory("x", &templateDoc, fonts);
    // The language has to arrive twice: as a default of the new document and as an attribute of
    // its text.
    EXPECT_EQ(r.Document->Defaults.DefaultLanguageCoding, 1049);
    TCharFormatingState format = r.Document->GetParagraphs(0).GetCharFormatAt(1);
    EXPECT_EQ(format[caLanguage], 1049);
    EXPECT_EQ(format[caFont], 9);
    EXPECT_EQ(format[caBold], 1);
}

TEST_F(TemplateStart, ALanguageOfTheTemplatesTextIsNotTakenWithoutATypingLanguage) {
    TFlexibleString content;
    content.AppendTag(caLanguage, 1031);
    content.AppendData("T", 1);
    templateDoc.GetParagraphs(0).SetContent(content);
    const TReadResult r = ReadMemory("x", &templateDoc);
    // The raw content is the single letter, so the language tag was not carried over and no other
    // tag was added.
    EXPECT_EQ(AsText(r.Document->GetParagraphs(0).Content()), "x");
}

class TextReaderFiles : public HeadlessFormatTest {};

TEST_F(TextReaderFiles, ABreakAcrossTheWindowsEdgeIsOneBreak) {
    // CR is the last byte of the first chunk, LF the first of the next.
    const std::string input = std::string(TReadWindow::kChunkSize - 1, 'a') + "\r\n" + std::string(70000, 'b');
    TTestFile file(input);
    TReadResult r;
    r.Options.FileName = file.Path();
    TReadWindow window;
    std::vector<std::int64_t> progress;
    // Set before StartFile, so that the report of position 0 expected below is not missed.
    window.SetProgress([&progress](std::int64_t at) { progress.push_back(at); });
    window.StartFile(file.Fd(), file.Path());
    TOpenContext context{*r.Document, r.Options, window};
    ASSERT_TRUE(OpenText(context));
    ASSERT_EQ(r.Document->ParagraphCount(), 2);
    // PlainLength counts the paragraph end as one character: kChunkSize - 1 letters plus the end.
    // CharCount below leaves the end out, along with the last paragraph.
    EXPECT_EQ(r.Document->GetParagraphs(0).PlainLength(), std::int32_t(TReadWindow::kChunkSize));
    EXPECT_EQ(r.Document->GetParagraphs(1).PlainLength(), 70000);
    EXPECT_EQ(r.Options.CharCount, std::int32_t(TReadWindow::kChunkSize - 1));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(TextReaderFiles, AFailureWhileReadingIsReportedWithTheFileName) {
    // Long enough to need a refill after the first chunk; with a shorter file the conversion set
    // below would not be called.
    TTestFile file(std::string(100000, 'z'));
    TReadResult r;
    r.Options.FileName = file.Path();
    TReadWindow window;
    // The first chunk is loaded before the conversion is installed, so the failure falls into
    // OpenText and not into StartFile.
    window.StartFile(file.Fd(), file.Path());
    // The next refill fails as a conversion that runs out of memory would.
    window.SetConversion([](std::span<std::uint8_t>) { throw EGeneralError("conversion failed"); });
    TOpenContext context{*r.Document, r.Options, window};
    EXPECT_FALSE(OpenText(context));
    // Fatal, because the next lines index the first message.
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Ui->Asked()[0].Text,
              "Exception with message\r\n\"conversion failed\"\r\nraised while opening document \"" + file.Path() + "\"");
}

TEST_F(TextReaderFiles, AFailureReadingMemoryIsNotShown) {
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    TReadWindow window;
    window.StartMemory({});
    TDocument document(TDocumentMode::Hidden);
    TDocument badTemplate(TDocumentMode::Hidden);
    TOpenContext context{document, options, window, &badTemplate,
                         [](std::int32_t) -> std::int32_t { throw EGeneralError("no font"); }};
    EXPECT_FALSE(OpenText(context));
    // The exception has the same type as in the file test, but with a memory source the return
    // value is the only sign of failure.
    EXPECT_TRUE(Ui->Asked().empty());
}

}  // namespace
