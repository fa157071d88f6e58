// Documents LibreOffice wrote from the RTF files beside them, read back in
// both package formats: the same text, formatting, styles, lists, tables,
// pictures, page and properties.
#include "model/color_manager.h"
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "package_test_support.h"

namespace {

class PackageFixtures : public PackageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PackageFixtures, FeaturesReadBack) {
    ASSERT_TRUE(OpenFixture(std::string("features.") + GetParam())) << ShownError();
    const std::vector<std::string> text = Rendered();
    // An assertion rather than an expectation, because the lines below index up to text[6].
    ASSERT_EQ(text.size(), 7u);
    EXPECT_EQ(text[0], "First Heading<P>");
    EXPECT_EQ(text[1], "Plain bold italic under struck red x2 H2O Arial big<P>");
    EXPECT_EQ(text[2], "Justified indented paragraph with some text.<T>After tab.<LB>After break.<P>");
    EXPECT_EQ(text[4], "left<T>right aligned<P>");
    EXPECT_EQ(text[6], "After page break<P>");

    EXPECT_EQ(StyleOf(0).PredefinedNumber, 1);
    EXPECT_EQ(FormatOf(0, "First")[caBold], 1);
    EXPECT_EQ(FontOf(0, "First"), "Arial");
    EXPECT_EQ(FormatOf(0, "First")[caSize], 32);
    EXPECT_EQ(Par(0).ParFormat[paKeepWithNext], 1);
    EXPECT_EQ(Par(0).ParFormat[paSpaceBefore], 240);

    EXPECT_EQ(FormatOf(1, "Plain")[caBold], 0);
    EXPECT_EQ(FormatOf(1, "bold")[caBold], 1);
    EXPECT_EQ(FormatOf(1, "italic")[caItalic], 1);
    EXPECT_EQ(FormatOf(1, "under")[caUnderline], 1);
    EXPECT_EQ(FormatOf(1, "struck")[caStrike], 1);
    // Colours are kept as palette indexes, so the expected red is turned into one as well. In
    // 0x0000FF the red component is the low byte.
    EXPECT_EQ(FormatOf(1, "red")[caColor], NearestPaletteIndex(0x0000FF));
    // FormatOf looks at the first character of the first match, so "2 H" picks the 2 of "x2" and
    // "2O" the one inside "H2O". The two must come back with different script values.
    EXPECT_EQ(FormatOf(1, "2 H")[caScript], 1);
    EXPECT_EQ(FormatOf(1, "2O")[caScript], 2);
    EXPECT_EQ(FontOf(1, "Arial"), "Arial");
    EXPECT_EQ(FormatOf(1, "big")[caSize], 36);
    EXPECT_EQ(Par(1).ParFormat[paAlignment], 1);

    const TParFormatingState& justified = Par(2).ParFormat;
    EXPECT_EQ(justified[paAlignment], 3);
    EXPECT_EQ(justified[paLeftIndent], 1440);
    EXPECT_EQ(justified[paRightIndent], 720);
    // A negative first indent hangs: the first line starts at 1440 - 360 = 1080 and the others at
    // 1440.
    EXPECT_EQ(justified[paFirstIndent], -360);
    EXPECT_EQ(justified[paSpaceBefore], 120);
    EXPECT_EQ(justified[paSpaceAfter], 240);
    EXPECT_EQ(justified[paLineSpacing], 360);
    EXPECT_EQ(justified[paSpacingMultiple], 1);

    EXPECT_EQ(StyleOf(3).Name, "Code Block");
    EXPECT_EQ(FontOf(3, "code"), "Courier New");
    EXPECT_EQ(FormatOf(3, "code")[caSize], 20);
    EXPECT_EQ(Par(3).ParFormat[paLeftIndent], 720);

    using TStops = std::vector<std::pair<std::int32_t, std::uint8_t>>;
    // The order of the stops counts in this comparison. The parentheses around the expected list
    // keep the preprocessor from splitting the macro's arguments at its commas.
    EXPECT_EQ(TabsOf(4), (TStops{{2880, tkLeft}, {5760, tkRight}}));

    // The euro sign is in the ANSI code page; the Cyrillic letter goes into a Russian run.
    EXPECT_EQ(text[5].substr(0, 12), "Caf\xE9 na\xEFve \x80");
    // Byte 0xC6 is the Cyrillic capital zhe in code page 1251 but another letter in 1252, so the
    // byte is right only together with the font checked next.
    EXPECT_EQ(text[5].substr(18, 1), "\xC6");
    // GetCharFormatAt counts from 1, so 19 is the character at offset 18 of the text. Its font
    // must differ from that of the Latin word "zhe" in the same paragraph.
    EXPECT_NE(FormatOf(5, "zhe")[caFont], Par(5).GetCharFormatAt(19)[caFont]);
    EXPECT_FALSE(Doc().HasDocState(dsDataLost));

