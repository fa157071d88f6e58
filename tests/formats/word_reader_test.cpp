/*
 * Tests the Word reader on files saved by another program and on small files put together in
 * memory. A fixture or a TWordFileBuilder gives the bytes, WordReaderTest::Read runs OpenWord on
 * them, and the tests compare the text as RenderAll shows it, the formatting as DescribeContent
 * shows it, and dsDataLost, which tells whether content was dropped. Helpers such as W6, W97, Picf
 * and Drawing build the property and picture bytes. Further tests cover damaged and refused files,
 * detection by WordVersionOf and DetectFormat, and the question asked before saving a document
 * that lost data.
 */
#include "formats/word_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/doc_object.h"
#include "model/doc_state.h"
#include "model/style_list.h"
#include "model/style_manager.h"
#include "model/tab_manager.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"
#include "platform/compression.h"
#include "platform/jpeg_encoder.h"
#include "platform/png_codec.h"

#include "../support/compound_file_builder.h"
#include "../support/word_file_builder.h"
#include "formats/format_detection.h"
#include "formats/word_detection.h"
#include "open_save_support.h"
#include "rtf_test_support.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(SOLVANTA_SOURCE_DIR) + "/tests/formats/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What one read leaves behind. The document is held by pointer, so the result can be moved out of
// Read without moving the document itself.
struct TWordRead {
    std::unique_ptr<TDocument> Doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TDocOpeningOptions Options;
    std::string Version;
    bool Ok = false;
};

class WordReaderTest : public HeadlessFormatTest {
protected:
    // Runs OpenWord directly on bytes in memory, with no format detection before it. The version
    // is copied out of the context because the context ends with this call, while the document and
    // options live on in the result.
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
    // The link's instructions are gone and its result stays, and the table row is one paragraph
    // with tabs between its cells.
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
    // Sizes are in half points, so 32 is 16 points.
    EXPECT_NE(headingContent.find("<fs=32><b=1>"), std::string::npos) << headingContent;
    // Distances are in twips, 20 to a point: 240 is 12 points and 120 is 6.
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
    // A paragraph without tab stops has a negative index here, so this must hold before the table
    // is looked up.
    ASSERT_GE(tabbed[paTabTable], 0);
    const TTabTable& tabs = r.Doc->TabTables().GetTabTables(tabbed[paTabTable]);
    ASSERT_EQ(tabs.Count(), 2);
    EXPECT_EQ(tabs.GetTabStops(0).Position(), 1440);
    EXPECT_EQ(tabs.GetTabStops(1).Position(), 5760);
    EXPECT_EQ(tabs.GetTabStops(1).Kind(), tkRight);

    const std::string pictureContent = DescribeContent(r.Doc->GetParagraphs(6).Content());
    const auto at = pictureContent.find("<pict ");
    ASSERT_NE(at, std::string::npos);
    // The number after "<pict " is the object's tag. Adding 6 skips those characters, and stoi
    // stops at the first character that is no digit.
    const auto* picture =
        dynamic_cast<const TDocPicture*>(&ObjectOfTag(*r.Doc, std::stoi(pictureContent.substr(at + 6))));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image.Kind(), ikBitmap);
    // Size and scale are checked as a product, the scale being in percent: the picture must come
    // out at 1440 by 1080 twips, 1 by 0.75 inches, however the reader splits that between the two.
    EXPECT_EQ(picture->Width * picture->ScaleX / 100, 1440);
    EXPECT_EQ(picture->Height * picture->ScaleY / 100, 1080);

    const TPageParams& page = r.Doc->PageParams();
    // A4 in twips.
    EXPECT_EQ(page.PageWidth, 11906);
    EXPECT_EQ(page.PageHeight, 16838);
    EXPECT_EQ(page.LeftMargin, 1134);
    EXPECT_EQ(page.RightMargin, 1701);
    EXPECT_EQ(page.TopMargin, 1417);
    EXPECT_EQ(page.BottomMargin, 851);
    EXPECT_EQ(r.Doc->TabTables().DefaultTabInterval(), 708);
}

}  // namespace

