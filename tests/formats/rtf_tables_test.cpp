// The font, colour and style tables, pictures and objects.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "foundation/errors.h"
#include "model/color_manager.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "model/tab_manager.h"
#include "platform/png_codec.h"
#include "rtf_test_support.h"
#include "support/jpeg_fixture.h"

namespace {

// Finds the first font tag in the paragraph by its bytes: 0 at the start, the attribute at offset
// 1, the value from offset 3 with the low byte first, and 1 at offset 7. Only the low 16 bits of
// the value are used as the font index, and the loop bound keeps a whole eight-byte tag inside the
// content.
std::string FontOf(const TRtfReadResult& read, int paragraph = 0) {
    const TFlexibleString& content = read.Doc->GetParagraphs(paragraph).Content();
    for (std::int32_t at = 0; at + 8 <= content.Length(); ++at)
        if (content[at] == 0 && content[at + 1] == caFont && content[at + 7] == 1)
            return FontManager().GetFontName(content[at + 3] | content[at + 4] << 8);
    // A paragraph without a font tag counts as set in the font of the default character format.
    return FontManager().GetFontName(DefaultCharFormat()[caFont]);
}

TEST(RtfFontTable, EntriesWithAnyLineEnds) {
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        // The line end also falls inside a name, "Ar" + lineEnd + "ial", so it has to vanish
        // without leaving a blank. The last entry has an empty name and must not disturb the ones
        // before it.
        const std::string rtf = std::string("{\\rtf1{\\fonttbl") + lineEnd + "{\\f0\\froman\\fcharset0 Times New Roman;}" +
                                lineEnd + "{\\f1\\fswiss\\fprq2 Ar" + lineEnd + "ial;}" + lineEnd + "{\\f2 ;}}" + lineEnd +
                                "\\f1 x}";
        const TRtfReadResult read = ReadRtf(rtf);
        // The message shows the line end's first character as a number: 10 for "\n", 13 for both
        // "\r\n" and "\r".
        EXPECT_EQ(FontOf(read), "Arial") << int(lineEnd[0]);
    }
}

TEST(RtfFontTable, UnbracedEntriesAndEscapedNames) {
    // Without braces the semicolon alone ends an entry. The numbers 0 and 5 leave a gap, so \f5
    // has to be looked up by its number, not by its position in the table.
    const TRtfReadResult plain = ReadRtf(R"({\rtf1{\fonttbl\f0\fnil Courier New;\f5\fswiss Arial;}\f5 x})");
    EXPECT_EQ(FontOf(plain), "Arial");
    // A number the table does not hold takes the first font of the sorted table.
    const TRtfReadResult unknown = ReadRtf(R"({\rtf1{\fonttbl{\f3 Arial;}{\f9 Courier New;}}\f7 x})");
    EXPECT_EQ(FontOf(unknown), "Arial");
    // The nested \panose group must not leak into the name, and \'61 is the letter "a", which
    // completes "Arial".
    const TRtfReadResult escaped = ReadRtf(R"({\rtf1{\fonttbl{\f1{\*\panose 0}Ari\'61l;}}\f1 x})");
    EXPECT_EQ(FontOf(escaped), "Arial");
}

// Writers that space their tables out leave blanks around the names.
TEST(RtfFontTable, SpacedTableAndNames) {
    const TRtfReadResult read =
        ReadRtf("{\\rtf1{ \\fonttbl\r\n { \\f0 \\froman Times New Roman; }\r\n { \\f1 \\fswiss  Arial ; }\r\n}\\f1 x}");
    EXPECT_EQ(FontOf(read), "Arial");
    EXPECT_EQ(Describe(*read.Doc).back(), 'x');
}

// The lone first semicolon is the automatic colour, \cf0. Components an entry leaves out keep
// their last value: \blue255 after \red255 gives 255, 0, 255, so \cf2 is not plain blue. \cf9 has
// no entry and falls back to 0, and as "c" already has that colour no new tag stands before "d".
TEST(RtfColorTable, AutoEntriesAndComponentsCarriedOver) {
    const TRtfReadResult read = ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;\blue255;}\cf1 a\cf2 b\cf0 c\cf9 d})");
    EXPECT_EQ(Describe(*read.Doc), "<cf=6>a<cf=5>b<cf=0>cd");
}