    // The break may arrive as an attribute of the paragraph after it or as a mark in the text of
    // the one before; either form passes.
    const bool breakBefore = Par(6).ParFormat[paPageBreakBefore] == 1;
    EXPECT_TRUE(breakBefore || text[5].find("<PB>") != std::string::npos);

    const TPageParams& page = Doc().PageParams();
    // Lengths are in twips, 1440 to the inch, which makes 11906 by 16838 an upright A4 page.
    EXPECT_EQ(page.PageWidth, 11906);
    EXPECT_EQ(page.PageHeight, 16838);
    EXPECT_EQ(page.LeftMargin, 1134);
    EXPECT_EQ(page.RightMargin, 1134);
    EXPECT_EQ(page.TopMargin, 1418);
    EXPECT_EQ(page.BottomMargin, 1418);
    EXPECT_EQ(Doc().TabTables().DefaultTabInterval(), 567);

    const TDocumentProperties& properties = Doc().Info.Properties;
    EXPECT_EQ(properties.Title, "Feature Title");
    EXPECT_EQ(properties.Subject, "Feature Subject");
    EXPECT_EQ(properties.Author, "Ann Author");
    EXPECT_EQ(properties.Keywords, "alpha beta");
    EXPECT_EQ(properties.Comment, "A comment");
}

TEST_P(PackageFixtures, ListsTablesLinksAndPicturesReadBack) {
    ASSERT_TRUE(OpenFixture(std::string("lists_tables.") + GetParam())) << ShownError();
    const std::vector<std::string> text = Rendered();
    ASSERT_EQ(text.size(), 11u);
    EXPECT_EQ(text[0], "First bullet<P>");
    EXPECT_EQ(Par(0).ParFormat[paBullet], 1);
    EXPECT_EQ(Par(1).ParFormat[paBullet], 1);
    // List numbers come back as ordinary text, here "1.", a tab and the item, with paBullet left
    // at 0. Bullets are the opposite: an attribute, with nothing added to the text.
    EXPECT_EQ(text[2], "1.<T>One<P>");
    EXPECT_EQ(text[3], "2.<T>Two<P>");
    EXPECT_EQ(text[4], "3.<T>Three<P>");
    EXPECT_EQ(Par(4).ParFormat[paBullet], 0);
    EXPECT_EQ(Par(4).ParFormat[paLeftIndent], 720);
    EXPECT_EQ(Par(4).ParFormat[paFirstIndent], -360);
    // A table row becomes one paragraph with tabs between its cells, so three cells give two tabs.
    EXPECT_EQ(text[6], "A1<T>B1<T>C1<P>");
    EXPECT_EQ(text[7], "A2<T>B2<T>C2<P>");
    EXPECT_EQ(text[8], "Link: example site end<P>");
    EXPECT_EQ(text[9], "Picture: <PIC> after<P>");
    EXPECT_EQ(text[10], "Last<P>");

    // Must hold before GetObjects(0) is called. The picture's size below, 1440 by 720, is one inch
    // by half an inch.
    ASSERT_EQ(Doc().Objects().ObjectCount(), 1);
    const TDocObject& picture = Doc().Objects().GetObjects(0);
    EXPECT_EQ(picture.Width, 1440);
    EXPECT_EQ(picture.Height, 720);
    EXPECT_FALSE(Doc().HasDocState(dsDataLost));

    // For a landscape page the flag is set and the sizes are swapped as well, so the width is the
    // larger number.
    EXPECT_EQ(Doc().PageParams().Landscape, 1);
    EXPECT_EQ(Doc().PageParams().PageWidth, 16838);
    EXPECT_EQ(Doc().PageParams().PageHeight, 11906);
    EXPECT_EQ(Doc().PageParams().LeftMargin, 720);
    EXPECT_EQ(Doc().Info.Properties.Title, "Lists and tables");
}

// Packages are never written back: saving asks for another format.
TEST_P(PackageFixtures, SavingAsksForAnotherFormat) {
    ASSERT_TRUE(OpenFixture(std::string("features.") + GetParam()));
    EXPECT_TRUE(File_->ConfirmSaveFormat(Doc().Format));
    // back() needs at least one message. The last one is taken because the open before it may have
    // left messages of its own.
    ASSERT_FALSE(Ui->Asked().empty());
    EXPECT_EQ(Ui->Asked().back().Kind, TMessageKind::Information);
}

// Another extension added here needs both a "features." and a "lists_tables." fixture, since every
// test of the suite runs for each value.
INSTANTIATE_TEST_SUITE_P(Formats, PackageFixtures, ::testing::Values("docx", "odt"));

}  // namespace
