// OpenDocument parts written by hand: what each construct of the body becomes.
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "package_test_support.h"

namespace {

// The style attribute is left out altogether when no name is given. The inner text is pasted in as
// it is, so it may hold markup but must be well formed.
std::string P(const std::string& inner, const std::string& style = "") {
    return "<text:p" + (style.empty() ? "" : " text:style-name=\"" + style + "\"") + ">" + inner + "</text:p>";
}

// One body fragment and the paragraphs it should become, in the notation of Render.
struct TBodyCase {
    const char* Name;
    std::string Body;
    std::vector<std::string> Paragraphs;
};

// In the first case the leading blanks vanish and the mixed run after "a" shrinks to one space;
// after "b" one collapsed space and the three of text:s make four, and the last text:s survives at
// the end of the paragraph. In the table, one-paragraph cells share a line with a tab between
// them, a cell with two paragraphs gives two, and the covered cell gives nothing. An empty body
// still yields one paragraph, without a <P> mark.
const TBodyCase kBodies[] = {
    {"white space collapses", P("  a \n\t b  <text:s text:c=\"3\"/>c<text:s/>"), {"a b    c <P>"}},
    {"tabs and line breaks", P("a<text:tab/>b<text:line-break/>c"), {"a<T>b<LB>c<P>"}},
    {"spans and links keep their text", P("<text:span>a</text:span> <text:a xlink:href=\"x\">b</text:a>"), {"a b<P>"}},
    {"notes, comments and deletions are not text",
     "<text:tracked-changes><text:changed-region><text:deletion>" + P("gone") +
         "</text:deletion></text:changed-region></text:tracked-changes>" +
         P("a<text:note><text:note-citation>1</text:note-citation><text:note-body>" + P("note") +
           "</text:note-body></text:note><office:annotation>" + P("comment") + "</office:annotation>b"),
     {"ab<P>"}},
    {"shapes keep their text to themselves",
     P("a<draw:custom-shape>" + P("shape") + "</draw:custom-shape><draw:frame><draw:text-box>" + P("box") +
       "</draw:text-box></draw:frame>b"),
     {"ab<P>"}},
    {"headings and sections are paragraphs",
     "<text:section>" + std::string("<text:h text:outline-level=\"1\">Head</text:h>") + P("body") + "</text:section>",
     {"Head<P>", "body<P>"}},
    {"table rows become paragraphs and cells tabs",
     "<table:table><table:table-column/><table:table-header-rows><table:table-row><table:table-cell>" + P("h1") +
         "</table:table-cell><table:table-cell>" + P("h2") +
         "</table:table-cell></table:table-row></table:table-header-rows><table:table-row><table:table-cell "
         "table:number-columns-spanned=\"2\">" +
         P("a") + P("a2") + "</table:table-cell><table:covered-table-cell>" + P("covered") +
         "</table:covered-table-cell></table:table-row></table:table>" + P("after"),
     {"h1<T>h2<P>", "a<P>", "a2<P>", "after<P>"}},
    {"no paragraphs at all", "", {""}},
};

class OdtReader : public PackageTest {};

TEST_F(OdtReader, BodyConstructs) {
    for (const TBodyCase& c : kBodies) {
        // A package that does not open ends the whole test here, while a wrong rendering is only
        // recorded and the remaining cases still run.
        ASSERT_TRUE(OpenBytes(OdtPackage(c.Body), "case.odt")) << c.Name << ": " << ShownError();
        EXPECT_EQ(Rendered(), c.Paragraphs) << c.Name;
        EXPECT_EQ(Doc().Format, TTestCatalog::kOdt) << c.Name;
    }
}

// L1 counts its first level from 4 with a full stop. Its second level uses letters and shows two
// levels, so a nested item under 5 reads "5.a)". L2 has only a bullet level.
const std::string kListStyles =
    "<text:list-style style:name=\"L1\">"
    "<text:list-level-style-number text:level=\"1\" style:num-format=\"1\" style:num-suffix=\".\" text:start-value=\"4\">"
    "<style:list-level-properties><style:list-level-label-alignment fo:margin-left=\"0.5in\" fo:text-indent=\"-0.25in\"/>"
    "</style:list-level-properties></text:list-level-style-number>"
    "<text:list-level-style-number text:level=\"2\" style:num-format=\"a\" style:num-suffix=\")\" text:display-levels=\"2\"/>"
    "</text:list-style><text:list-style style:name=\"L2\"><text:list-level-style-bullet text:level=\"1\"/></text:list-style>";

std::string Item(const std::string& inner) { return "<text:list-item>" + inner + "</text:list-item>"; }

TEST_F(OdtReader, ListsNumberTheirItemsAndBulletsTakeTheFlag) {
    // The nested list names no style and takes level 2 of the L1 around it. The second list
    // continues at 7 because it asks to; the third uses the same style without asking and starts
    // again at 4.
    const std::string body =
        "<text:list text:style-name=\"L1\">" + Item(P("a")) + Item(P("b") + "<text:list>" + Item(P("b1")) +
        Item(P("b2")) + "</text:list>") + Item(P("c") + P("c more")) + "</text:list>" +
        "<text:list text:style-name=\"L1\" text:continue-numbering=\"true\">" + Item(P("d")) + "</text:list>" +
        "<text:list text:style-name=\"L1\">" + Item(P("anew")) + "</text:list>" +
        "<text:list text:style-name=\"L2\">" + Item(P("dot")) + "<text:list-header>" + P("header") +
        "</text:list-header></text:list>";
    ASSERT_TRUE(OpenBytes(OdtPackage(body, kListStyles))) << ShownError();
    // Numbers become ordinary text followed by a tab, and only an item's first paragraph gets one,
    // so "c more" stands bare.
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"4.<T>a<P>", "5.<T>b<P>", "5.a)<T>b1<P>", "5.b)<T>b2<P>",
                                                     "6.<T>c<P>", "c more<P>", "7.<T>d<P>", "4.<T>anew<P>", "dot<P>",
                                                     "header<P>"}));
    // Lengths are in twips, 1440 to the inch: a margin of 0.5in is 720 and an indent of -0.25in is
    // -360.
    EXPECT_EQ(Par(0).ParFormat[paLeftIndent], 720);
    EXPECT_EQ(Par(0).ParFormat[paFirstIndent], -360);
    // A bullet is a paragraph attribute and leaves no character in the text. The list header
    // belongs to the same list but gets no bullet.
    EXPECT_EQ(Par(8).ParFormat[paBullet], 1);
    EXPECT_EQ(Par(9).ParFormat[paBullet], 0);
}

