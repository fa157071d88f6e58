// Office Open XML parts written by hand: what each construct of the main part
// becomes, and the parts beside it.
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "platform/code_pages.h"
#include "support/jpeg_fixture.h"
#include "support/metafile_fixture.h"
#include "package_test_support.h"

namespace {

std::string WRun(const std::string& inner) { return "<w:r>" + inner + "</w:r>"; }
std::string WPara(const std::string& inner) { return "<w:p>" + inner + "</w:p>"; }
// The preserve attribute keeps blanks at the ends, which the joined runs below depend on. The text
// goes into the XML unescaped: an entity such as "&#x9;" works, but a bare "<" or "&" would break
// the part.
std::string WText(const std::string& text) { return WRun("<w:t xml:space=\"preserve\">" + text + "</w:t>"); }

// Paragraphs holds one string for each expected paragraph, with marks such as <T> for a tab and
// <P> for the paragraph's end.
struct TBodyCase {
    const char* Name;
    std::string Body;
    std::vector<std::string> Paragraphs;
};

// In a table, a tab joins the last paragraph of one cell to the first of the next. Cells "a", "b"
// with "b2", and "c" therefore give "a<T>b" and then "b2<T>c". Of a complex field only the text
// after the separator stays, so "hidden" goes and "7" is kept. The blank between the simple field
// and the hyperlink lies outside any text element and is dropped; the one in "today link" comes
// from the link's own text. A tab character inside a text element is dropped too, while a tab
// element gives <T>.
const TBodyCase kBodies[] = {
    {"runs join", WPara(WText("Hello, ") + WText("world")), {"Hello, world<P>"}},
    {"breaks and hyphens",
     WPara(WRun("<w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br w:type=\"page\"/><w:t>d</w:t><w:cr/>"
              "<w:noBreakHyphen/><w:softHyphen/>")),
     {"a<T>b<LB>c<PB>d<LB><NBH><OH><P>"}},
    {"no-break space and dashes", WPara(WText("x\xC2\xA0y \xE2\x80\x93 z")), {"x<NBSP>y <SD> z<P>"}},
    {"complex field keeps its result",
     WPara(WRun("<w:fldChar w:fldCharType=\"begin\"/>") + WRun("<w:instrText> PAGE </w:instrText>") +
          WRun("<w:t>hidden</w:t>") + WRun("<w:fldChar w:fldCharType=\"separate\"/>") + WText("7") +
          WRun("<w:fldChar w:fldCharType=\"end\"/>")),
     {"7<P>"}},
    {"simple field and hyperlink",
     WPara("<w:fldSimple w:instr=\"DATE\">" + WText("today") + "</w:fldSimple> <w:hyperlink r:id=\"rId9\">" +
          WText(" link") + "</w:hyperlink>"),
     {"today link<P>"}},
    {"revisions as accepted",
     WPara(WText("kept ") + "<w:del>" + WRun("<w:delText>gone</w:delText>") + "</w:del><w:ins>" + WText("new") +
          "</w:ins>"),
     {"kept new<P>"}},
    {"a choice we do not understand gives the fallback",
     WPara("<mc:AlternateContent><mc:Choice Requires=\"wps\">" + WText("shape") + "</mc:Choice><mc:Fallback>" +
          WText("fallback") + "</mc:Fallback></mc:AlternateContent>"),
     {"fallback<P>"}},
    {"a choice we understand is taken",
     WPara("<mc:AlternateContent><mc:Choice Requires=\"wp14\">" + WText("choice") + "</mc:Choice><mc:Fallback>" +
          WText("fallback") + "</mc:Fallback></mc:AlternateContent>"),
     {"choice<P>"}},
    {"table rows become paragraphs and cells tabs",
     "<w:tbl><w:tblPr/><w:tr><w:tc>" + WPara(WText("a")) + "</w:tc><w:tc>" + WPara(WText("b")) + WPara(WText("b2")) +
         "</w:tc><w:tc>" + WPara(WText("c")) + "</w:tc></w:tr><w:tr><w:tc>" + WPara(WText("d")) + "</w:tc></w:tr></w:tbl>" +
         WPara(WText("after")),
     {"a<T>b<P>", "b2<T>c<P>", "d<P>", "after<P>"}},
    {"nested tables flatten too",
     "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc>" + WPara(WText("in1")) + "</w:tc><w:tc>" + WPara(WText("in2")) +
         "</w:tc></w:tr></w:tbl>" + WPara(WText("out")) + "</w:tc><w:tc>" + WPara(WText("x")) + "</w:tc></w:tr></w:tbl>",
     {"in1<T>in2<P>", "out<T>x<P>"}},
    {"text boxes and paragraph marks are not text",
     WPara("<w:pPr><w:rPr><w:b/></w:rPr></w:pPr>" + WText("main") +
          WRun("<w:drawing><wp:anchor><w:txbxContent>" + WPara(WText("boxed")) + "</w:txbxContent></wp:anchor></w:drawing>")),
     {"main<P>"}},
    {"empty paragraphs stay", WPara("") + WPara(WText("x")) + WPara(""), {"<P>", "x<P>", "<P>"}},
    {"control characters are dropped", WPara(WText("a&#x9;b")), {"ab<P>"}},
};

class DocxReader : public PackageTest {};

TEST_F(DocxReader, BodyConstructs) {
    for (const TBodyCase& c : kBodies) {
        // A package that does not open ends the test, since there is no document to compare; a
        // wrong rendering only fails its own case and the loop goes on.
        ASSERT_TRUE(OpenBytes(DocxPackage(c.Body), "case.docx")) << c.Name << ": " << ShownError();
        EXPECT_EQ(Rendered(), c.Paragraphs) << c.Name;
        EXPECT_EQ(Doc().Format, TTestCatalog::kDocx) << c.Name;
    }
}

// Each level sets something of its own, so a result shows where it came from: the defaults give
// Arial and size 22, Normal the space of 160 after, H2 the bold, size 28, keep-with-next and a tab
// stop at 9000. Loop names itself as its base, and Em is a character style that sets italic only.
const std::string kStyles = std::string("<w:styles ") + kWordNamespace +
                            "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"22\"/>"
                            "</w:rPr></w:rPrDefault></w:docDefaults>"
                            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                            "<w:pPr><w:spacing w:after=\"160\"/></w:pPr></w:style>"
                            "<w:style w:type=\"paragraph\" w:styleId=\"H2\"><w:name w:val=\"heading 2\"/>"
                            "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/>"
                            "<w:tabs><w:tab w:val=\"right\" w:pos=\"9000\" w:leader=\"dot\"/></w:tabs></w:pPr>"
                            "<w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr></w:style>"
                            "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:name w:val=\"Loop, alias\"/>"
                            "<w:basedOn w:val=\"Loop\"/></w:style>"
                            "<w:style w:type=\"character\" w:styleId=\"Em\"><w:name w:val=\"Emphasis\"/>"
                            "<w:rPr><w:i/></w:rPr></w:style></w:styles>";

TEST_F(DocxReader, StylesGiveTheirFormatsAndNames) {
    // The first paragraph clears the stop at 9000 it inherits from H2 and adds one at 4000. In the
    // second, one run takes the character style Em and sets bold directly. The third uses the
    // style that is based on itself.
    const std::string body =
        "<w:p><w:pPr><w:pStyle w:val=\"H2\"/><w:tabs><w:tab w:val=\"clear\" w:pos=\"9000\"/>"
        "<w:tab w:val=\"center\" w:pos=\"4000\"/></w:tabs></w:pPr>" +
        WText("Title") + "</w:p>" + WPara(WText("plain ") + WRun("<w:rPr><w:rStyle w:val=\"Em\"/><w:b/></w:rPr><w:t>em</w:t>")) +
        "<w:p><w:pPr><w:pStyle w:val=\"Loop\"/></w:pPr>" + WText("loop") + "</w:p>";
    ASSERT_TRUE(OpenBytes(DocxPackage(body, {{"word/styles.xml", kStyles}}))) << ShownError();
    // The style named "heading 2" is recognised as predefined style 2, and Normal as 0.
    EXPECT_EQ(StyleOf(0).PredefinedNumber, 2);
    EXPECT_EQ(FormatOf(0, "Title")[caBold], 1);
    EXPECT_EQ(FormatOf(0, "Title")[caSize], 28);
    // The font is set neither in H2 nor in Normal, so it has to come down from the document
    // defaults. The space after is likewise reached through the base style.
    EXPECT_EQ(FontOf(0, "Title"), "Arial");
    EXPECT_EQ(Par(0).ParFormat[paKeepWithNext], 1);
    EXPECT_EQ(Par(0).ParFormat[paSpaceAfter], 160);
    using TStops = std::vector<std::pair<std::int32_t, std::uint8_t>>;
    // Clearing works by position: the inherited stop at 9000 is gone together with its leader, and
    // only the paragraph's own centred stop is left.
    EXPECT_EQ(TabsOf(0), (TStops{{4000, tkCentred}}));
    // NextStyle is an index into the document's styles, so it is looked up there before the
    // predefined number can be compared.
    EXPECT_EQ(Doc().Styles().GetStyles(StyleOf(0).NextStyle).PredefinedNumber, 0);

    EXPECT_EQ(StyleOf(1).PredefinedNumber, 0);
    EXPECT_EQ(FormatOf(1, "plain")[caSize], 22);
    EXPECT_EQ(FormatOf(1, "plain")[caItalic], 0);
    // Italic comes from the character style and bold from the run itself; neither may wipe out the
    // other.
    EXPECT_EQ(FormatOf(1, "em")[caItalic], 1);
    EXPECT_EQ(FormatOf(1, "em")[caBold], 1);

    // A style based on itself is read without a base.
    EXPECT_EQ(StyleOf(2).BaseStyle, -1);
    // Cutting the loop costs only the base: the document defaults still apply, hence size 22.
    EXPECT_EQ(FormatOf(2, "loop")[caSize], 22);
}

TEST_F(DocxReader, WithoutStylesTextTakesTheFormatsDefaults) {
    ASSERT_TRUE(OpenBytes(DocxPackage(WPara(WText("x")))));
    // Size 20 is 10 points, as sizes count half points. It differs from the 22 in kStyles, so
    // defaults left over from there would be noticed. A paragraph without any style still gets
    // predefined style 0.
    EXPECT_EQ(FormatOf(0, "x")[caSize], 20);
    EXPECT_EQ(StyleOf(0).PredefinedNumber, 0);
}

TEST_F(DocxReader, ThemeFontsStandBeforeTheNamesBesideThem) {
    // The defaults name both a theme font and Arial in one element, and the theme font has to win:
    // minorHAnsi leads to the minor Latin face, Carlito. The second paragraph's run asks for the
    // major font and so gets Caladea instead of the default.
    const std::string theme =
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements><a:fontScheme>"
        "<a:majorFont><a:latin typeface=\"Caladea\"/></a:majorFont><a:minorFont><a:latin typeface=\"Carlito\"/>"
        "<a:ea typeface=\"\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";
    const std::string styles = std::string("<w:styles ") + kWordNamespace +
                               "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\""
                               " w:ascii=\"Arial\"/></w:rPr></w:rPrDefault></w:docDefaults></w:styles>";
    const std::string body =
        WPara(WText("body")) + WPara(WRun("<w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\"/></w:rPr><w:t>head</w:t>"));
    ASSERT_TRUE(OpenBytes(DocxPackage(body, {{"word/styles.xml", styles}, {"word/theme/theme1.xml", theme}})));
    EXPECT_EQ(FontOf(0, "body"), "Carlito");
    EXPECT_EQ(FontOf(1, "head"), "Caladea");
}

// Lists 1, 3 and 4 share definition 5, but list 3 overrides the start of its first level with 1.
// Level 0 starts at 3 in capital Roman numerals; level 1 names no start and begins at 1, which is
// "a". In a level's text, %1 and %2 stand for the current numbers of the first and second level.
// List 2 is a plain bullet.
const std::string kNumbering = std::string("<w:numbering ") + kWordNamespace +
                               "><w:abstractNum w:abstractNumId=\"5\">"
                               "<w:lvl w:ilvl=\"0\"><w:start w:val=\"3\"/><w:numFmt w:val=\"upperRoman\"/>"
                               "<w:lvlText w:val=\"%1)\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
                               "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"%1.%2\"/></w:lvl>"
                               "</w:abstractNum><w:abstractNum w:abstractNumId=\"6\"><w:lvl w:ilvl=\"0\">"
                               "<w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xEF\x82\xB7\"/></w:lvl></w:abstractNum>"
                               "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"5\"/></w:num>"
                               "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"6\"/></w:num>"
                               "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"5\"/></w:num>"
                               "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"5\"/><w:lvlOverride w:ilvl=\"0\">"
                               "<w:startOverride w:val=\"1\"/></w:lvlOverride></w:num></w:numbering>";

// Levels count from 0, as in the file format. The list number is not checked against kNumbering,
// which lets a test name a list that is not defined there.
std::string Listed(int numId, int level, const std::string& text) {
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
           std::to_string(numId) + "\"/></w:numPr></w:pPr>" + WText(text) + "</w:p>";
}

// Lists of one definition number on together; one that overrides its start counts alone.
TEST_F(DocxReader, NumberedParagraphsKeepTheirNumberAsTextAndBulletsTheirFlag) {
    const std::string body = Listed(1, 0, "a") + Listed(1, 1, "b") + Listed(1, 1, "c") + Listed(1, 0, "d") +
                             Listed(1, 1, "e") + Listed(2, 0, "dot") + Listed(3, 0, "again") + Listed(9, 0, "unknown") +
                             Listed(4, 0, "shared");
    ASSERT_TRUE(OpenBytes(DocxPackage(body, {{"word/numbering.xml", kNumbering}}))) << ShownError();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"III)<T>a<P>", "III.a<T>b<P>", "III.b<T>c<P>", "IV)<T>d<P>",
                                                 "IV.a<T>e<P>", "dot<P>", "I)<T>again<P>", "unknown<P>",
                                                 "V)<T>shared<P>"}));
    EXPECT_EQ(Par(0).ParFormat[paLeftIndent], 720);
    // A hanging indent of 360 becomes a first line indent of -360, measured from the left indent
    // of 720.
    EXPECT_EQ(Par(0).ParFormat[paFirstIndent], -360);
    EXPECT_EQ(Par(0).ParFormat[paBullet], 0);
    // Paragraph 5 is "dot". Its bullet is only a flag, so the rendered text holds neither a mark
    // nor a tab, whereas a numbered paragraph has its number as text and the flag at 0.
    EXPECT_EQ(Par(5).ParFormat[paBullet], 1);
}

