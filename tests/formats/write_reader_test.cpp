/*
 * Tests the Write reader on files put together in memory by TWriteFileBuilder. The builder takes
 * the text, the fonts and the runs of character and paragraph properties, WriteReaderTest::Read
 * runs OpenWrite on the resulting bytes, and the tests compare the paragraphs, their formatting,
 * the pictures and dsDataLost. The last tests damage a good file in one place at a time, and open
 * one under a misleading name through the whole program.
 */
#include "formats/write_reader.h"

#include <gtest/gtest.h>

#include "model/doc_object.h"
#include "model/doc_state.h"
#include "model/font_manager.h"
#include "model/tab_manager.h"

#include "../support/write_file_builder.h"
#include "open_save_support.h"
#include "rtf_test_support.h"

namespace {

using B = TWriteFileBuilder;

struct TWriteRead {
    std::unique_ptr<TDocument> Doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TDocOpeningOptions Options;
    bool Ok = false;
};

class WriteReaderTest : public HeadlessFormatTest {
protected:
    // Sets up the document and options, runs OpenWrite on bytes in memory and hands the document
    // back with the result. Format detection plays no part here.
    static TWriteRead Read(const std::vector<std::uint8_t>& file) {
        TWriteRead r;
        r.Doc->DocState.Include(dsWholeDocument);
        r.Options.Source = kDocSourceFile;
        r.Options.FileName = "test.wri";
        TReadWindow window;
        window.StartMemory(file);
        TOpenContext context{*r.Doc, r.Options, window};
        r.Ok = OpenWrite(context);
        return r;
    }
    static TWriteRead Read(const TWriteFileBuilder& builder) { return Read(builder.Build().Bytes); }
};

TEST_F(WriteReaderTest, TextBecomesParagraphsWithTabsAndPageBreaks) {
    // A paragraph ends with <P> only if the text has a line end for it, so "abc" shows none. The
    // case with a zero byte gives its length, as the literal would otherwise stop at that byte.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"one paragraph", "abc", {"abc"}},
        {"a final CR LF adds no empty paragraph", "ab\r\ncd\r\n", {"ab<P>", "cd<P>"}},
        {"tab and page break", "a\tb\x0c" "c\r\n", {"a<T>b<PB>c<P>"}},
        {"a CR without LF keeps the next byte", "a\rb\r\n", {"a<P>", "b<P>"}},
        {"other control bytes are dropped", std::string("a\x01\x00" "b", 4), {"ab"}},
        {"an empty paragraph between others stays", "a\r\n\r\nb\r\n", {"a<P>", "<P>", "b<P>"}},
    };
    for (const auto& c : cases) {
        const auto r = Read(B().Text(c.text).CharRun(std::uint32_t(c.text.size())).ParRun(std::uint32_t(c.text.size())));
        ASSERT_TRUE(r.Ok) << c.name;
        EXPECT_EQ(RenderAll(*r.Doc), c.paragraphs) << c.name;
        EXPECT_FALSE(r.Doc->DocState.Has(dsDataLost)) << c.name;
    }
}

TEST_F(WriteReaderTest, CharacterPropertiesBecomeTags) {
    B builder;
    builder.Font(0x10, "Times New Roman").Font(0x20, "Arial");
    for (int i = 2; i < 70; ++i) builder.Font(0x20, "Arial");  // font 69 needs the high bits
    // Chp takes bold, italic, font number, size in half points, underline and the vertical offset.
    // The runs end at 6, 11, 14 and 20, the last one including CR LF. The offset's sign decides
    // the outcome: 6 becomes <sc=1> and -6 becomes <sc=2>.
    builder.Text("plain bold up down\r\n")
        .CharRun(6)
        .CharRun(11, B::Chp(true, true, 1, 32, true))
        .CharRun(14, B::Chp(false, false, 0, 24, false, 6))
        .CharRun(20, B::Chp(false, false, 69, 24, false, -6))
        .ParRun(20);
    // The default format names Times New Roman once the font manager is set up.
    const std::string arial = std::to_string(FontManager().RegisterFont("Arial", kUndefinedAttribute, false, 0x20));
    const std::string times =
        std::to_string(FontManager().RegisterFont("Times New Roman", kUndefinedAttribute, false, 0x10));
    const auto r = Read(builder);
    ASSERT_TRUE(r.Ok);
    const TParagraph& paragraph = r.Doc->GetParagraphs(0);
    // A tag appears only where a value differs from the run before, so "plain" has none and "down"
    // changes just font and offset. The order of the tags is part of the comparison.
    EXPECT_EQ(DescribeContent(paragraph.Content()), "plain <f=" + arial +
                                                        "><fs=32><b=1><i=1><ul=1>bold <f=" + times +
                                                        "><fs=24><b=0><i=0><ul=0><sc=1>up <f=" + arial +
                                                        "><sc=2>down<par>");
}