// A list without a style of its own is numbered by the list style its paragraphs' style names.
TEST_F(OdtReader, AParagraphStyleCanNameTheListStyle) {
    // PL carries nothing but the list style's name, so numbers starting at 4 can only have come
    // through the paragraphs' style.
    const std::string automatic = kListStyles +
                                  "<style:style style:name=\"PL\" style:family=\"paragraph\" style:list-style-name=\"L1\"/>";
    const std::string body = "<text:list>" + Item(P("x", "PL")) + Item(P("y", "PL")) + "</text:list>";
    ASSERT_TRUE(OpenBytes(OdtPackage(body, automatic))) << ShownError();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"4.<T>x<P>", "5.<T>y<P>"}));
}

// Holds the awkward cases on purpose-built styles: Heading_20_2 has an encoded name beside its
// display name, its size is a percentage of the inherited one, and Code names itself as parent, so
// following parents must end on a cycle. Mono reaches its real family through a font declaration
// with quotes inside. Two page layouts exist, but only pm1 belongs to the Standard master page.
const std::string kStylesPart =
    "<office:document-styles " + std::string(kOdfNamespaces) +
    "><office:font-face-decls><style:font-face style:name=\"Mono\" svg:font-family=\"'Courier New'\"/>"
    "</office:font-face-decls><office:styles>"
    "<style:default-style style:family=\"paragraph\"><style:paragraph-properties style:tab-stop-distance=\"0.25in\"/>"
    "<style:text-properties fo:font-size=\"11pt\"/></style:default-style>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>"
    "<style:style style:name=\"Heading_20_2\" style:display-name=\"Heading 2\" style:family=\"paragraph\""
    " style:parent-style-name=\"Standard\" style:next-style-name=\"Standard\">"
    "<style:paragraph-properties fo:margin-top=\"12pt\" fo:keep-with-next=\"always\">"
    "<style:tab-stops><style:tab-stop style:position=\"1in\" style:type=\"right\" style:leader-style=\"dotted\"/>"
    "</style:tab-stops></style:paragraph-properties>"
    "<style:text-properties fo:font-weight=\"bold\" fo:font-size=\"200%\"/></style:style>"
    "<style:style style:name=\"Code\" style:family=\"paragraph\" style:parent-style-name=\"Code\">"
    "<style:text-properties style:font-name=\"Mono\"/></style:style>"
    "<style:style style:name=\"Strong\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\""
    " fo:color=\"#0000ff\" style:text-position=\"super 58%\" fo:language=\"de\" fo:country=\"DE\"/></style:style>"
    "</office:styles><office:automatic-styles><style:page-layout style:name=\"pm1\"><style:page-layout-properties"
    " fo:page-width=\"29.7cm\" fo:page-height=\"21cm\" style:print-orientation=\"landscape\" fo:margin-left=\"1in\""
    " fo:margin-right=\"2cm\" fo:margin-top=\"10mm\" fo:margin-bottom=\"36pt\"/></style:page-layout>"
    "<style:page-layout style:name=\"pm2\"><style:page-layout-properties fo:page-width=\"3in\"/></style:page-layout>"
    "</office:automatic-styles><office:master-styles><style:master-page style:name=\"Standard\""
    " style:page-layout-name=\"pm1\"/><style:master-page style:name=\"Other\" style:page-layout-name=\"pm2\"/>"
    "</office:master-styles></office:document-styles>";

