/*
 * Checks the RTF text that the writer produces for small documents, and in places reads it back.
 * MakeDocument builds the paragraphs from notation strings; a test then matches the whole output,
 * cuts out the body or searches for a fragment. ParagraphLines cuts the model description down to
 * its paragraphs, so a reread document can be compared without its styles and other parts. Font
 * numbers come from the shared font manager at run time, and the expected strings are built around
 * them.
 */
#include "formats/rtf_writer.h"

#include <gtest/gtest.h>

#include <regex>

#include "format_test_support.h"
#include "model/font_manager.h"
#include "model/style_list.h"
#include "platform/code_pages.h"
#include "rtf_test_support.h"
#include "rtf_writer_test_support.h"

namespace {

// One paragraph per notation string (see EncodeContent); each gets its paragraph end.
std::unique_ptr<TDocument> MakeDocument(const std::vector<std::string>& paragraphs) {
    FontManager();  // the built-in formats take their fonts from it
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    // A new document already has one paragraph, which takes the first string. An empty list leaves
    // that paragraph as it was.
    TParagraph* p = &doc->GetParagraphs(0);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) p = &doc->AddParagraph(*p);
        p->SetContent(EncodeContent(paragraphs[i] + "<par>"));
    }
    return doc;
}

// The paragraphs of DescribeModel only.
std::string ParagraphLines(const TDocument& doc) {
    std::string out;
    const std::string all = DescribeModel(doc);
    // The search resumes one past the newline that opened the match, so the newline ending one
    // paragraph line can open the next. Each line kept in the result starts with its newline.
    for (std::size_t at = all.find("\npar "); at != std::string::npos; at = all.find("\npar ", at + 1))
        out += all.substr(at, all.find('\n', at + 1) - at);
    return out;
}

std::string Times() { return std::to_string(FontManager().TimesFont()); }

TEST(RtfWriter, EmptyDocumentExactly) {
    auto doc = MakeDocument({""});
    const std::string times = Times();
    // The family and pitch are those the installed fonts give Times New Roman.
    const std::regex expected("\\{\\\\rtf1\\\\ansi\\\\deflang1033\\{\\\\fonttbl\\{\\\\f" + times +
                              "\\\\f[a-z]+\\\\fcharset0\\\\fprq[0-3] Times New Roman;\\}\\}"
                              "\\{\\\\stylesheet\\}\\{\\\\info\\}\\\\widowctrl\\\\plain\\\\f" + times +
                              "\\\\fs24\\\\pard\\\\par\r\n\\}");
    const std::string rtf = WriteRtf(*doc);
    // regex_match has to cover the entire output, so stray text before or after the expected part
    // fails as well.
    EXPECT_TRUE(std::regex_match(rtf, expected)) << rtf;
}

struct TBodyCase {
    const char* Name;
    std::vector<std::string> Paragraphs;
    bool Supercompact;
    const char* Expected;  // the body after \pard, up to the final brace
};

const TBodyCase kBodyCases[] = {
    {"bold word as a group", {"a <b=1>bold<b=0> word"}, false, " a {\\b bold} word\\par\r\n"},
    {"bold then italic", {"<b=1>x<b=0><i=1>y"}, false, "\\b x\\b0\\i y\\par\r\n"},
    {"bold, then italic inside", {"<b=1>x<i=1>y<i=0>z"}, false, "\\b x{\\i y}z\\par\r\n"},
    {"escaped bytes", {"caf\xE9 a\\b{c}"}, false, " caf\\'e9 a\\\\b\\{c\\}\\par\r\n"},
    {"supercompact raw bytes", {"caf\xE9 \x96"}, true, " caf\xE9 \\'96\\\r"},
    {"supercompact paragraph ends", {"a", "b"}, true, " a\\\rb\\\r"},
    {"space after a word", {"<b=1>1 <b=0><i=1>x"}, false, "\\b 1 \\b0\\i x\\par\r\n"},
    {"expansion and offsets", {"<ex=-7><up=-3>x<ex=0><up=2>y"}, false,
     "\\expnd-1\\expndtw-7\\dn6 x\\expnd0\\expndtw0\\up4 y\\par\r\n"},
    {"specials", {"a<tab>b<line><nbsp><nbhy><em><en><opt><page>"}, false,
     " a\\tab b\\line\\~\\_\\emdash\\endash\\-\\page\\par\r\n"},
    {"carried format", {"<b=1>x", "<b=1>y"}, false, "\\b x\\par\r\ny\\par\r\n"},
};

TEST(RtfWriter, Body) {
    for (const TBodyCase& c : kBodyCases) {
        auto doc = MakeDocument(c.Paragraphs);
        TRtfSaveOptions options;
        options.Supercompact = c.Supercompact;
        const std::string rtf = WriteRtf(*doc, options);
        // The 5 is the length of \pard, and the 1 taken off below drops the brace that closes the
        // file.
        const std::size_t body = rtf.find("\\pard") + 5;
        EXPECT_EQ(rtf.substr(body, rtf.size() - body - 1), c.Expected) << c.Name;
    }
}