TEST_F(DocxReader, SymbolsAreBytesOfTheirFont) {
    // Symbol fonts are addressed through codes from F000 up, of which the low byte is the
    // character in the font: F0E0 becomes the byte E0. That byte means the right sign only in
    // Wingdings, so the font has to be kept with it.
    ASSERT_TRUE(OpenBytes(DocxPackage(WPara(WText("a") + WRun("<w:sym w:font=\"Wingdings\" w:char=\"F0E0\"/>")))));
    ASSERT_EQ(Rendered(), std::vector<std::string>{"a\xE0<P>"});
    EXPECT_EQ(FontOf(0, "\xE0"), "Wingdings");
}

TEST_F(DocxReader, CharactersNoCodePageHoldsAreLostWithTheFlag) {
    // The three bytes are the UTF-8 form of a single character, so one question mark takes their
    // place and not three.
    ASSERT_TRUE(OpenBytes(DocxPackage(WPara(WText("\xE4\xB8\xAD")))));
    EXPECT_EQ(Rendered(), std::vector<std::string>{"?<P>"});
    EXPECT_TRUE(Doc().HasDocState(dsDataLost));
}

// The length of 69 has to be given because the data contains zero bytes, at the first of which a
// plain literal would end. The literal is broken up where a letter such as "c" or "B" follows a
// hex escape, as the compiler would otherwise read it as a further digit of that escape.
const std::string kPng = [] {
    // 1 x 1, one red pixel.
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c"
                       "c\xf8\xcf\xc0\0\0\x03\x01\x01\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae" "B`\x82",
                       69);
}();