TEST_F(OdtReader, CommonAndAutomaticStylesWithTheirParents) {
    // P1 and T1 are automatic styles resting on common ones, so each value checked below may come
    // from the automatic style, its parent or the paragraph default.
    const std::string automatic =
        "<style:style style:name=\"P1\" style:family=\"paragraph\" style:parent-style-name=\"Heading_20_2\">"
        "<style:paragraph-properties fo:text-align=\"center\" fo:line-height=\"150%\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\" style:parent-style-name=\"Strong\">"
        "<style:text-properties fo:font-size=\"8pt\"/></style:style>";
    const std::string body = P("Head", "P1") + P("a <text:span text:style-name=\"T1\">b</text:span>", "Standard") +
                             P("code", "Code") + "<text:h text:style-name=\"Standard\" text:outline-level=\"2\">h</text:h>";
    ASSERT_TRUE(OpenBytes(OdtPackage(body, automatic, {{"styles.xml", kStylesPart}}))) << ShownError();
    // The paragraph is filed under the common parent, Heading 2, while the alignment and line
    // height that P1 adds show up in its own format.
    EXPECT_EQ(StyleOf(0).PredefinedNumber, 2);
    EXPECT_EQ(Par(0).ParFormat[paAlignment], 1);
    // 150% of a single line, which counts as 240, is 360. The 12pt above the paragraph is 12 × 20
    // = 240 twips.
    EXPECT_EQ(Par(0).ParFormat[paLineSpacing], 360);
    EXPECT_EQ(Par(0).ParFormat[paSpaceBefore], 240);
    EXPECT_EQ(Par(0).ParFormat[paKeepWithNext], 1);
    EXPECT_EQ(FormatOf(0, "Head")[caBold], 1);
    // Sizes are in half points: 200% of the default 11pt is 22pt, stored as 44.
    EXPECT_EQ(FormatOf(0, "Head")[caSize], 44);
    using TStops = std::vector<std::pair<std::int32_t, std::uint8_t>>;
    EXPECT_EQ(TabsOf(0), (TStops{{1440, tkRight}}));
    EXPECT_EQ(Doc().Styles().GetStyles(StyleOf(0).NextStyle).PredefinedNumber, 0);

    EXPECT_EQ(StyleOf(1).PredefinedNumber, 0);
    // Standard sets no size, so the default style's 11pt shows through as 22.
    EXPECT_EQ(FormatOf(1, "a")[caSize], 22);
    // T1 overrides only the size, 8pt stored as 16. Italic, superscript and language come from its
    // parent Strong; 1031 is the Windows language identifier for German in Germany.
    EXPECT_EQ(FormatOf(1, "b")[caSize], 16);
    EXPECT_EQ(FormatOf(1, "b")[caItalic], 1);
    EXPECT_EQ(FormatOf(1, "b")[caScript], 1);
    EXPECT_EQ(FormatOf(1, "b")[caLanguage], 1031);
    EXPECT_EQ(FormatOf(1, "a")[caItalic], 0);
    EXPECT_EQ(FontOf(2, "code"), "Courier New");
    // For a heading element the outline level decides: level 2 gives Heading 2 although the
    // element names Standard.
    EXPECT_EQ(StyleOf(3).PredefinedNumber, 2);

    const TPageParams& page = Doc().PageParams();
    // Each unit is converted to twips and rounded: 29.7cm / 2.54 × 1440 = 16837.8 becomes 16838,
    // 21cm becomes 11906, 2cm becomes 1134, 10mm becomes 567, and 36pt is exactly 720.
    EXPECT_EQ(page.PageWidth, 16838);
    EXPECT_EQ(page.PageHeight, 11906);
    EXPECT_EQ(page.Landscape, 1);
    EXPECT_EQ(page.LeftMargin, 1440);
    EXPECT_EQ(page.RightMargin, 1134);
    EXPECT_EQ(page.TopMargin, 567);
    EXPECT_EQ(page.BottomMargin, 720);
    // The default style's tab distance of 0.25in becomes the document's interval of 360 twips.
    EXPECT_EQ(Doc().TabTables().DefaultTabInterval(), 360);
}