// Saved by another word processor: a header, a footer and a footnote, Greek text in a
// Greek font and an omega given only as Unicode, and a page break before the second paragraph.
TEST_F(WordReaderTest, SubDocumentsAreDroppedWithoutLossAndUnicodeTextKeepsItsScript) {
    const TWordRead r = Read(Fixture("word97_notes.doc"));
    ASSERT_TRUE(r.Ok);
    // The Greek letters are held as single bytes of the Greek code page, C1 E2 E3 and D9, so the
    // text is right only together with the fonts checked below.
    EXPECT_EQ(RenderAll(*r.Doc), (std::vector<std::string>{"Body with note end. Greek: \xC1\xE2\xE3 and \xD9 omega.<P>",
                                                           "Second page.<P>"}));
    EXPECT_FALSE(r.Doc->DocState.Has(dsDataLost));
    EXPECT_EQ(r.Doc->GetParagraphs(1).ParFormat[paPageBreakBefore], 1);
    // Both Greek runs are in fonts whose set holds them.
    const std::string content = DescribeContent(r.Doc->GetParagraphs(0).Content());
    // DescribeContent spells these bytes out as a backslash, x and two hex digits, hence the
    // doubled backslashes. Searching backwards from the letters for "<f=" finds the font in force
    // there.
    for (const std::string greek : {"\\xC1\\xE2\\xE3", "\\xD9"}) {
        const auto at = content.find(greek);
        ASSERT_NE(at, std::string::npos) << content;
        const auto font = content.rfind("<f=", at);
        ASSERT_NE(font, std::string::npos) << content;
        EXPECT_EQ(FontManager().GetRegisteredFonts(std::stoi(content.substr(font + 3))).CharSet, kGreekCharSet) << content;
    }
}

namespace {

using TBytes = std::vector<std::uint8_t>;

// Low byte first, as Word files store numbers: 0x4A30 becomes 30 4A.
TBytes Le16(std::uint16_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8)}; }
TBytes Join(std::initializer_list<TBytes> parts) {
    TBytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Word 6 sprms: one byte for the number.
TBytes W6(std::uint8_t sprm, TBytes operand) { return Join({{sprm}, operand}); }
// Word 97 sprms: two bytes.
TBytes W97(std::uint16_t sprm, TBytes operand) { return Join({Le16(sprm), operand}); }

// One heading in its style (bold, 16 points, which the text does not repeat), a
// body paragraph in a style of the file's own with an alias, tabs and a toggle.
TWordFileBuilder Word6Document() {
    TWordFileBuilder b(false);
    // Runs are given by the position where they end. "Title" and its mark end at 6, "Body bold"
    // and its mark at 16. The character runs end at 2, 11, 15 and 16: "Ti", then "tle" up to the
    // space after "Body", then "bold", then the last mark. Changing the text means recounting them
    // all.
    b.Text(u"Title\rBody bold\r")
        .Font("Times New Roman")
        .Font("Arial", 0, 0x22)
        .Style(0, 1, "Normal")
        .Style(1, 1, "Ueberschrift 1", 0, W6(21, Le16(240)), Join({W6(85, {1}), W6(99, Le16(32)), W6(93, Le16(1))}))
        .Style(0xFFE, 1, "Body Text,bt", 0, W6(5, {3}))
        .ParRun(6, 1)
        .ParRun(16, 2, W6(15, {10, 1, 0, 0, 2, 0xA0, 0x05, 0x40, 0x0B, 2, 3}))
        .CharRun(2, W6(85, {129}))
        .CharRun(11)
        .CharRun(15, W6(85, {1}))
        .CharRun(16)
        .Assoc({"The Title", "The Subject", "key words", "A comment", "Ann Author", "Rex Reviser"})
        .Dop(360, 150, 2)
        .Section(Join({W6(162, {2}), W6(164, Le16(16838)), W6(165, Le16(11906)), W6(166, Le16(1000))}));
    return b;
}

TEST_F(WordReaderTest, Word6DocumentBuiltByHand) {
    // Name and 0x22 are those of the second font in Word6Document, which the heading style selects
    // as font 1, so the number returned here must appear in the heading's content.
    const std::string arial = std::to_string(FontManager().RegisterFont("Arial", kUndefinedAttribute, false, 0x22));
    const TWordRead r = Read(Word6Document().Build());
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Version, "6/95");
    EXPECT_EQ(RenderAll(*r.Doc), (std::vector<std::string>{"Title<P>", "Body bold<P>"}));

    // The heading's look comes from its style; 129 inverts the style's bold.
    const TDocument& doc = *r.Doc;
    const std::string heading = DescribeContent(doc.GetParagraphs(0).Content());
    // The style makes the heading bold, so the inverted "Ti" is plain and the bold tag first
    // appears at "tle", which has no properties of its own.
    EXPECT_EQ(heading, "<f=" + arial + "><fs=32>Ti<b=1>tle<par>");
    const TStyle& headingStyle = doc.Styles().GetStyles(doc.GetParagraphs(0).ParFormat[paStyle]);
    EXPECT_EQ(headingStyle.PredefinedNumber, 1);
    EXPECT_EQ(doc.GetParagraphs(0).ParFormat[paSpaceBefore], 240);

    const TParagraph& body = doc.GetParagraphs(1);
    // Normal has no size of its own: 10 points.
    EXPECT_EQ(DescribeContent(body.Content()), "<fs=20>Body <b=1>bold<b=0><par>");
    // The file's name is "Body Text,bt"; the alias from the comma on is cut off.
    EXPECT_EQ(doc.Styles().GetStyles(body.ParFormat[paStyle]).Name, "Body Text");
    EXPECT_EQ(body.ParFormat[paAlignment], 3);
    ASSERT_GE(body.ParFormat[paTabTable], 0);
    const TTabTable& tabs = doc.TabTables().GetTabTables(body.ParFormat[paTabTable]);
    ASSERT_EQ(tabs.Count(), 2);
    // These come from the tab operand in Word6Document: A0 05 is 0x05A0 or 1440, 40 0B is 0x0B40
    // or 2880, and the closing 2 and 3 are their kinds, right and decimal.
    EXPECT_EQ(tabs.GetTabStops(0).Position(), 1440);
    EXPECT_EQ(tabs.GetTabStops(0).Kind(), tkRight);
    EXPECT_EQ(tabs.GetTabStops(1).Position(), 2880);
    EXPECT_EQ(tabs.GetTabStops(1).Kind(), tkDecimal);

    EXPECT_EQ(doc.Info.Properties.Title, "The Title");
    EXPECT_EQ(doc.Info.Properties.Subject, "The Subject");
    EXPECT_EQ(doc.Info.Properties.Keywords, "key words");
    EXPECT_EQ(doc.Info.Properties.Comment, "A comment");
    EXPECT_EQ(doc.Info.Properties.Author, "Ann Author");
    EXPECT_EQ(doc.Info.Operator, "Rex Reviser");
    EXPECT_EQ(doc.TabTables().DefaultTabInterval(), 360);
    EXPECT_EQ(doc.Zoom, 150);
    // The view given to Dop is 2 in the file and 1 in the model, so the number is translated, not
    // copied.
    EXPECT_EQ(doc.ViewKind, 1);
    EXPECT_EQ(doc.PageParams().Landscape, 1);
    EXPECT_EQ(doc.PageParams().PageWidth, 16838);
    EXPECT_EQ(doc.PageParams().PageHeight, 11906);
    EXPECT_EQ(doc.PageParams().LeftMargin, 1000);
}

