// Another program reads what the RTF writer writes: unrtf turns it into text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/rtf_writer.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"

namespace {

bool HaveUnrtf() { return std::system("unrtf --version >/dev/null 2>&1") == 0; }

// What unrtf makes of `rtf` in the given output format, through a file of our own.
std::string Unrtf(const std::string& rtf, const std::string& format = "text") {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
        (std::string("solvanta_interop_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rtf");
    std::ofstream(file, std::ios::binary) << rtf;
    const std::string command = "unrtf --" + format + " '" + file.string() + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    return text;
}

std::unique_ptr<TDocument> MakeDocument(const std::vector<std::string>& paragraphs) {
    FontManager();
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TParagraph* p = &doc->GetParagraphs(0);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) p = &doc->AddParagraph(*p);
        TFlexibleString content;
        for (const char c : paragraphs[i]) {
            if (c == '*') {
                content.AppendTag(caBold, content.Length() % 2);  // bold on and off, in turn
            } else {
                content.AppendByte(std::uint8_t(c));
            }
        }
        content.AppendTag(tkSpecialChar, scParagraphEnd);
        p->SetContent(content);
    }
    return doc;
}

std::string Write(TDocument& doc, bool supercompact) {
    TDocSavingOptions saving;
    saving.ToMemory = 1;
    saving.EndPos = {doc.ParagraphCount() - 1, doc.GetParagraphs(doc.ParagraphCount() - 1).PlainLength()};
    TOutputBuffer out(saving.Target);
    TSaveContext context{doc, saving, out};
    TRtfSaveOptions options;
    options.Supercompact = supercompact;
    EXPECT_EQ(SaveRTF(context, options), 0) << context.ErrorMessage;
    return std::string(reinterpret_cast<const char*>(saving.Target.Data()), std::size_t(saving.Target.Length()));
}

struct TInteropCase {
    std::vector<std::string> Paragraphs;
    bool Supercompact;
    std::vector<std::string> Expected;  // each found in unrtf's text
};

// unrtf does not take a backslash before a line end as a paragraph end, so
// supercompact output is tried with single paragraphs only.
const TInteropCase kCases[] = {
    {{"Hello world"}, false, {"Hello world"}},
    {{"Hello world"}, true, {"Hello world"}},
    {{"first line", "second line", "third"}, false, {"first line\nsecond line\nthird"}},
    {{"some *bold* text and {braces} and back\\slash"}, false, {"some bold text", "{braces}", "back\\slash"}},
    {{"some *bold* text and {braces} and back\\slash"}, true, {"some bold text", "{braces}", "back\\slash"}},
    {{"caf\xE9"}, false, {"caf\xE9"}},  // unrtf writes Latin-1
};

TEST(RtfInterop, UnrtfReadsWhatWeWrite) {
    if (!HaveUnrtf()) GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    for (const TInteropCase& c : kCases) {
        auto doc = MakeDocument(c.Paragraphs);
        const std::string rtf = Write(*doc, c.Supercompact);
        const std::string text = Unrtf(rtf);
        for (const std::string& expected : c.Expected)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << rtf << "\n--\n" << text;
    }
}

// Text in a font of another set, or in the Symbol font, reaches a reader that
// ignores the font's set through \u.
TEST(RtfInterop, UnrtfSeesCharactersOfOtherSets) {
    if (!HaveUnrtf()) GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    TFontManager& fonts = FontManager();
    const int cyrillic = fonts.CharSetVariant(fonts.TimesFont(), 204);
    auto doc = MakeDocument({""});
    TFlexibleString content;
    content.AppendTag(caFont, cyrillic);
    content.AppendByte(0xDF);  // the Cyrillic capital ya
    content.AppendTag(caFont, fonts.SymbolFont());
    content.AppendByte(0xA3);  // less than or equal to
    content.AppendTag(caFont, fonts.TimesFont());
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    doc->GetParagraphs(0).SetContent(content);
    for (const bool supercompact : {false, true}) {
        const std::string rtf = Write(*doc, supercompact);
        const std::string html = Unrtf(rtf, "html");
        EXPECT_NE(html.find("&#1071;&le;"), std::string::npos) << rtf << "\n--\n" << html;
    }
}

}  // namespace