// The extent is in English Metric Units, 914400 to the inch. At 1440 twips to the inch, 914400 by
// 457200 comes out as 1440 by 720. The id has to match a relationship of the main part for the
// picture to be found.
std::string Drawing(const std::string& id) {
    return WRun("<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/><a:graphic><a:graphicData>"
               "<a:blip r:embed=\"" + id + "\"/></a:graphicData></a:graphic></wp:inline></w:drawing>");
}

TEST_F(DocxReader, PicturesComeAtTheirSizeAndUnreadableOnesRaiseTheFlag) {
    // The first target is relative to the folder of the main part, the second starts at the root
    // of the package, and the third lies outside it.
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://x/image\" Target=\"media/one.png\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://x/image\" Target=\"/word/media/bad.png\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://x/image\" Target=\"http://example.com/x.png\" TargetMode=\"External\"/>"
        "</Relationships>";
    // The older markup gives its size as a style with units: 36 points and half an inch are both
    // 720 twips.
    const std::string vml = WRun("<w:pict><v:shape style=\"width:36pt;height:0.5in\"><v:imagedata r:id=\"rId1\"/>"
                                "</v:shape></w:pict>");
    ASSERT_TRUE(OpenBytes(DocxPackage(WPara(WText("a") + Drawing("rId1") + WText("b") + vml),
                                      {{"word/_rels/document.xml.rels", rels}, {"word/media/one.png", kPng}})))
        << ShownError();
    EXPECT_EQ(Rendered(), std::vector<std::string>{"a<PIC>b<PIC><P>"});
    // Both places refer to the same rId1, yet each becomes an object with a size of its own.
    ASSERT_EQ(Doc().Objects().ObjectCount(), 2);
    EXPECT_EQ(Doc().Objects().GetObjects(0).Width, 1440);
    EXPECT_EQ(Doc().Objects().GetObjects(0).Height, 720);
    EXPECT_EQ(Doc().Objects().GetObjects(1).Width, 720);
    EXPECT_EQ(Doc().Objects().GetObjects(1).Height, 720);
    EXPECT_FALSE(Doc().HasDocState(dsDataLost));

    // Three ways to have no picture: bytes that are no image, a target outside the package, and an
    // id without a relationship. In each the file still opens and its text stays, so the flag is
    // the only sign of the loss.
    for (const char* id : {"rId2", "rId3", "rId404"}) {
        ASSERT_TRUE(OpenBytes(DocxPackage(WPara(WText("a") + Drawing(id)),
                                          {{"word/_rels/document.xml.rels", rels}, {"word/media/bad.png", "not a png"}})));
        EXPECT_EQ(Rendered(), std::vector<std::string>{"a<P>"}) << id;
        EXPECT_TRUE(Doc().HasDocState(dsDataLost)) << id;
    }
}