TEST(RtfStyleSheet, EntriesBasesAndNormal) {
    const TRtfReadResult read = ReadRtf(
        "{\\rtf1{\\stylesheet\n{\\ql\\fs20\\snext0 Normal;}\r\n{\\s1\\fs28\\b\\sbasedon0\\snext0 Heading;}\n"
        "{\\s2\\sbasedon3 Loop A;}{\\s3\\sbasedon2 Loop B;}{\\s4\\sbasedon222\\tx720 Free;}{\\fs20 No number;}"
        "{\\*\\cs5 Character;}{\\s6\\ds Section;}{\\s7{\\*\\keycode \\shift\\ctrl\\fn3} Keyed;}}"
        "\\s1 x\\par\\s99 y}");
    const TStyleList& styles = read.Doc->Styles();
    // Six styles remain: Normal, Heading, the two loops, Free and Keyed. The entry without a
    // number, the character style and the \ds entry add none, which is why Keyed sits at index 5
    // although its number is 7.
    ASSERT_EQ(styles.Count(), 6);
    const TStyle& normal = styles.GetStyles(0);
    EXPECT_EQ(normal.InternalName, "Normal");
    EXPECT_TRUE(normal.IsPredefined);
    EXPECT_EQ(normal.CharFormat[caSize], 20);
    EXPECT_EQ(normal.BaseStyle, -1);
    const TStyle& heading = styles.GetStyles(1);
    EXPECT_EQ(heading.Name, "Heading");
    EXPECT_FALSE(heading.IsPredefined);
    EXPECT_EQ(heading.CharFormat[caSize], 28);
    EXPECT_EQ(heading.CharFormat[caBold], 1);
    // A style defines only what its own entry spells out. Heading is based on Normal, yet Normal's
    // \ql isn't copied into it.
    EXPECT_FALSE(heading.CharFormat.IsDefined(caItalic));
    EXPECT_FALSE(heading.ParFormat.IsDefined(paAlignment));
    EXPECT_EQ(heading.BaseStyle, 0);
    EXPECT_EQ(heading.ParFormat[paStyle], 1);
    // A loop of bases is cut, so that every chain ends.
    for (std::int32_t i = 0; i < styles.Count(); ++i) {
        std::int32_t at = styles.GetStyles(i).BaseStyle;
        for (int steps = 0; at >= 0; ++steps) {
            // Six styles can't form a chain this long without repeating one, so the limit turns an
            // endless loop into a failure. It has to be an ASSERT, as an EXPECT would let the walk
            // go on.
            ASSERT_LT(steps, 10) << styles.GetStyles(i).Name;
            at = styles.GetStyles(at).BaseStyle;
        }
    }
    const TStyle& free = styles.GetStyles(4);
    EXPECT_EQ(free.Name, "Free");
    // \sbasedon222 names a style the sheet doesn't have, which leaves the style without a base.
    EXPECT_EQ(free.BaseStyle, -1);
    EXPECT_EQ(StopsOf(read.Doc->TabTables().GetTabTables(free.ParFormat[paTabTable])), std::vector<std::uint32_t>{720});
    // 111 + n is the key code of function key n, so \fn3 gives 114, with the modifiers combined
    // into the same value.
    EXPECT_EQ(styles.GetStyles(5).HotKey, kShortCutShift | kShortCutCtrl | (111 + 3));
    EXPECT_EQ(read.Doc->GetParagraphs(0).ParFormat[paStyle], 1);
    // \s99 matches no entry, so the paragraph falls back to style 0.
    EXPECT_EQ(read.Doc->GetParagraphs(1).ParFormat[paStyle], 0);
}

// Base and next are indexes into the style list, not the numbers used in the file; a base of -1
// means none.
struct TStyleCase {
    const char* Sheet;
    const char* Names;  // InternalName:base:next of each style, joined by " "
};

const TStyleCase kStyleCases[] = {
    // No style sheet: the document still gets its Normal.
    {"", "Normal:-1:0"},
    // Without a Normal entry style 0 is the program's own; next styles by number.
    {R"({\stylesheet{\s3\snext5 Body;}{\s5\sbasedon3 Next;}})", "Normal:-1:0 Body:-1:2 Next:1:2"},
    // A next style nobody has is Normal; a base on itself is none.
    {R"({\stylesheet{\s1\snext9\sbasedon1 Odd;}})", "Normal:-1:0 Odd:-1:0"},
    // Predefined names are recognised whatever the file's case.
    {R"({\stylesheet{\s0\fs24 Normal;}{\s1\sbasedon0\snext0 heading 1;}})", "Normal:-1:0 Heading 1:0:0"},
};