// Word 6 may list only some of its property pages; the others follow the last listed.
TEST_F(WordReaderTest, Word6PropertyPagesBeyondTheBinTables) {
    const TWordRead whole = Read(Word6Document().Build());
    const TWordRead shortened = Read(Word6Document().ShortBinTables().Build());
    ASSERT_TRUE(whole.Ok);
    ASSERT_TRUE(shortened.Ok);
    // Equal descriptions would also result if both reads lost the same properties, so the
    // alignment checked next pins down a value from the run that ends the text.
    EXPECT_EQ(Describe(*shortened.Doc), Describe(*whole.Doc));
    EXPECT_EQ(shortened.Doc->GetParagraphs(1).ParFormat[paAlignment], 3);
}

TEST_F(WordReaderTest, ZoomOutsideItsRangeOpensAt100) {
    // 5 lies below the accepted range and 501 and 511 above it. The read itself must still
    // succeed, as a bad zoom is replaced and does not refuse the file.
    for (const std::uint16_t zoom : {5, 501, 511}) {
        auto b = Word6Document();
        const TWordRead r = Read(b.Dop(720, zoom).Build());
        ASSERT_TRUE(r.Ok) << zoom;
        EXPECT_EQ(r.Doc->Zoom, 100) << zoom;
    }
}