TEST_F(WriteReaderTest, ParagraphPropertiesAndTabStops) {
    const std::string text = "first\r\nsecond\r\nthird\r\n";
    // Pap takes alignment, right indent, left indent, first indent, line spacing, flags and tabs.
    // The runs end at 7, 15 and 22, line ends included. The tabs are given as 2880 before 1440 and
    // must come out sorted; true makes a decimal tab.
    const auto r = Read(B().Text(text).CharRun(std::uint32_t(text.size()))
                            .ParRun(7, B::Pap(1, 100, 720, -360, 480, 0, {{2880, true}, {1440, false}}))
                            .ParRun(15, B::Pap(3, 0, 0, 0, 360))
                            .ParRun(std::uint32_t(text.size())));
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Doc->ParagraphCount(), 3);
    const TParFormatingState& first = r.Doc->GetParagraphs(0).ParFormat;
    EXPECT_EQ(first[paAlignment], 1);
    EXPECT_EQ(first[paRightIndent], 100);
    EXPECT_EQ(first[paLeftIndent], 720);
    EXPECT_EQ(first[paFirstIndent], -360);
    EXPECT_EQ(first[paLineSpacing], 480);
    EXPECT_EQ(first[paSpacingMultiple], 1);
    ASSERT_GE(first[paTabTable], 0);
    const TTabTable& tabs = r.Doc->TabTables().GetTabTables(first[paTabTable]);
    ASSERT_EQ(tabs.Count(), 2);
    EXPECT_EQ(tabs.GetTabStops(0).Position(), 1440);
    EXPECT_EQ(tabs.GetTabStops(0).Kind(), tkLeft);
    EXPECT_EQ(tabs.GetTabStops(1).Position(), 2880);
    EXPECT_EQ(tabs.GetTabStops(1).Kind(), tkDecimal);
    EXPECT_EQ(r.Doc->GetParagraphs(1).ParFormat[paAlignment], 3);
    EXPECT_EQ(r.Doc->GetParagraphs(1).ParFormat[paTabTable], -1);
    // The default paragraph is single spaced, not spaced 0.
    EXPECT_EQ(r.Doc->GetParagraphs(2).ParFormat[paLineSpacing], 240);
    EXPECT_EQ(r.Doc->GetParagraphs(2).ParFormat[paAlignment], 0);
}

TEST_F(WriteReaderTest, RunningHeadsAreSkippedWithoutLoss) {
    const std::string text = "Header\r\nBody\r\n";
    // The flags 0x06 mark the first eight bytes, "Header" and its line end, as a running head.
    // Leaving it out does not count as lost data, unlike a dropped picture.
    const auto r = Read(B().Text(text).CharRun(std::uint32_t(text.size()))
                            .ParRun(8, B::Pap(0, 0, 0, 0, 240, 0x06))
                            .ParRun(std::uint32_t(text.size())));
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(RenderAll(*r.Doc), std::vector<std::string>{"Body<P>"});
    EXPECT_FALSE(r.Doc->DocState.Has(dsDataLost));
}

// Builds a picture paragraph: a 40-byte header, the data and a line end. dataSize is what the
// header claims and stands 32 bytes in, while dataHeld is how many bytes really follow, so the two
// can disagree. Size is 1440 by 720 twips, and the scales are in thousandths, so 500 reads as 50
// percent.
std::string PictureParagraph(std::uint16_t mappingMode, std::uint32_t dataSize, std::size_t dataHeld) {
    TByteBuilder header;
    header.U16(mappingMode).U16(2000).U16(1000).Fill(4).U16(1440).U16(720).Fill(18).U32(dataSize).U16(500).U16(1000);
    header.Fill(dataHeld, 0xAA);
    return std::string(header.Bytes.begin(), header.Bytes.end()) + "\r\n";
}

TEST_F(WriteReaderTest, MetafilePictureParagraph) {
    const std::string text = "Before\r\n" + PictureParagraph(8, 16, 16) + "After\r\n";
    // "After" and its line end take 7 bytes, so the picture's paragraph ends that far before the
    // end of the text.
    const std::uint32_t picEnd = std::uint32_t(text.size() - 7);
    const auto r = Read(B().Text(text).CharRun(std::uint32_t(text.size()))
                            .ParRun(8)
                            .ParRun(picEnd, B::Pap(1, 0, 0, 0, 240, 0x10))
                            .ParRun(std::uint32_t(text.size())));
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Doc->ParagraphCount(), 3);
    EXPECT_EQ(Render(r.Doc->GetParagraphs(1)), "<PIC><P>");
    EXPECT_EQ(r.Doc->GetParagraphs(1).ParFormat[paAlignment], 1);
    const std::string content = DescribeContent(r.Doc->GetParagraphs(1).Content());
    // The content starts with "<pict ", so the tag's number begins at 6.
    const auto* picture = dynamic_cast<const TDocPicture*>(&ObjectOfTag(*r.Doc, std::stoi(content.substr(6))));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width, 1440);
    EXPECT_EQ(picture->Height, 720);
    EXPECT_EQ(picture->ScaleX, 50);
    EXPECT_EQ(picture->ScaleY, 100);
    EXPECT_EQ(picture->Image.OriginalBytes(), std::vector<std::uint8_t>(16, 0xAA));
    EXPECT_EQ(picture->Image.MetafilePict().MappingMode, 8);
    EXPECT_EQ(picture->Image.MetafilePict().XExt, 2000);
    EXPECT_EQ(RenderAll(*r.Doc)[2], "After<P>");
}