// Every picture kind the model keeps comes in, at the size the drawing gives it.
TEST_F(DocxReader, PictureKinds) {
    const auto text = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    struct TKind {
        const char* Name;
        std::string Bytes;
        TImageKind Kind;
        bool Jpeg;
    };
    // The sources differ in their own size, such as 1 by 1 pixel for the PNG and 8 by 8 for the
    // JPEG, while the result is 1440 by 720 each time: the drawing decides. A JPEG counts as a
    // bitmap and is told apart only by IsJpeg.
    const TKind kinds[] = {
        {"png", kPng, ikBitmap, false},
        {"jpeg", text(EncodeJpeg(8, 8, true, std::vector<std::uint8_t>(64, 128))), ikBitmap, true},
        {"emf", text(EnhancedMetafile(2540, 1270)), ikMetafile, false},
        {"wmf", text(PlaceableWinMetafile(1440, 720, 1440)), ikMetafile, false},
    };
    // The target has no file extension, so its name gives no hint of the kind of picture.
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"http://x/image\" Target=\"media/picture\"/></Relationships>";
    for (const TKind& kind : kinds) {
        ASSERT_TRUE(OpenBytes(DocxPackage(WPara(Drawing("rId1")),
                                          {{"word/_rels/document.xml.rels", rels}, {"word/media/picture", kind.Bytes}})))
            << kind.Name;
        ASSERT_EQ(Doc().Objects().ObjectCount(), 1) << kind.Name;
        const TDocObject& picture = Doc().Objects().GetObjects(0);
        EXPECT_EQ(picture.Image.Kind(), kind.Kind) << kind.Name;
        EXPECT_EQ(picture.Image.IsJpeg(), kind.Jpeg) << kind.Name;
        EXPECT_EQ(picture.Width, 1440) << kind.Name;
        EXPECT_EQ(picture.Height, 720) << kind.Name;
        EXPECT_FALSE(Doc().HasDocState(dsDataLost)) << kind.Name;
    }
}