TEST_F(WordReaderTest, Word97TextFieldsAndTables) {
    // Code 13 opens a field, 14 separates its instructions from its result and 15 ends it; what
    // lies between 13 and 14 is skipped, nested fields included. Code 07 is the cell mark.
    // Literals are split where the next letter would be taken as another digit of the hex escape,
    // as with the e after \x1E.
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"special characters", u"a\tb\vc\fd\x1E" u"e\x1F" u"f\u00A0g\x02h\r", {"a<T>b<LB>c<PB>d<NBH>e<OH>f<NBSP>gh<P>"}},
        {"a field keeps its result", u"see \x13 HYPERLINK \"x\" \x14" u"shown\x15 here\r", {"see shown here<P>"}},
        {"a field in the instructions is skipped with them",
         u"a\x13 IF \x13 PAGE \x14" u"1\x15 = 1 \x14" u"yes\x15 b\r", {"ayes b<P>"}},
        {"a field in a result shows its result", u"\x13X\x14r1 \x13Y\x14inner\x15 r2\x15\r", {"r1 inner r2<P>"}},
        {"a field without a separator shows nothing", u"a\x13 PAGE \x15" u"b\r", {"ab<P>"}},
        {"an empty last paragraph is deleted", u"a\r\r", {"a<P>"}},
        {"a cell mark outside a table is dropped", u"a\x07" u"b\r", {"ab<P>"}},
        {"8-bit text in the ANSI code page", u"caf\u00E9\r", {"caf\xE9<P>"}},
    };
    for (const auto& c : cases) {
        // Each text is stored once in 16-bit and once in 8-bit characters and must read the same.
        // That works because the characters in the table all lie below 0x100; a case with a higher
        // one could not be stored in one byte.
        for (const bool eightBit : {false, true}) {
            TWordFileBuilder b(true);
            b.Text(c.text, eightBit).ParRun(std::uint32_t(c.text.size())).CharRun(std::uint32_t(c.text.size()));
            const TWordRead r = Read(b.Build());
            ASSERT_TRUE(r.Ok) << c.name;
            EXPECT_EQ(RenderAll(*r.Doc), c.paragraphs) << c.name << (eightBit ? " (8-bit)" : "");
        }
    }
}

TEST_F(WordReaderTest, ATableRowIsOneParagraphWithATabBetweenCells) {
    // 0x2416 puts a paragraph in a table and 0x2417 marks the end of a row. The row end is a cell
    // mark of its own, the run from 9 to 10, and turns the row into one paragraph instead of
    // adding a tab after C1.
    const TBytes cell = W97(0x2416, {1});
    const TBytes rowEnd = Join({cell, W97(0x2417, {1})});
    TWordFileBuilder b(true);
    b.Text(u"A1\x07" u"B1\x07" u"C1\x07\x07" u"after\r")
        .ParRun(3, 0, cell).ParRun(6, 0, cell).ParRun(9, 0, cell).ParRun(10, 0, rowEnd).ParRun(16)
        .CharRun(16);
    const TWordRead r = Read(b.Build());
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(RenderAll(*r.Doc), (std::vector<std::string>{"A1<T>B1<T>C1<P>", "after<P>"}));
}

TEST_F(WordReaderTest, CharacterStylesApplyOverTheParagraphStyle) {
    // The second argument of Style tells the kinds apart: 1 is a paragraph style, 2 a character
    // style. 0x0836 is italic and 0x0835 bold, and 0x4A30 applies style 1 to the characters from 6
    // to 12, the word "strong".
    TWordFileBuilder b(true);
    b.Text(u"plain strong\r")
        .Style(0, 1, "Normal", TWordFileBuilder::kNoStyle, {}, W97(0x0836, {1}))
        .Style(0xFFE, 2, "Strong", TWordFileBuilder::kNoStyle, {}, W97(0x0835, {1}))
        .ParRun(13)
        .CharRun(6)
        .CharRun(12, W97(0x4A30, Le16(1)))
        .CharRun(13);
    const TWordRead r = Read(b.Build());
    ASSERT_TRUE(r.Ok);
    // Italic from Normal throughout; bold from the character style, which is no style of the document.
    EXPECT_EQ(DescribeContent(r.Doc->GetParagraphs(0).Content()), "<fs=20><i=1>plain <b=1>strong<b=0><par>");
    EXPECT_LT(r.Doc->Styles().IndexOfName("Strong"), 0);
}