TEST_F(WriteReaderTest, BitmapAndObjectPicturesAreDroppedWithTheLossFlag) {
    // 227 is a bitmap and 228 an embedded object. The read succeeds with dsDataLost set. The text
    // is checked through the last paragraph, which leaves open what stands in the picture's place.
    for (const std::uint16_t mode : {227, 228}) {
        const std::string text = PictureParagraph(mode, 8, 8) + "Text\r\n";
        const auto r = Read(B().Text(text).CharRun(std::uint32_t(text.size()))
                                .ParRun(std::uint32_t(text.size() - 6), B::Pap(0, 0, 0, 0, 240, 0x10))
                                .ParRun(std::uint32_t(text.size())));
        ASSERT_TRUE(r.Ok) << mode;
        EXPECT_TRUE(r.Doc->DocState.Has(dsDataLost)) << mode;
        EXPECT_EQ(RenderAll(*r.Doc).back(), "Text<P>") << mode;
    }
}

// Each damage is made to a good file and must fail the read, never crash it.
TEST_F(WriteReaderTest, DamagedFilesFail) {
    const std::string text = "Before\r\n" + PictureParagraph(8, 16, 16) + "After\r\n";
    const B builder = B().Text(text).Font(0, "Arial").CharRun(std::uint32_t(text.size()), B::Chp(true, false, 0, 24))
                          .ParRun(8).ParRun(std::uint32_t(text.size()) - 7, B::Pap(0, 0, 0, 0, 240, 0x10))
                          .ParRun(std::uint32_t(text.size()));
    const auto good = builder.Build();
    // The undamaged file must read, or the failures below would prove nothing about the damage.
    ASSERT_TRUE(Read(good.Bytes).Ok);
    const auto set16 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
        b[at] = std::uint8_t(v), b[at + 1] = std::uint8_t(v >> 8);
    };
    // The text starts at 128, right after the header page; "Before" and its line end take 8 bytes,
    // and the data size lies 32 bytes into the picture's header.
    const std::size_t pictureSize = 128 + 8 + 32;
    // A page has 128 bytes. A property page starts with a 4-byte position, followed by entries of
    // a 4-byte end position and a 2-byte offset, and its last byte is the number of entries. So
    // 127 is that count, 8 the first entry's offset and 10 the second entry's end. Setting that
    // end to 130 puts it before the first run's end at 136.
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"text end past the file", [&](auto& b) { set16(b, 0x0E, 0x7FFF); }},
        {"paragraph pages before the text end", [&](auto& b) { set16(b, 0x12, 0); }},
        {"no pages", [&](auto& b) { set16(b, 0x60, 0); }},
        {"size not a multiple of 128", [&](auto& b) { b.push_back(0); }},
        {"too many entries on a page", [&](auto& b) { b[good.CharPage * 128 + 127] = 40; }},
        {"property offset outside the page", [&](auto& b) { set16(b, good.CharPage * 128 + 8, 200); }},
        {"property length past the page", [&](auto& b) { b[good.CharPage * 128 + 120] = 100; }},
        {"runs out of order", [&](auto& b) { set16(b, good.ParPage * 128 + 10, 130); }},
        {"picture data past the paragraph", [&](auto& b) { set16(b, pictureSize, 0x4000); }},
        {"font entry past its page", [&](auto& b) { set16(b, good.FontPage * 128 + 2, 200); }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so damages do not add up.
        std::vector<std::uint8_t> bytes = good.Bytes;
        c.damage(bytes);
        Ui->ClearAsked();
        EXPECT_FALSE(Read(bytes).Ok) << c.name;
        EXPECT_FALSE(Ui->Asked().empty()) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(OpenSaveTest, WriteFileIsKnownByItsContentWhateverItsName) {
    const std::string text = PictureParagraph(228, 8, 8) + "Text\r\n";
    const auto bytes = TWriteFileBuilder()
                           .Text(text)
                           .CharRun(std::uint32_t(text.size()))
                           .ParRun(std::uint32_t(text.size() - 6), TWriteFileBuilder::Pap(0, 0, 0, 0, 240, 0x10))
                           .ParRun(std::uint32_t(text.size()))
                           .Build()
                           .Bytes;
    // The content is a Write file under a .txt name, so the format below can come only from the
    // bytes.
    WriteFileBytes(PathOf("letter.txt"), std::string(bytes.begin(), bytes.end()));
    auto file = OpenFile(PathOf("letter.txt"));
    ASSERT_TRUE(Opened);
    EXPECT_EQ(Doc.Format, kCatalogWrite);
    EXPECT_EQ(RenderAll(Doc).back(), "Text<P>");
    // The picture of mode 228 was dropped on opening, which is what brings up the question; it is
    // answered with No and the call still returns true.
    Ui->Script(TMsgButton::No);
    EXPECT_TRUE(file->ConfirmSaveFormat(kCatalogRtf));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("probably was opened with some data losses"), std::string::npos);
}

}  // namespace
