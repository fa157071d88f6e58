/*
 * Covers names for documents: a file name or title suggested from the text, numbered names for new
 * documents, and the splitting and changing of extensions. Numbered names come from a counter and
 * a folder kept in the model options, so those tests install an options object for the whole
 * program and take it out again afterwards.
 */
#include "model/document_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content_builder.h"
#include "model/document.h"
#include "model/model_options.h"

namespace {

void SetText(TDocument& doc, std::int32_t i, const std::string& text) {
    doc.GetParagraphs(i).SetContent(TContentBuilder().Text(text).End().Bytes());
}

struct SuggestCase { const char* text; bool forTitle; const char* result; };
// A file name has its outer spaces trimmed and unfit characters turned into spaces, so ": "
// becomes two spaces. A title keeps both, and only its tab becomes a space. Either one stops at
// the end of the first sentence.
const SuggestCase kSuggest[] = {
    {"Hello world", false, "Hello world.rtf"},
    {"  Report: Q1/Q2 \"draft\"  ", false, "Report  Q1 Q2  draft.rtf"},
    {"First sentence. Second", false, "First sentence.rtf"},
    {"Why? Because", true, "Why"},
    {"  Title\tkept  ", true, "  Title kept  "},
    {"a:b", true, "a:b"},
    {".hidden start", true, ".hidden start"},  // a sentence end counts only after some text
    {"   ", false, "Untitled.rtf"},
};

class TOptionsFixture : public ::testing::Test {
protected:
    void SetUp() override { SetModelOptions(&Options); }
    // The installed pointer refers to a member of this fixture, so it has to go before the fixture
    // is destroyed.
    void TearDown() override { SetModelOptions(nullptr); }
    TDefaultModelOptions Options;
};

}  // namespace

TEST(DocumentNames, SuggestNameFromText) {
    for (auto [text, forTitle, result] : kSuggest) {
        TDocument doc(TDocumentMode::Hidden);
        doc.AddParagraph(doc.GetParagraphs(0));
        doc.GetParagraphs(1).SetContent(TContentBuilder().End().Bytes());
        SetText(doc, 0, "");
        // Paragraph 0 holds nothing but its end mark, so the suggestion must come from the
        // paragraph after it.
        doc.GetParagraphs(0).SetContent(TContentBuilder().End().Bytes());
        SetText(doc, 1, text);
        EXPECT_EQ(SuggestNameFromText(doc, "Untitled.rtf", forTitle), result) << text;
    }
}

TEST(DocumentNames, SuggestNameTakesAtMostHundredCharacters) {
    TDocument doc(TDocumentMode::Hidden);
    SetText(doc, 0, std::string(150, 'x'));
    // The limit of 100 applies to the name before its extension, which is taken from the default
    // name. A title is not shortened.
    EXPECT_EQ(SuggestNameFromText(doc, "d.txt", false), std::string(100, 'x') + ".txt");
    EXPECT_EQ(SuggestNameFromText(doc, "d.txt", true), std::string(150, 'x'));
}

TEST(DocumentNames, SuggestNameWithoutTextIsTheDefault) {
    TDocument doc(TDocumentMode::Hidden);
    // With no text the default comes back whole, folder included.
    EXPECT_EQ(SuggestNameFromText(doc, "/home/u/Doc01.rtf", false), "/home/u/Doc01.rtf");
}

TEST_F(TOptionsFixture, NewDocumentNamesWrapFrom99To1) {
    Options.SetUseDocFolder(true);
    Options.SetDocFolder("/docs");
    Options.SetNewDocIndex(98);
    auto none = [](const std::string&) { return false; };
    EXPECT_EQ(MakeNewDocumentName("rtf", none), "/docs/Doc98.rtf");
    EXPECT_EQ(MakeNewDocumentName("rtf", none), "/docs/Doc99.rtf");
    // The number is shared by all extensions: 98 and 99 went to rtf, so txt gets 1 and the counter
    // is left at 2.
    EXPECT_EQ(MakeNewDocumentName("txt", none), "/docs/Doc01.txt");
    EXPECT_EQ(Options.NewDocIndex(), 2);
}

TEST_F(TOptionsFixture, NewDocumentNamesSkipOpenDocuments) {
    Options.SetUseDocFolder(true);
    // A closing slash in the folder must not be doubled in the name.
    Options.SetDocFolder("/docs/");
    Options.SetNewDocIndex(99);
    const std::set<std::string> open = {"/docs/Doc99.rtf", "/docs/Doc01.rtf"};
    auto isOpen = [&](const std::string& name) { return open.count(name) != 0; };
    // 99 is open, the count wraps to 1, which is open too, and 2 is the first free number.
    EXPECT_EQ(MakeNewDocumentName("rtf", isOpen), "/docs/Doc02.rtf");
}

TEST_F(TOptionsFixture, NewDocumentNamesInTheCurrentFolder) {
    // A null callback is accepted and no name counts as open.
    const std::string name = MakeNewDocumentName("rtf", nullptr);
    EXPECT_EQ(name, std::filesystem::current_path().string() + "/Doc01.rtf");
}

TEST(DocumentNames, FileExtensions) {
    // The dot belongs to a folder, so there is no extension; ChangeFileExt below appends one for
    // the same reason.
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/c.rtf"), ".rtf");
    EXPECT_EQ(ChangeFileExt("/a.b/c", ".txt"), "/a.b/c.txt");
    EXPECT_EQ(ChangeFileExt("c.rtf", ".txt"), "c.txt");
}