TEST_F(WordReaderTest, UnicodeTextGoesToAFontWhoseCharacterSetHoldsIt) {
    TWordFileBuilder b(true);
    // 0x4A4F gives font 0 to the whole text, so the file itself never names a Greek font and the
    // reader has to find one for the omega.
    b.Text(u"a\u03A9b\u4E00\r").Font("Times New Roman").ParRun(5).CharRun(5, W97(0x4A4F, Le16(0)));
    const TWordRead r = Read(b.Build());
    ASSERT_TRUE(r.Ok);
    const std::string content = DescribeContent(r.Doc->GetParagraphs(0).Content());
    // Omega in a Greek variant of the font (0xD9 in its code page); the CJK character is lost.
    EXPECT_NE(content.find("\\xD9"), std::string::npos) << content;
    EXPECT_NE(content.find("b?"), std::string::npos) << content;
    EXPECT_TRUE(r.Doc->DocState.Has(dsDataLost));
}

TEST_F(WordReaderTest, SymbolFontCharactersKeepTheirCodes) {
    for (const bool eightBit : {false, true}) {
        TWordFileBuilder b(true);
        // The same sign is stored as the byte B7 and as U+F0B7, the range where symbol fonts keep
        // their codes; both must come out as B7. The search text has no tag between the sign and
        // the a, so the font must not change there either.
        b.Text(eightBit ? u"\u00B7a\r" : u"\uF0B7a\r", eightBit).Font("Symbol", 2).ParRun(3).CharRun(3, W97(0x4A4F, Le16(0)));
        const TWordRead r = Read(b.Build());
        ASSERT_TRUE(r.Ok);
        const std::string content = DescribeContent(r.Doc->GetParagraphs(0).Content());
        EXPECT_NE(content.find(">\\xB7a<"), std::string::npos) << content << (eightBit ? " (8-bit)" : "");
        EXPECT_FALSE(r.Doc->DocState.Has(dsDataLost));
    }
}

// Builds a picture header of 0x44 bytes followed by the data; the first number is the length of
// both. The fields up to the scales take 36 bytes, which the last fill completes to 0x44. 100 and
// 50 are the extents, 1440 and 720 the size in twips, and 500 and 1000 the scales in thousandths,
// so a reader gives 50 and 100 percent.
TBytes Picf(std::int16_t mappingMode, const TBytes& data) {
    TByteBuilder b;
    b.U32(std::uint32_t(0x44 + data.size())).U16(0x44).U16(std::uint16_t(mappingMode)).U16(100).U16(50).U16(0);
    b.Fill(14).U16(1440).U16(720).U16(500).U16(1000).Fill(0x44 - 36).Raw(data);
    return b.Bytes;
}

// A drawing container holding a blip store entry with the blip.
TBytes Drawing(const TBytes& blip) {
    TByteBuilder entry;
    // A record's length leaves out its own header of eight bytes: 36 is the two type bytes and the
    // 34 filler bytes, and the blip is counted with them because it lies inside the entry.
    entry.U16(0x0062).U16(0xF007).U32(std::uint32_t(36 + blip.size())).U8(6).U8(6).Fill(34).Raw(blip);
    TByteBuilder container;
    container.U16(0x000F).U16(0xF004).U32(std::uint32_t(entry.Size())).Raw(entry.Bytes);
    return container.Bytes;
}

// A bitmap blip: one identifier and a tag byte before the data.
TBytes BitmapBlip(std::uint16_t instance, std::uint16_t type, const TBytes& data) {
    // The low four bits of the first number hold the record's version, so the instance is shifted
    // above them. 17 is the 16-byte identifier plus the tag byte.
    return TByteBuilder().U16(instance << 4).U16(type).U32(std::uint32_t(17 + data.size())).Fill(17).Raw(data).Bytes;
}

TBytes PngDrawing(const TBytes& png) { return Drawing(BitmapBlip(0x6E0, 0xF01E, png)); }

// A metafile blip: one identifier, then the metafile header with both sizes and the compression.
TBytes MetafileBlip(std::uint16_t type, const TBytes& metafile, bool deflate) {
    const TBytes stored = deflate ? CompressBytes(metafile, 6) : metafile;
    TByteBuilder b;
    // 34 is the metafile header: 4 bytes of unpacked size, 24 of filler, 4 of stored size and two
    // single bytes. The first of these is 0 for deflated data and 0xFE for data stored as it is,
    // and has to agree with how the bytes were stored above.
    b.U16((type == 0xF01A ? 0x3D4 : 0x216) << 4).U16(type).U32(std::uint32_t(16 + 34 + stored.size())).Fill(16);
    b.U32(std::uint32_t(metafile.size())).Fill(24).U32(std::uint32_t(stored.size())).U8(deflate ? 0 : 0xFE).U8(0xFE);
    return b.Raw(stored).Bytes;
}