TEST_F(DocxReader, SectionSettingsAndPropertiesOfTheirParts) {
    // The first section ends inside a paragraph's properties and has a page of 5000 by 5000. The
    // document takes its page from the section at the end of the body, so none of those numbers
    // may show up.
    const std::string body = WPara("<w:pPr><w:sectPr><w:pgSz w:w=\"5000\" w:h=\"5000\"/></w:sectPr></w:pPr>" + WText("x")) +
                             "<w:sectPr><w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/>"
                             "<w:pgMar w:top=\"1000\" w:right=\"1100\" w:bottom=\"1200\" w:left=\"1300\"/></w:sectPr>";
    const std::string settings = std::string("<w:settings ") + kWordNamespace +
                                 "><w:zoom w:percent=\"150\"/><w:defaultTabStop w:val=\"360\"/></w:settings>";
    const std::string core =
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
        "<dc:title>T\xC3\xA9</dc:title><dc:creator>Me</dc:creator><cp:lastModifiedBy>You</cp:lastModifiedBy>"
        "<dcterms:created>2020-01-02T03:04:05Z</dcterms:created></cp:coreProperties>";
    ASSERT_TRUE(OpenBytes(DocxPackage(body, {{"word/settings.xml", settings}, {"docProps/core.xml", core}})));
    const TPageParams& page = Doc().PageParams();
    // The width is already the longer side in the file; landscape sets the flag and must not swap
    // the two again.
    EXPECT_EQ(page.PageWidth, 15840);
    EXPECT_EQ(page.PageHeight, 12240);
    EXPECT_EQ(page.Landscape, 1);
    EXPECT_EQ(page.TopMargin, 1000);
    EXPECT_EQ(page.RightMargin, 1100);
    EXPECT_EQ(page.BottomMargin, 1200);
    EXPECT_EQ(page.LeftMargin, 1300);
    EXPECT_EQ(Doc().Zoom, 150);
    EXPECT_EQ(Doc().TabTables().DefaultTabInterval(), 360);
    // The title is UTF-8 in the part and a single byte, E9, in the document.
    EXPECT_EQ(Doc().Info.Properties.Title, "T\xE9");
    EXPECT_EQ(Doc().Info.Properties.Author, "Me");
    EXPECT_EQ(Doc().Info.Operator, "You");
    // Seconds since the start of 1970 in UTC: 1577923200 for 2 January 2020, plus 11045 for
    // 03:04:05. A shift into local time would change the number.
    EXPECT_EQ(Doc().Info.CreationTime, 1577934245);
}

