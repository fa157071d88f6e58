#include "formats/word_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/doc_object.h"
#include "model/doc_state.h"
#include "model/style_list.h"
#include "model/style_manager.h"
#include "model/tab_manager.h"

#include "format_test_support.h"
#include "rtf_test_support.h"

namespace {

std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(SOLVANTA_SOURCE_DIR) + "/tests/formats/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct TWordRead {
    std::unique_ptr<TDocument> Doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TDocOpeningOptions Options;
    std::string Version;
    bool Ok = false;
};

class WordReaderTest : public HeadlessFormatTest {
protected:
    static TWordRead Read(const std::vector<std::uint8_t>& file) {
        TWordRead r;
        r.Doc->DocState.Include(dsWholeDocument);
        r.Options.FileName = "test.doc";
        TReadWindow window;
        window.StartMemory(file);
        TOpenContext context{*r.Doc, r.Options, window};
        r.Ok = OpenWord(context);
        r.Version = context.FormatVersion;
        return r;
    }
};

// Saved by another word processor from an RTF file: styles, formatting, a table, a field and a PNG picture.
TEST_F(WordReaderTest, Word97FileOfAnotherProgram) {
    const TWordRead r = Read(Fixture("word97_features.doc"));
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Version, "97-2003");
    EXPECT_EQ(RenderAll(*r.Doc),
              (std::vector<std::string>{"Heading One<P>", "Plain bold italic big under end.<P>", "A centred quote.<P>",
                                        "Left<T>Right<P>", "Link: shown text after.<P>", "A1<T>B1<T>C1<P>",
                                        "Picture: <PIC><P>", "Last line.<P>"}));
    EXPECT_FALSE(r.Doc->DocState.Has(dsDataLost));

    // The heading keeps its style's look, and the style takes the program's name.
    const TParagraph& heading = r.Doc->GetParagraphs(0);
    const TStyle& headingStyle = r.Doc->Styles().GetStyles(heading.ParFormat[paStyle]);
    EXPECT_EQ(headingStyle.PredefinedNumber, 1);
    EXPECT_EQ(headingStyle.Name, StyleManager().Predefined().GetStyles(1).Name);
    const std::string headingContent = DescribeContent(heading.Content());
    EXPECT_NE(headingContent.find("<fs=32><b=1>"), std::string::npos) << headingContent;
    EXPECT_EQ(heading.ParFormat[paSpaceBefore], 240);
    EXPECT_EQ(heading.ParFormat[paSpaceAfter], 120);
    EXPECT_EQ(heading.ParFormat[paKeepWithNext], 1);

    const std::string plain = DescribeContent(r.Doc->GetParagraphs(1).Content());
    for (const char* part : {"<b=1>bold<b=0>", "<i=1>italic<i=0>", "<fs=36>big<fs=24>", "<ul=1>under<ul=0>"})
        EXPECT_NE(plain.find(part), std::string::npos) << part << " in " << plain;

    const TParagraph& quote = r.Doc->GetParagraphs(2);
    EXPECT_EQ(quote.ParFormat[paAlignment], 1);
    EXPECT_EQ(r.Doc->Styles().GetStyles(quote.ParFormat[paStyle]).Name, "Centered Quote");
    EXPECT_NE(DescribeContent(quote.Content()).find("<fs=20><i=1>"), std::string::npos);

    const TParFormatingState& tabbed = r.Doc->GetParagraphs(3).ParFormat;
    EXPECT_EQ(tabbed[paLeftIndent], 720);
    EXPECT_EQ(tabbed[paRightIndent], 360);
    EXPECT_EQ(tabbed[paFirstIndent], -360);
    ASSERT_GE(tabbed[paTabTable], 0);
    const TTabTable& tabs = r.Doc->TabTables().GetTabTables(tabbed[paTabTable]);
    ASSERT_EQ(tabs.Count(), 2);
    EXPECT_EQ(tabs.GetTabStops(0).Position(), 1440);
    EXPECT_EQ(tabs.GetTabStops(1).Position(), 5760);
    EXPECT_EQ(tabs.GetTabStops(1).Kind(), tkRight);

    const std::string pictureContent = DescribeContent(r.Doc->GetParagraphs(6).Content());
    const auto at = pictureContent.find("<pict ");
    ASSERT_NE(at, std::string::npos);
    const auto* picture =
        dynamic_cast<const TDocPicture*>(&ObjectOfTag(*r.Doc, std::stoi(pictureContent.substr(at + 6))));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image.Kind(), ikBitmap);
    EXPECT_EQ(picture->Width * picture->ScaleX / 100, 1440);
    EXPECT_EQ(picture->Height * picture->ScaleY / 100, 1080);

    const TPageParams& page = r.Doc->PageParams();
    EXPECT_EQ(page.PageWidth, 11906);
    EXPECT_EQ(page.PageHeight, 16838);
    EXPECT_EQ(page.LeftMargin, 1134);
    EXPECT_EQ(page.RightMargin, 1701);
    EXPECT_EQ(page.TopMargin, 1417);
    EXPECT_EQ(page.BottomMargin, 851);
    EXPECT_EQ(r.Doc->TabTables().DefaultTabInterval(), 708);
}

}  // namespace