TEST(RtfWriter, WidowControl) {
    auto doc = MakeDocument({"a", "b", "c"});
    doc->Defaults.WidowControl = 0;
    // All three share the indent, so \li720 appears with the first paragraph and is carried on by
    // the others.
    for (int p = 0; p < 3; ++p) doc->GetParagraphs(p).ParFormat[paLeftIndent] = 720;
    doc->GetParagraphs(0).ParFormat[paWidowControl] = 0;
    doc->GetParagraphs(2).ParFormat[paWidowControl] = 0;
    std::string rtf = WriteRtf(*doc);
    EXPECT_NE(rtf.find("\\pard\\li720\\nowidctlpar a\\par\r\n\\nowidctlpar\\widctlpar b\\par\r\nc\\par"),
              std::string::npos)
        << rtf;
    // A reader starts each paragraph with the document's widow control, so a
    // paragraph that differs from it says so even when the one before did too.
    doc->Defaults.WidowControl = 1;
    // Now all three paragraphs differ from the document's setting, so each must have its own
    // \nowidctlpar.
    doc->GetParagraphs(1).ParFormat[paWidowControl] = 0;
    rtf = WriteRtf(*doc);
    EXPECT_NE(rtf.find("\\pard\\li720\\nowidctlpar a\\par\r\n\\nowidctlpar b\\par\r\n\\nowidctlpar c"),
              std::string::npos)
        << rtf;
    EXPECT_EQ(ParagraphLines(*ReadRtfDocument(rtf)), ParagraphLines(*doc));
}

TEST(RtfWriter, RangeEndingInsideAParagraph) {
    auto doc = MakeDocument({"first", "second"});
    // Each pair is a paragraph and an offset in it: from 2 in the first leaves "rst", up to 3 in
    // the second leaves "sec". The range stops before the second paragraph's end, so no \par
    // follows "sec".
    const std::string rtf = WriteRtfRange(*doc, {0, 2}, {1, 3});
    EXPECT_NE(rtf.find("\\pard rst\\par\r\nsec\r\n}"), std::string::npos) << rtf;
}

TEST(RtfWriter, StyleHotKey) {
    auto doc = MakeDocument({"x"});
    auto style = std::make_unique<TStyle>(&doc->Styles());
    style->Name = "Normal";
    style->NextStyle = 0;
    // Function keys are written by number: F1 is virtual key 112, so 116 comes out as \fn5.
    style->HotKey = kShortCutCtrl | kShortCutShift | 116;  // F5
    doc->Styles().Add(std::move(style));
    const std::string rtf = WriteRtf(*doc);
    EXPECT_NE(rtf.find("{\\stylesheet{\\s0{\\*\\keycode \\shift\\ctrl \\fn5}\\snext0 Normal;}}"), std::string::npos)
        << rtf;
}

// Characters of another set, or of the Symbol font, are named with \u as well,
// their byte the fallback; text of the ANSI set stays as it was.
TEST(RtfWriter, TextOfAnotherSetNamesItsCharacters) {
    TFontManager& fonts = FontManager();
    const int times = fonts.TimesFont();
    // The Greek variant is a font with its own number but the same name, so the font table lists
    // it as Times New Roman with character set 161.
    const int greek = fonts.CharSetVariant(times, kGreekCharSet);
    const int symbol = fonts.SymbolFont();
    ASSERT_EQ(fonts.GetRegisteredFonts(symbol).CharSet, kSymbolCharSet);
    // The literal is split after \xE1 because b is a hex digit and would be read as part of the
    // escape.
    auto doc = MakeDocument({"a\xE9<f=" + std::to_string(greek) + ">\xE1" "b<f=" + std::to_string(symbol) +
                             ">a1\xA3<f=" + std::to_string(times) + ">c"});
    for (const bool supercompact : {false, true}) {
        TRtfSaveOptions options;
        options.Supercompact = supercompact;
        const std::string rtf = WriteRtf(*doc, options);
        EXPECT_TRUE(std::regex_search(rtf, std::regex("\\{\\\\f" + std::to_string(greek) +
                                                      "\\\\f[a-z]+\\\\fcharset161\\\\fprq[0-3] Times New Roman;")))
            << rtf;
        // Byte 0xE1 in the Greek set is alpha, character 945. The raw fallback needs a space to
        // end the control word, while the escaped one starts with a backslash that ends it anyway.
        const std::string alpha = supercompact ? "\\u945 \xE1" : "\\u945\\'e1";
        // In the Symbol font the letter a is alpha too, so it is also named as 945, and 0xA3 is
        // character 8804. The b in the Greek font and the 1 in Symbol stand for themselves and go
        // out bare.
        const std::string expected = " a" + std::string(supercompact ? "\xE9" : "\\'e9") + "\\f" +
                                     std::to_string(greek) + alpha + "b\\f" + std::to_string(symbol) +
                                     "\\u945 a1\\u8804" + (supercompact ? " \xA3" : "\\'a3") + "\\f" +
                                     std::to_string(times) + " c";
        EXPECT_NE(rtf.find(expected), std::string::npos) << expected << "\n" << rtf;
        // Reading back must drop each fallback byte; keeping it beside the named character would
        // lengthen the text and make the lines differ.
        EXPECT_EQ(ParagraphLines(*ReadRtfDocument(rtf)), ParagraphLines(*doc)) << rtf;
    }
}

}  // namespace