// Values far outside what a document may hold are clamped, never wrapped.
TEST_F(DocxReader, AbsurdNumbersAreClamped) {
    // The tab stops, the line spacing, the left margin and the two values of "x" have no
    // expectation below; for them it is enough that the file opens.
    const std::string body =
        "<w:p><w:pPr><w:ind w:left=\"-99999999999999\" w:right=\"99999999999\" w:firstLine=\"x\"/>"
        "<w:spacing w:before=\"-5\" w:line=\"999999999999\"/><w:tabs><w:tab w:pos=\"99999999999\"/>"
        "<w:tab w:pos=\"-20\"/></w:tabs></w:pPr>" +
        WRun("<w:rPr><w:sz w:val=\"99999999999999999999999\"/><w:kern w:val=\"-7\"/><w:position w:val=\"x\"/></w:rPr>"
            "<w:t>x</w:t>") +
        "</w:p><w:sectPr><w:pgSz w:w=\"0\" w:h=\"999999999\"/><w:pgMar w:left=\"-1\"/></w:sectPr>";
    const std::string settings = std::string("<w:settings ") + kWordNamespace + "><w:zoom w:percent=\"600\"/></w:settings>";
    ASSERT_TRUE(OpenBytes(DocxPackage(body, {{"word/settings.xml", settings}}))) << ShownError();
    EXPECT_EQ(FormatOf(0, "x")[caSize], 3276);
    EXPECT_EQ(FormatOf(0, "x")[caKerning], 0);
    // Only a bound is checked here, 1 << 23 being 8388608; the exact value the indents end at is
    // left open, as are the page sizes below.
    EXPECT_GE(Par(0).ParFormat[paLeftIndent], -(1 << 23));
    EXPECT_LE(Par(0).ParFormat[paRightIndent], 1 << 23);
    EXPECT_EQ(Par(0).ParFormat[paSpaceBefore], 0);
    // A zoom of 600 is not cut to the nearest limit but gives 100.
    EXPECT_EQ(Doc().Zoom, 100);
    EXPECT_GE(Doc().PageParams().PageWidth, kMinPageSize);
    EXPECT_LE(Doc().PageParams().PageHeight, kMaxPageSize);
}

}  // namespace