TEST_F(OdtReader, MetadataAndZoom) {
    const std::string meta = "<office:document-meta " + std::string(kOdfNamespaces) +
                             "><office:meta><dc:title>Title</dc:title><meta:initial-creator>Ann</meta:initial-creator>"
                             "<dc:creator>Bob</dc:creator><meta:keyword>one</meta:keyword><meta:keyword>two</meta:keyword>"
                             "<meta:creation-date>2001-02-03T04:05:06</meta:creation-date></office:meta>"
                             "</office:document-meta>";
    const std::string settings =
        "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
        "<config:config-item config:name=\"ZoomFactor\" config:type=\"short\">130</config:config-item>"
        "</office:settings></office:document-settings>";
    ASSERT_TRUE(OpenBytes(OdtPackage(P("x"), "", {{"meta.xml", meta}, {"settings.xml", settings}})));
    EXPECT_EQ(Doc().Info.Properties.Title, "Title");
    // The author is the initial creator, while dc:creator, who saved last, goes to Operator.
    EXPECT_EQ(Doc().Info.Properties.Author, "Ann");
    EXPECT_EQ(Doc().Info.Operator, "Bob");
    // Separate keyword elements are joined with a space.
    EXPECT_EQ(Doc().Info.Properties.Keywords, "one two");
    // Seconds since 1970 with the written time taken as UTC, so the result does not depend on the
    // machine's time zone.
    EXPECT_EQ(Doc().Info.CreationTime, 981173106);
    EXPECT_EQ(Doc().Zoom, 130);
}

// The explicit length is needed because the data holds zero bytes, at the first of which a plain
// literal would be cut. The literal is broken up where a hex escape is followed by a letter that
// is itself a hex digit.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c"
                                     "c\xf8\xcf\xc0\0\0\x03\x01\x01\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae" "B`\x82",
                                     69);

TEST_F(OdtReader, FramesGiveTheFirstPictureThatReads) {
    // The first frame offers an SVG before the PNG; the SVG is present in the package but passed
    // over, and the PNG is found despite the "./" before its path. The second frame's only picture
    // is missing, so it adds no <PIC> and no object.
    const std::string body =
        P("a<draw:frame svg:width=\"1in\" svg:height=\"0.5in\"><draw:image xlink:href=\"Pictures/x.svg\"/>"
          "<draw:image xlink:href=\"./Pictures/x.png\"><svg:desc>text</svg:desc></draw:image></draw:frame>b"
          "<draw:frame><draw:image xlink:href=\"Pictures/missing.png\"/></draw:frame>");
    ASSERT_TRUE(OpenBytes(OdtPackage(body, "", {{"Pictures/x.png", kPng}, {"Pictures/x.svg", "<svg/>"}})));
    EXPECT_EQ(Rendered(), std::vector<std::string>{"a<PIC>b<P>"});
    ASSERT_EQ(Doc().Objects().ObjectCount(), 1);
    // The size comes from the frame, 1in by 0.5in in twips, not from the picture's pixels.
    EXPECT_EQ(Doc().Objects().GetObjects(0).Width, 1440);
    EXPECT_EQ(Doc().Objects().GetObjects(0).Height, 720);
    // Opening still succeeds when a picture cannot be brought in; the loss is only marked in the
    // document's state.
    EXPECT_TRUE(Doc().HasDocState(dsDataLost));
}

}  // namespace