// A 1 x 1 DIB of 24 bits.
TBytes OnePixelDib() {
    // The header takes 40 bytes. The pixel's three colour bytes are padded to four, since each row
    // of a DIB fills a multiple of four bytes.
    return TByteBuilder().U32(40).I32(1).I32(1).U16(1).U16(24).U32(0).U32(4).Fill(16).Raw({0x10, 0x20, 0x30, 0}).Bytes;
}

TEST_F(WordReaderTest, PicturesByTheirMappingMode) {
    const TBytes png = EncodePng(TDecodedPicture{2, 2, std::vector<std::uint32_t>(4, 0xFF0000FF)});
    const TBytes wmf(18, 0x11);
    TWordFileBuilder b(true);
    // Picture returns the offset that the 0x6A03 property needs. The runs below write it as one
    // byte and three zeros, so each picture must start below 256; the first two take 86 and 71
    // bytes. Longer data here would need wider operands.
    const std::uint32_t metafile = b.Picture(Picf(8, wmf));
    const std::uint32_t lost = b.Picture(Picf(98, {1, 2, 3}));
    const std::uint32_t drawing = b.Picture(Picf(100, PngDrawing(png)));
    const TBytes special = W97(0x0855, {1});
    b.Text(u"\x01\x01\x01\r")
        .ParRun(4)
        .CharRun(1, Join({special, W97(0x6A03, {std::uint8_t(metafile), 0, 0, 0})}))
        .CharRun(2, Join({special, W97(0x6A03, {std::uint8_t(lost), 0, 0, 0})}))
        .CharRun(3, Join({special, W97(0x6A03, {std::uint8_t(drawing), 0, 0, 0})}))
        .CharRun(4);
    const TWordRead r = Read(b.Build());
    ASSERT_TRUE(r.Ok);
    // Mode 8 is a metafile and mode 100 holds a drawing; mode 98 is not kept, leaves nothing in
    // the text and sets dsDataLost.
    EXPECT_EQ(RenderAll(*r.Doc), std::vector<std::string>{"<PIC><PIC><P>"});
    EXPECT_TRUE(r.Doc->DocState.Has(dsDataLost));
    const std::string content = DescribeContent(r.Doc->GetParagraphs(0).Content());
    const auto first = content.find("<pict "), second = content.find("<pict ", first + 1);
    const auto& wmfPicture = ObjectOfTag(*r.Doc, std::stoi(content.substr(first + 6)));
    EXPECT_TRUE(wmfPicture.Image.IsWinMetafile());
    EXPECT_EQ(wmfPicture.Image.OriginalBytes(), wmf);
    EXPECT_EQ(wmfPicture.Image.MetafilePict().XExt, 100);
    EXPECT_EQ(wmfPicture.Width, 1440);
    EXPECT_EQ(wmfPicture.ScaleX, 50);
    const auto& pngPicture = ObjectOfTag(*r.Doc, std::stoi(content.substr(second + 6)));
    EXPECT_EQ(pngPicture.Image.Kind(), ikBitmap);
    EXPECT_EQ(pngPicture.Image.OriginalBytes(), png);
}