TEST(RtfStyleSheet, NamesBasesAndNextStyles) {
    for (const auto& [sheet, names] : kStyleCases) {
        const TRtfReadResult read = ReadRtf(std::string("{\\rtf1") + sheet + " x}");
        const TStyleList& styles = read.Doc->Styles();
        std::string described;
        for (std::int32_t i = 0; i < styles.Count(); ++i) {
            const TStyle& style = styles.GetStyles(i);
            if (i > 0) described += " ";
            described += style.InternalName + ":" + std::to_string(style.BaseStyle) + ":" + std::to_string(style.NextStyle);
            // The paragraph format of a style names the style itself, so the value must match its
            // place in the list even where the file's numbers have gaps.
            EXPECT_EQ(style.ParFormat[paStyle], i) << sheet;
        }
        EXPECT_EQ(described, names) << sheet;
    }
}

// The entry carries no \s number. Its definition still lands in style 0, and \qc shows up there as
// alignment 1.
TEST(RtfStyleSheet, NormalEntryGivesStyleZeroItsDefinition) {
    const TRtfReadResult read = ReadRtf(R"({\rtf1{\stylesheet{\fs24\qc\tx1000 Normal;}} x})");
    const TStyle& normal = read.Doc->Styles().GetStyles(0);
    EXPECT_EQ(normal.CharFormat[caSize], 24);
    EXPECT_EQ(normal.ParFormat[paAlignment], 1);
    EXPECT_EQ(normal.ParFormat[paStyle], 0);
    EXPECT_EQ(StopsOf(read.Doc->TabTables().GetTabTables(normal.ParFormat[paTabTable])),
              std::vector<std::uint32_t>{1000});
}

TEST(RtfTabs, TablesAreSharedAndTheIntervalIsTheDocuments) {
    // An alignment word applies to the next \tx only. In the third paragraph \tqc centres 900 and
    // 500 is left-aligned again; once sorted, that equals the first paragraph's table. In the
    // second, \tqc comes after the only stop and changes nothing.
    const TRtfReadResult read = ReadRtf(R"({\rtf1\deftab360 \tx500\tqc\tx900 a\par\pard\tx900\tqc b\par\pard\tqc\tx900\tx500 c})");
    const TTabManager& tabs = read.Doc->TabTables();
    EXPECT_EQ(tabs.DefaultTabInterval(), 360);
    ASSERT_EQ(read.Doc->ParagraphCount(), 3);
    const std::int32_t first = read.Doc->GetParagraphs(0).ParFormat[paTabTable];
    EXPECT_EQ(read.Doc->GetParagraphs(2).ParFormat[paTabTable], first);
    EXPECT_NE(read.Doc->GetParagraphs(1).ParFormat[paTabTable], first);
    // A packed stop holds its position in the low bits and its alignment from bit 24 up: 900
    // centred is 900 | 1 << 24, while a left stop is the bare position.
    EXPECT_EQ(StopsOf(tabs.GetTabTables(first)), (std::vector<std::uint32_t>{500, 900u | 1u << 24}));
    EXPECT_EQ(tabs.TabTableCount(), 2);
}

// Breaks the digits after every 16 bytes, with "\n" and "\r\n" in turn, so that the reader has to
// skip both kinds within picture data.
std::string TinyPngHex() {
    TDecodedPicture picture = MakePicture(2, 2, 24, "test");
    const std::vector<std::uint8_t> png = EncodePng(picture);
    std::string hex;
    static const char* digits = "0123456789abcdef";
    for (std::size_t i = 0; i < png.size(); ++i) {
        hex += digits[png[i] >> 4];
        hex += digits[png[i] & 15];
        if (i % 16 == 15) hex += (i % 32 == 15) ? "\n" : "\r\n";
    }
    return hex;
}