TEST_F(WordReaderTest, BlipsAndBitmapsBecomeTheModelsPictures) {
    // These bytes serve both metafile cases and are compared after the read, so the deflated blip
    // has to be unpacked again and the stored one left as it is.
    const TBytes emf(40, 0x33);
    const struct {
        const char* name;
        TBytes picf;
        // For the cases with false the read still succeeds: the picture is dropped and dsDataLost
        // is set, which the two checks after the read tie together.
        bool kept;
        TImageKind kind;
    } cases[] = {
        {"compressed EMF blip", Picf(100, Drawing(MetafileBlip(0xF01A, emf, true))), true, ikMetafile},
        {"WMF blip", Picf(100, Drawing(MetafileBlip(0xF01B, emf, false))), true, ikMetafile},
        {"DIB blip", Picf(100, Drawing(BitmapBlip(0x7A8, 0xF01F, OnePixelDib()))), true, ikBitmap},
        {"bitmap description", Picf(99, OnePixelDib()), true, ikBitmap},
        {"JPEG blip", Picf(100, Drawing(BitmapBlip(0x46A, 0xF01D, EncodeJpeg({4, 4, std::vector<std::uint32_t>(16, 0xFF808080)}, 80)))),
         true, ikBitmap},
        {"PICT blip", Picf(100, Drawing(BitmapBlip(0x542, 0xF01C, {1, 2, 3}))), false, ikBitmap},
        {"unreadable JPEG", Picf(100, Drawing(BitmapBlip(0x46A, 0xF01D, {0xFF, 0xD8, 0}))), false, ikBitmap},
        {"no blip", Picf(100, {}), false, ikBitmap},
    };
    for (const auto& c : cases) {
        TWordFileBuilder b(true);
        const std::uint32_t at = b.Picture(c.picf);
        b.Text(u"\x01\r").ParRun(2).CharRun(1, Join({W97(0x0855, {1}), W97(0x6A03, {std::uint8_t(at), 0, 0, 0})})).CharRun(2);
        const TWordRead r = Read(b.Build());
        ASSERT_TRUE(r.Ok) << c.name;
        EXPECT_EQ(r.Doc->DocState.Has(dsDataLost), !c.kept) << c.name;
        const std::string content = DescribeContent(r.Doc->GetParagraphs(0).Content());
        const auto tag = content.find("<pict ");
        ASSERT_EQ(tag != std::string::npos, c.kept) << c.name;
        if (!c.kept) continue;
        const TDocObject& picture = ObjectOfTag(*r.Doc, std::stoi(content.substr(tag + 6)));
        EXPECT_EQ(picture.Image.Kind(), c.kind) << c.name;
        if (c.kind == ikMetafile) {
            EXPECT_EQ(picture.Image.OriginalBytes(), emf) << c.name;
        }
    }
}

TEST_F(WordReaderTest, Word6PicturesLieInTheMainStream) {
    const TBytes wmf(18, 0x22);
    TWordFileBuilder b(false);
    const std::uint32_t metafile = b.Picture(Picf(8, wmf));
    const std::uint32_t drawing = b.Picture(Picf(100, {}));
    // In Word 6 the offset's operand starts with its own length, 4. Two bytes of the offset are
    // filled in, low byte first, because these pictures lie in the main stream and may start
    // beyond 255.
    const auto picture = [](std::uint32_t at) {
        return Join({W6(117, {1}), W6(68, {4, std::uint8_t(at), std::uint8_t(at >> 8), 0, 0})});
    };
    b.Text(u"a\x01\x01\r").ParRun(4).CharRun(1).CharRun(2, picture(metafile)).CharRun(3, picture(drawing)).CharRun(4);
    const TWordRead r = Read(b.Build());
    ASSERT_TRUE(r.Ok);
    // Drawings exist only from Word 97 on: that picture is lost.
    EXPECT_EQ(RenderAll(*r.Doc), std::vector<std::string>{"a<PIC><P>"});
    EXPECT_TRUE(r.Doc->DocState.Has(dsDataLost));
    const std::string content = DescribeContent(r.Doc->GetParagraphs(0).Content());
    EXPECT_EQ(ObjectOfTag(*r.Doc, std::stoi(content.substr(content.find("<pict ") + 6))).Image.OriginalBytes(), wmf);
}

TEST_F(WordReaderTest, EncryptedOrObfuscatedFilesAreRefused) {
    // Either bit alone must refuse the file. The list of messages is cleared first, so the count
    // of one belongs to this read.
    for (const std::uint16_t flag : {0x0100, 0x8000}) {
        TWordFileBuilder b(true);
        b.Text(u"secret\r").ParRun(7).CharRun(7).Flags(flag);
        Ui->ClearAsked();
        EXPECT_FALSE(Read(b.Build()).Ok) << flag;
        ASSERT_EQ(Ui->Asked().size(), 1u) << flag;
        EXPECT_NE(Ui->Asked()[0].Text.find("encrypted or protected by a password"), std::string::npos);
    }
}