TEST(RtfPictures, HexadecimalAndBinaryData) {
    const std::string hex = TinyPngHex();
    // The digits in the \blipuid group don't belong to the picture; taken as data they would stand
    // before the PNG signature. \bin4 is followed by one separating blank and four raw bytes,
    // {}\\, which must not be read as groups or control words.
    const TRtfReadResult read = ReadRtf("{\\rtf1 a{\\pict{\\*\\blipuid 00}\\pngblip\\picw2\\pich2\\picwgoal300\\pichgoal400"
                                        "\\picscalex50\\picscaley75\n" +
                                        hex + "}b{\\pict\\wmetafile8\\picw2540\\pich1270\\picscalex120\\bin4 {}\\\\}c}");
    // Tags hold the ids the document's object manager gave.
    EXPECT_EQ(Describe(*read.Doc), "a<pict 1>b<pict 2>c");
    EXPECT_EQ(read.Doc->Objects().ObjectCount(), 2);
    const TDocObject& png = ObjectOfTag(*read.Doc, 1);
    EXPECT_EQ(png.TagKind(), tkPicture);
    EXPECT_EQ(png.Image.Kind(), ikBitmap);
    EXPECT_EQ(DecodePng(png.Image.OriginalBytes()).Width, 2);
    EXPECT_EQ(png.Width, 300);
    EXPECT_EQ(png.Height, 400);
    EXPECT_EQ(png.ScaleX, 50);
    EXPECT_EQ(png.ScaleY, 75);
    // Without a desired size a metafile is as large as its own size in hundredths of a millimetre.
    const TDocObject& wmf = ObjectOfTag(*read.Doc, 2);
    EXPECT_EQ(wmf.Image.Kind(), ikMetafile);
    EXPECT_TRUE(wmf.Image.IsWinMetafile());
    // The number attached to \wmetafile is the mapping mode.
    EXPECT_EQ(wmf.Image.MetafilePict().MappingMode, 8);
    EXPECT_EQ(wmf.Image.MetafilePict().XExt, 2540);
    EXPECT_EQ(wmf.Image.MetafilePict().YExt, 1270);
    EXPECT_EQ(wmf.Image.OriginalBytes(), (std::vector<std::uint8_t>{'{', '}', '\\', '\\'}));
    // 2540 hundredths of a millimetre are one inch, or 1440 twips; 1270 give half of that, 720.
    EXPECT_EQ(wmf.Width, 1440);
    EXPECT_EQ(wmf.Height, 720);
    EXPECT_EQ(wmf.ScaleX, 120);
    EXPECT_EQ(wmf.ScaleY, 100);
    // In plain text a picture is the single character 6; an object is 7.
    EXPECT_EQ(read.Doc->GetParagraphs(0).PlainText()[1], 6);
}

TEST(RtfPictures, BitmapWithoutDesiredSizeIsSizedFromItsPixels) {
    const TRtfReadResult read = ReadRtf("{\\rtf1 {\\pict\\pngblip\\picw96\\pich48 " + TinyPngHex() + "}}");
    const TDocObject& png = ObjectOfTag(*read.Doc, 1);
    // The expected size goes through the document's own conversion, so no layout resolution is
    // written into the test.
    EXPECT_EQ(png.Width, read.Doc->LayoutToTwips(96));
    EXPECT_EQ(png.Height, read.Doc->LayoutToTwips(48));
}

TEST(RtfPictures, UnreadablePicturesAreDroppedFromFilesAndAbandonPastes) {
    // 0102 is no JPEG, and the object has neither data nor a result picture. The "c" inside the
    // object's group goes with it, leaving "abd".
    const char* rtf = R"({\rtf1 a{\pict\jpegblip 0102}b{\object\objemb{\*\objclass Paint}c}d})";
    const TRtfReadResult file = ReadRtf(rtf);
    EXPECT_TRUE(file.Ok);
    EXPECT_EQ(Describe(*file.Doc), "abd");
    EXPECT_FALSE(ReadRtf(rtf, true).Ok);
}

// Reading takes a JPEG's header only: a file whose scans are cut short is
// kept as it came (drawing it shows the placeholder), and nothing is decoded.
TEST(RtfPictures, AJpegIsKeptAsItsFileUndecoded) {
    std::vector<std::uint8_t> jpeg = EncodeJpeg(16, 8, false, std::vector<std::uint8_t>(16 * 8 * 3, 200));
    // Cuts off the end-of-image marker and the bytes just before it, while the header stays whole.
    jpeg.resize(jpeg.size() - 4);
    std::string hex;
    for (const std::uint8_t b : jpeg) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    const TRtfReadResult read = ReadRtf("{\\rtf1 {\\pict\\jpegblip\\picw16\\pich8 " + hex + "}}");
    ASSERT_EQ(read.Doc->Objects().ObjectCount(), 1);
    const TDocObjectImage& image = ObjectOfTag(*read.Doc, 1).Image;
    EXPECT_TRUE(image.IsJpeg());
    EXPECT_TRUE(image.IsPacked());
    EXPECT_EQ(image.OriginalBytes(), jpeg);
    EXPECT_EQ(image.PixelSize(), (TPixelSize{16, 8}));
    EXPECT_FALSE(read.Doc->HasDocState(dsDataLost));
    // Only asking for the pixels decodes the scans, and there the missing end comes to light.
    EXPECT_THROW(image.FullPixels(), EGeneralError);
}

TEST(RtfPictures, ObjectTakesItsResultPicture) {
    // The object takes its size from \objw and \objh but its vertical scale from the picture in
    // \result. That picture becomes the object's image and not a second object, so the count stays
    // 1.
    const TRtfReadResult read = ReadRtf("{\\rtf1 {\\object\\objlink\\objw100\\objh200{\\*\\objclass Paint.Picture}"
                                        "{\\*\\objname pic}{\\*\\objdata 0a0b\n0c}"
                                        "{\\result\\pard{\\pict\\emfblip\\picscaley80 0102}}}x}");
    EXPECT_EQ(Describe(*read.Doc), "<obj 1>x");
    ASSERT_EQ(read.Doc->Objects().ObjectCount(), 1);
    // A cast to a reference throws when the object is of another type, which fails the test before
    // any field is read.
    const auto& object = dynamic_cast<const TDocOLEObject&>(ObjectOfTag(*read.Doc, 1));
    EXPECT_EQ(object.ObjectKind, okLink);
    EXPECT_EQ(object.Width, 100);
    EXPECT_EQ(object.Height, 200);
    EXPECT_EQ(object.ScaleY, 80);
    EXPECT_EQ(object.ClassName, "Paint.Picture");
    EXPECT_EQ(object.Name, "pic");
    // The line break within the hexadecimal data is skipped: 0a, 0b and 0c are 10, 11 and 12.
    EXPECT_EQ(object.Data, (std::vector<std::uint8_t>{10, 11, 12}));
    EXPECT_EQ(object.Image.Kind(), ikMetafile);
    EXPECT_FALSE(object.Image.IsWinMetafile());
    EXPECT_EQ(object.Image.OriginalBytes(), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(read.Doc->GetParagraphs(0).PlainText()[0], 7);
}

TEST(RtfPictures, BulletKeepsPicturesAndObjects) {
    // \pnlvlblt arrives after the bullet's text and drops what the paragraph holds so far, "a",
    // "b" and the tab, but the picture stays.
    const TRtfReadResult read = ReadRtf(R"({\rtf1 a{\pict\emfblip 01}b\tab\pnlvlblt c})");
    EXPECT_EQ(Describe(*read.Doc), "<pict 1>c");
    EXPECT_EQ(read.Doc->GetParagraphs(0).PlainText()[0], 6);
}

// Binary mode keeps the fixture's line ends as they are on disk. A file that can't be opened
// yields an empty string, which the caller checks for.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SOLVANTA_SOURCE_DIR) + "/tests/formats/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TFixtureCase {
    const char* File;
    int Paragraphs;
    const char* FirstParagraph;
};

// The doubled backslashes are meant literally: Describe's notation spells a byte above 126 as a
// backslash, "x" and two digits. Font tags are left out of the expected text.
const TFixtureCase kFixtures[] = {
    {"lf_only.rtf", 3, "Plain <b=1>bold<b=0> text.<par>"},
    {"unicode_uc1.rtf", 2, "Caf\\xE9 \\x93quoted\\x94 \\xE9t\\xE9<par>"},
    {"nested_groups.rtf", 2, "a<i=1>b<b=1>c<b=0>d<i=0>e<par>"},
    {"picture.rtf", 2, "See <pict 1> here.<par>"},
    {"table.rtf", 3, "Name<tab>Size<par>"},
    {"field.rtf", 1, "Page 7 of 9"},
    {"textedit_tabs.rtf", 3, "Name<tab>Size<tab>Date<par>"},
    {"spaced_font_table.rtf", 2, "<fs=20>Spaced tables<par>"},
    {"nested_table.rtf", 2, "Outer one<tab>Inner A<tab>Inner B<par>"},
    {"unicode_greek_math.rtf", 2, "Angles \\xE1, \\xE2 and \\xE3 satisfy \\xE1 + \\xE2 \\xA3 \\xF0.<par>"},
};

TEST(RtfFixtures, RealWorldShapes) {
    for (const auto& [file, paragraphs, first] : kFixtures) {
        const std::string rtf = ReadFixture(file);
        // Tells a missing fixture apart from one the reader gets wrong.
        ASSERT_FALSE(rtf.empty()) << file;
        const TRtfReadResult read = ReadRtf(rtf);
        ASSERT_TRUE(read.Ok) << file;
        EXPECT_EQ(read.Doc->ParagraphCount(), paragraphs) << file << ": " << Describe(*read.Doc);
        // Font indexes depend on the fonts registered before.
        EXPECT_EQ(std::regex_replace(DescribeContent(read.Doc->GetParagraphs(0).Content()), std::regex("<f=[0-9]+>"), ""),
                  first)
            << file;
    }
}

}  // namespace