// Every cut of a real file, and bytes changed at every place of its tables, fail
// or read; none may crash, hang or read outside the data (the sanitizers watch).
TEST_F(WordReaderTest, DamagedFilesFailWithoutHarm) {
    const TBytes good = Fixture("word97_features.doc");
    for (std::size_t length = 0; length < good.size(); length += 97) {
        Ui->ClearAsked();
        // A cut file may still be readable, so success is accepted; a failure must show exactly
        // one message, neither none nor several.
        if (!Read(TBytes(good.begin(), good.begin() + std::ptrdiff_t(length))).Ok) {
            EXPECT_EQ(Ui->Asked().size(), 1u) << length;
        }
    }
    for (std::size_t at = 0; at < good.size(); at += 7) {
        TBytes damaged = good;
        // Inverting all bits makes sure that the byte differs, whatever it held. The result of the
        // read is ignored, since damage at many places leaves a readable file.
        damaged[at] ^= 0xFF;
        Read(damaged);
    }
}

}  // namespace

namespace {

// Makes a compound file with one stream of the given size, zero except for the identifier and the
// format number in its first four bytes, both low byte first.
std::vector<std::uint8_t> Storage(const std::string& stream, std::uint16_t ident, std::uint16_t nFib, std::size_t size) {
    std::vector<std::uint8_t> fib(size, 0);
    if (size >= 4) fib[0] = std::uint8_t(ident), fib[1] = std::uint8_t(ident >> 8), fib[2] = std::uint8_t(nFib),
                   fib[3] = std::uint8_t(nFib >> 8);
    return TCompoundFileBuilder().Stream(stream, fib).Build().Bytes;
}

TEST(WordDetection, AStorageWithAWordStreamWhoseFibFits) {
    // Each refused storage differs from the first case in one value, so it shows what is checked:
    // 425 is one byte less than the accepted 426, and 0xA5EE is an identifier of neither version.
    // The last input is no storage at all.
    const struct {
        const char* name;
        std::vector<std::uint8_t> input;
        TWordVersion version;
    } cases[] = {
        {"Word 97", Storage("WordDocument", 0xA5EC, 193, 426), TWordVersion::Word97},
        {"Word 6", Storage("WordDocument", 0xA5DC, 101, 426), TWordVersion::Word6},
        {"stream name in other case", Storage("worddocument", 0xA5EC, 193, 426), TWordVersion::Word97},
        {"format number too small", Storage("WordDocument", 0xA5EC, 100, 426), TWordVersion::None},
        {"another identifier", Storage("WordDocument", 0xA5EE, 193, 426), TWordVersion::None},
        {"FIB cut short", Storage("WordDocument", 0xA5EC, 193, 425), TWordVersion::None},
        {"no Word stream", Storage("Workbook", 0xA5EC, 193, 426), TWordVersion::None},
        {"no storage", std::vector<std::uint8_t>(1024, 0xD0), TWordVersion::None},
    };
    for (const auto& c : cases) EXPECT_EQ(WordVersionOf(c.input), c.version) << c.name;
    TTestCatalog catalog;
    const auto word = Storage("WordDocument", 0xA5EC, 193, 426);
    // The first 512 bytes hold just the header of the compound file. Finding the stream needs the
    // rest, which the callback supplies.
    EXPECT_EQ(DetectFormat(catalog, std::span(word).first(512), std::int64_t(word.size()),
                           [&word] { return std::span<const std::uint8_t>(word); }),
              kCatalogWord);
}

}  // namespace

namespace {

TEST_F(OpenSaveTest, WordFileWithALostPictureAsksBeforeSaving) {
    TWordFileBuilder b(true);
    const std::uint32_t at = b.Picture(Picf(98, {1, 2, 3}));
    b.Text(u"a\x01\r").ParRun(3).CharRun(1).CharRun(2, Join({W97(0x0855, {1}), W97(0x6A03, {std::uint8_t(at), 0, 0, 0})}))
        .CharRun(3);
    const auto bytes = b.Build();
    // The name claims RTF, so the format expected below can come only from the content.
    WriteFileBytes(PathOf("report.rtf"), std::string(bytes.begin(), bytes.end()));
    auto file = OpenFile(PathOf("report.rtf"));
    ASSERT_TRUE(Opened);
    EXPECT_EQ(Doc.Format, kCatalogWord);
    EXPECT_EQ(file->FormatVersion(), "97-2003");
    EXPECT_EQ(RenderAll(Doc), std::vector<std::string>{"a<P>"});
    // The answer has to be scripted before the question is asked. With No the call still returns
    // true, and the one message must be the one about lost data.
    Ui->Script(TMsgButton::No);
    EXPECT_TRUE(file->ConfirmSaveFormat(kCatalogRtf));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("probably was opened with some data losses"), std::string::npos);
}

}  // namespace
