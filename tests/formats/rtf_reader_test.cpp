/*
 * Feeds short pieces of RTF to the reader and compares the document that comes out. Nearly all of
 * them go through ReadRtf, which hands back the document, the reading context and whether the read
 * succeeded; Describe then turns the document into one line of text that holds characters, tags
 * and paragraph ends. What that line does not show, such as paragraph formats, tab tables, page
 * settings and data loss, is checked on the model itself. The last test takes the open driver's
 * way in, with a window over memory.
 */
#include <gtest/gtest.h>

#include <regex>

#include "formats/rtf_reader.h"
#include "model/doc_state.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "model/tab_manager.h"
#include "platform/code_pages.h"
#include "rtf_test_support.h"

namespace {

struct TSnippetCase {
    const char* Rtf;
    const char* Model;
};

// Each snippet and the paragraphs it gives.
const TSnippetCase kSnippets[] = {
    // Groups restore the character state, with a tag only where a value changes.
    {R"({\rtf1 a{\b bold}c\par})", "a<b=1>bold<b=0>c<par>"},
    {R"({\rtf1 {\b\b x}\b0 y})", "<b=1>x<b=0>y"},
    {R"({\rtf1 \B x})", "<b=1>x"},
    {R"({\rtf1 \b0  x})", " x"},
    // The last paragraph keeps its text; the empty one after a final \par goes.
    {R"({\rtf1 one\par two})", "one<par>|two"},
    {R"({\rtf1 one\par two\par})", "one<par>|two<par>"},
    {R"({\rtf1 one\par\par})", "one<par>|<par>"},
    {R"({\rtf1 })", ""},
    // Every paragraph starts from the default character format.
    {R"({\rtf1 \b a\par b})", "<b=1>a<par>|<b=1>b"},
    // A backslash before a line end is a paragraph end; bare line ends are nothing.
    {"{\\rtf1 a\\\nb\r\nc\\\r\nd}", "a<par>|bc<par>|d"},
    // Hexadecimal escapes: control values dropped, the rest kept as they are.
    {R"({\rtf1 caf\'e9 \'41\'42\'01\'1f!})", "caf\\xE9 AB!"},
    {R"({\rtf1 \'zz\'4})", "zz4"},
    // Escaped markup and the special characters.
    {R"({\rtf1 \\\{\}\~\-\_\tab\line\page\emdash\endash})",
     "\\{}<nbsp><opt><nbhy><tab><line><page><em><en>"},
    {R"({\rtf1 \lquote\rquote\ldblquote\rdblquote})", "\\x91\\x92\\x93\\x94"},
    // Raw dashes become the dash characters; control bytes vanish.
    {"{\\rtf1 a\x96" "b\x97" "c\x01" "d}", "a<en>b<em>cd"},
    // A raw tab is a tab, as several writers put it for \tab.
    {"{\\rtf1 a\tb\t\tc}", "a<tab>b<tab><tab>c"},
    // Blanks before a group's first word leave it a destination, and "{*\\word" reads as "{\\*\\word".
    {"{\\rtf1 a{ \\fonttbl{\\f0 Arial;}}b{\r\n \\*\\generator x}c{*\\generator y;}d}", "abcd"},
    {R"({\rtf1 a{ \b x}{  }{*}b})", "a <b=1>x<b=0>  *b"},
    // Nested tables: a tab between the cells of a row, the row a paragraph of its own.
    {R"({\rtf1 \trowd\cellx100\cellx200 a\cell x\nestcell\nestcell y\nestcell{\*\nesttableprops\trowd\cellx50\nestrow}{\nonesttables\par}\cell\row})",
     "a<tab>x<tab><tab>y<par>"},
    {R"({\rtf1 p\nestcell q\nestcell\nestrow r})", "p<tab>q<par>|r"},
    // The outer row goes on after its nested one, its next cell still after a tab.
    {R"({\rtf1 \trowd\cellx1\cellx2 p\nestcell\nestrow\cell z\cell\row})", "p<par>|<tab>z<par>"},
    // Unicode characters and their fallbacks.
    {R"({\rtf1 \u65 A})", "A"},
    {R"({\rtf1\ansicpg1252 \uc0\u8212 x})", "\\x97x"},
    {R"({\rtf1\ansicpg1252 \uc2\u20013\'c0\'c1z})", "\\xC1z"},
    {R"({\rtf1\ansicpg1252 \u20013{\b x}?y})", "?y"},
    {R"({\rtf1\ansicpg1252 \uc3\u20013 a}b)", "a"},
    {R"({\rtf1\ansicpg1252 \u-3980?})", "?"},
    {R"({\rtf1\ansicpg1252 {\uc0 \u20013}\u20013?})", "??"},
    // Unknown destinations go whole; unknown ordinary groups give their text.
    {R"({\rtf1 a{\*\unknown b{c}d}e{\fake f}g})", "aefg"},
    {R"({\rtf1 a{\*\bkmkstart x}b{\fldinst HYPER}c})", "abc"},
    {R"({\rtf1 {\field{\*\fldinst PAGE}{\fldrslt 12}}})", "12"},
    {R"({\rtf1\ansicpg1252 {\upr{ansi}{\*\ud \uc0\u233}}x})", "\\xE9x"},
    // Character attributes and their ranges.
    {R"({\rtf1 \i\strike\ul x\ul0\ulnone\uldb y})", "<i=1><st=1><ul=1>x<ul=0>y"},
    {R"({\rtf1 \fs28\super a\sub b\nosupersub c})", "<fs=28><sc=1>a<sc=2>b<sc=0>c"},
    {R"({\rtf1 \fs0 a\fs99999 b\deleted c})", "<fs=1>a<fs=3276>b<st=1>c"},
    {R"({\rtf1 \expnd4 a\expndtw-7 b\expndtw99999999 c})", "<ex=20>a<ex=-7>b<ex=8388607>c"},
    {R"({\rtf1 \up7 a\dn5 b\kerning16 c\lang1049 d})", "<up=3>a<up=-2>b<k=16>c<lang=1049>d"},
    {R"({\rtf1 \b\i\fs30 a\plain b})", "<b=1><i=1><fs=30>a<fs=24><b=0><i=0>b"},
    {R"({\rtf1 \cf1 a})", "a"},
    // Tables are flattened into one paragraph per row.
    {R"({\rtf1 \trowd\cellx100\cellx200\cellx300 a\cell b\cell c\cell\row})", "a<tab>b<tab>c<par>"},
    // A bullet paragraph keeps its text, not the bullet that other programs write before it.
    {R"({\rtf1 {\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}text\par})", "text<par>"},
    {R"({\rtf1 \pnlvlblt{\pntext\'b7\tab}x})", "x"},
};

TEST(RtfReader, SnippetsGiveTheirModel) {
    // Many snippets name no code page of their own, so it is fixed before the first one is read.
    SetAnsiCodePage(1252);
    for (const auto& [rtf, model] : kSnippets) {
        const TRtfReadResult read = ReadRtf(rtf);
        EXPECT_TRUE(read.Ok) << rtf;
        EXPECT_EQ(Describe(*read.Doc), model) << rtf;
    }
}

// Each row checks one attribute, so a snippet that sets several is listed once for each. Indents
// are held at 8388607, which is 2^23 - 1. The value for paTabTable is an index among the
// document's tab tables, not a position: 0 is the first table.
struct TParagraphCase {
    const char* Rtf;
    int Attribute;
    std::int32_t Value;
};

// Paragraph attributes of the first paragraph.
const TParagraphCase kParagraphCases[] = {
    {R"({\rtf1 \fi-360\li720\ri99999999 x\par})", paFirstIndent, -360},
    {R"({\rtf1 \fi-360\li720 x\par})", paLeftIndent, 720},
    {R"({\rtf1 \ri99999999 x\par})", paRightIndent, 8388607},
    {R"({\rtf1 \sb120\sa240 x\par})", paSpaceBefore, 120},
    {R"({\rtf1 \sb120\sa240 x\par})", paSpaceAfter, 240},
    {R"({\rtf1 \sl1000 x\par})", paLineSpacing, 240},
    {R"({\rtf1 \sl-300\slmult0 x\par})", paLineSpacing, -300},
    {R"({\rtf1 \sl-300\slmult0 x\par})", paSpacingMultiple, 0},
    {R"({\rtf1 \qc x\par})", paAlignment, 1},
    {R"({\rtf1 \qr x\par})", paAlignment, 2},
    {R"({\rtf1 \qj x\par})", paAlignment, 3},
    {R"({\rtf1 \keepn\keep\pagebb x\par})", paKeepWithNext, 1},
    {R"({\rtf1 \keepn\keep\pagebb x\par})", paKeepIntact, 1},
    {R"({\rtf1 \keepn\keep\pagebb x\par})", paPageBreakBefore, 1},
    {R"({\rtf1 \nowidctlpar x\par})", paWidowControl, 0},
    {R"({\rtf1 \nowidowctrl x\par})", paWidowControl, 0},
    {R"({\rtf1 \qc\li50\pard x\par})", paAlignment, 0},
    {R"({\rtf1 {\pntext\'b7\tab}{\*\pn\pnlvlblt}x\par})", paBullet, 1},
    {R"({\rtf1 \tx720\tqr\tldot\tx1440 x\par})", paTabTable, 0},
};

TEST(RtfReader, ParagraphAttributes) {
    for (const auto& [rtf, attribute, value] : kParagraphCases) {
        const TRtfReadResult read = ReadRtf(rtf);
        EXPECT_EQ(read.Doc->GetParagraphs(0).ParFormat[attribute], value) << rtf << " attribute " << attribute;
    }
}

// Nesting beyond any sensible depth is skipped, not followed.
TEST(RtfReader, DeepNestingIsSkipped) {
    // The braces balance, so the reader has to keep count of the groups it skips to find that b
    // belongs to the outer one again. Following each group with a nested call would need 100000
    // levels of stack.
    const std::string rtf = "{\\rtf1 a" + std::string(100000, '{') + "deep" + std::string(100000, '}') + "b}";
    const TRtfReadResult read = ReadRtf(rtf);
    EXPECT_TRUE(read.Ok);
    EXPECT_EQ(Describe(*read.Doc), "ab");
}

// No \pard comes between the paragraphs, so b is centred like a. The group makes c right aligned,
// and its closing brace brings the centring back for d.
TEST(RtfReader, ParagraphFormatCarriesOverAndGroupsRestoreIt) {
    const TRtfReadResult read = ReadRtf(R"({\rtf1 \qc a\par b\par {\qr c\par}d})");
    ASSERT_EQ(read.Doc->ParagraphCount(), 4);
    EXPECT_EQ(read.Doc->GetParagraphs(1).ParFormat[paAlignment], 1);
    EXPECT_EQ(read.Doc->GetParagraphs(2).ParFormat[paAlignment], 2);
    EXPECT_EQ(read.Doc->GetParagraphs(3).ParFormat[paAlignment], 1);
}

// A stop is packed with its position in the low 24 bits, its kind from bit 24 and its leader from
// bit 28. \tqr and \tldot act on the next \tx alone, so 1440 gets kind 2 and leader 1 while 720
// stays plain; \tb5 is kept at 15 with kind 4. The second paragraph leaves out the \tb stop and
// gets a table of its own, and the third, which names no stops, adds none.
TEST(RtfReader, TabStopsArePackedSortedAndShared) {
    const TRtfReadResult read =
        ReadRtf(R"({\rtf1 \tqr\tldot\tx1440\tx720\tb5 a\par \tx720\tqr\tldot\tx1440 b\par c})");
    const TTabManager& tables = read.Doc->TabTables();
    ASSERT_EQ(tables.TabTableCount(), 2);
    EXPECT_EQ(StopsOf(tables.GetTabTables(0)),
              (std::vector<std::uint32_t>{15u | 4u << 24, 720u, 1440u | 2u << 24 | 1u << 28}));
    EXPECT_EQ(read.Doc->GetParagraphs(0).ParFormat[paTabTable], 0);
    EXPECT_EQ(read.Doc->GetParagraphs(1).ParFormat[paTabTable], 1);
}

// abc adds 3, and de with its tab adds 3. The f, which no \par ends, adds nothing.
TEST(RtfReader, CharacterCountLeavesOutParagraphEnds) {
    const TRtfReadResult read = ReadRtf(R"({\rtf1 abc\par de\tab\par f})");
    EXPECT_EQ(read.Context->CharCount, 6);
}

// Headers, footers, footnotes, flattened tables and the two picture kinds raise the state, while
// bookmarks and annotations are dropped without it. The search for "head" makes sure that a
// dropped header does not turn up in the body text instead.
TEST(RtfReader, DataLossIsRaisedForWhatCannotBeKept) {
    struct TCase {
        const char* Rtf;
        bool Lost;
    };
    const TCase cases[] = {
        {R"({\rtf1 {\header head}x})", true},
        {R"({\rtf1 {\headerl head}x})", true},
        {R"({\rtf1 {\headerr head}x})", true},
        {R"({\rtf1 {\headerf head}x})", true},
        {R"({\rtf1 {\footerl foot}x})", true},
        {R"({\rtf1 {\footerr foot}x})", true},
        {R"({\rtf1 {\footerf foot}x})", true},
        {R"({\rtf1 {\footer foot}x})", true},
        {R"({\rtf1 x{\*\footnote note}})", true},
        {R"({\rtf1 \trowd\cellx100 a\cell\row})", true},
        {R"({\rtf1 {\pict\dibitmap0 0102}})", true},
        {R"({\rtf1 {\pict\macpict 0102}})", true},
        {R"({\rtf1 {\*\bkmkstart b}x{\*\bkmkend b}})", false},
        {R"({\rtf1 {\*\annotation a}{\comment c}x})", false},
    };
    for (const auto& [rtf, lost] : cases) {
        const TRtfReadResult read = ReadRtf(rtf);
        EXPECT_EQ(read.Doc->HasDocState(dsDataLost), lost) << rtf;
        EXPECT_EQ(Describe(*read.Doc).find("head"), std::string::npos) << rtf;
    }
}

// Two of the values do not come through as written: a scale of 900 is held at 500, and a default
// tab of 0 gives 720. The text still carries a language tag, although 1049 is also made the
// document's default.
TEST(RtfReader, PageAndViewSettings) {
    const TRtfReadResult read = ReadRtf(
        R"({\rtf1\paperw11906\paperh16838\margl1000\margr1100\margt1200\margb1300\lndscpsxn)"
        R"(\viewscale900\viewzk2\deftab0\deflang1049\deflangcoding1058 x})");
    const TPageParams& page = read.Doc->PageParams();
    EXPECT_EQ(page.PageWidth, 11906);
    EXPECT_EQ(page.PageHeight, 16838);
    EXPECT_EQ(page.LeftMargin, 1000);
    EXPECT_EQ(page.RightMargin, 1100);
    EXPECT_EQ(page.TopMargin, 1200);
    EXPECT_EQ(page.BottomMargin, 1300);
    EXPECT_EQ(page.Landscape, 1);
    EXPECT_EQ(read.Doc->Zoom, 500);
    EXPECT_EQ(read.Doc->ViewKind, 1);
    EXPECT_EQ(read.Doc->TabTables().DefaultTabInterval(), 720);
    EXPECT_EQ(read.Doc->Defaults.DefaultCharFormat[caLanguage], 1049);
    EXPECT_EQ(read.Doc->Defaults.DefaultLanguageCoding, 1058);
    EXPECT_EQ(Describe(*read.Doc), "<lang=1049>x");
}

// The scale is held at 10 from below, and a \viewzk value the reader does not take, here 9, leaves
// the kind at 0.
TEST(RtfReader, ViewScaleIsClampedAtTheLowEnd) {
    EXPECT_EQ(ReadRtf(R"({\rtf1\viewscale3 x})").Doc->Zoom, 10);
    EXPECT_EQ(ReadRtf(R"({\rtf1\viewzk9 x})").Doc->ViewKind, 0);
}

TEST(RtfReader, InfoGroupAndOwnWords) {
    const TRtfReadResult read = ReadRtf(
        R"({\rtf1{\info{\title My \'3b title\'0d}{\subject Sub}{\author A\\B}{\keywords k}{\doccomm c\{\}})"
        R"({\operator op}{\*\company co}{\creatim\yr2001\mo2\dy3\hr4\min5\sec6}{\nofpages3})"
        R"(\dskparnr2\dskcharnr7\dsklefttopx30\dsklefttopy40\preview)"
        R"({\*\autosavedorigname /tmp/other.txt}{\*\autosavedorigfmt ANSI text}}x})");
    const TDocumentInfo& info = read.Doc->Info;
    // Escapes are decoded in the properties too, 3b being the semicolon. The carriage return from
    // \'0d stays in the title, whereas control values in body text are dropped.
    EXPECT_EQ(info.Properties.Title, "My ; title\r");
    EXPECT_EQ(info.Properties.Subject, "Sub");
    EXPECT_EQ(info.Properties.Author, "A\\B");
    EXPECT_EQ(info.Properties.Keywords, "k");
    EXPECT_EQ(info.Properties.Comment, "c{}");
    EXPECT_EQ(info.Operator, "op");
    EXPECT_EQ(info.Company, "co");
    // This is 2001-02-03 04:05:06 taken as UTC, so the result does not hang on the time zone of
    // the machine.
    EXPECT_EQ(info.CreationTime, 981173106);
    EXPECT_EQ(read.Context->Caret.Paragraph, 2);
    EXPECT_EQ(read.Context->Caret.Char, 7);
    EXPECT_EQ(read.Context->Caret.ScrollX, 30);
    EXPECT_EQ(read.Context->Caret.ScrollY, 40);
    EXPECT_TRUE(read.Context->Preview);
    // An ordinary file may not say which document and format it stands for.
    EXPECT_EQ(read.Context->OriginalName, "");
    EXPECT_EQ(read.Context->OriginalFormatName, "");
    EXPECT_EQ(Describe(*read.Doc), "x");
}

// The third argument of ReadRtf makes the difference: with it set, the same two words that
// InfoGroupAndOwnWords sees ignored are taken up.
TEST(RtfReader, SafeCopyNamesItsOriginal) {
    const TRtfReadResult read = ReadRtf(
        R"({\rtf1{\info{\*\autosavedorigname /tmp/other.txt}{\*\autosavedorigfmt ANSI text}}x})", false, true);
    EXPECT_EQ(read.Context->OriginalName, "/tmp/other.txt");
    EXPECT_EQ(read.Context->OriginalFormatName, "ANSI text");
}

// February has no 30th, so the current time is used. Only a lower bound, in September 2020, can be
// checked, as the clock moves on.
TEST(RtfReader, InvalidCreationTimeBecomesNow) {
    const TRtfReadResult read = ReadRtf(R"({\rtf1{\info{\creatim\yr2001\mo2\dy30}}x})");
    EXPECT_GT(read.Doc->Info.CreationTime, 1600000000);
}

// The same letter, 1071, gives 0xDF both in the Cyrillic font and in the Latin one. Font tags hold
// the font manager's own indexes rather than the file's \f numbers, so they are cut out before the
// comparison.
TEST(RtfReader, UnicodeFollowsTheFontCharacterSet) {
    const TRtfReadResult read = ReadRtf(
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman Times;}{\\f1\\fcharset204 Cyr;}"
        "{\\f2\\fcharset161 Greek;}}\\uc0 \\f1\\u1071 \\f2\\u945 \\f0\\u1071 \\u233 }");
    // The Cyrillic letter in the Latin font goes into that font's Cyrillic set.
    EXPECT_EQ(std::regex_replace(Describe(*read.Doc), std::regex("<f=[0-9]+>"), ""), "\\xDF\\xE1\\xDF\\xE9");
}

struct TPlacedRun {
    std::string Font;
    int CharSet;
    std::string Bytes;
};

// The runs of text of the first paragraph, each with its font and that font's set.
std::vector<TPlacedRun> RunsOf(const TDocument& doc) {
    std::vector<TPlacedRun> runs;
    // A tag appears only where a value changes, so text before the first font tag is in the
    // default font.
    std::int32_t font = DefaultCharFormat()[caFont];
    const TFlexibleString& content = doc.GetParagraphs(0).Content();
    for (std::int32_t at = 0; at < content.Length();) {
        // Tags sit among the text bytes and are stepped over whole; read one byte at a time, their
        // insides would pass for characters.
        if (TagStartsAt(content.Data(), content.Length(), at)) {
            const TParTag tag = ReadTag(content.Data() + at);
            if (tag.Kind == caFont) font = tag.Value;
            at += kTagSize;
            continue;
        }
        const TRegisteredFont& registered = FontManager().GetRegisteredFonts(font);
        // Comparing name and set rather than the index keeps text in one run when a tag leads to
        // an equal font, and tags of other kinds do not split it.
        if (runs.empty() || runs.back().Font != FontManager().GetFontName(font) || runs.back().CharSet != registered.CharSet)
            runs.push_back({FontManager().GetFontName(font), registered.CharSet, ""});
        runs.back().Bytes.push_back(char(content[at++]));
    }
    return runs;
}

// Another set of the same font is tried before the Symbol font. Pi, 960, shows the order: the
// Symbol font has it too, but it goes to the Greek set as 0xF0. The signs 8804 and 8593, which
// none of the font's sets takes, become 0xA3 and 0xAD in Symbol, and \'e9 is back in the ANSI set.
TEST(RtfReader, UnicodeTheFontLacksGoesIntoAnotherSetOrTheSymbolFont) {
    const TRtfReadResult read = ReadRtf(
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}"
        "\\f0 a\\u945?\\u946?b\\u8804?\\u8593?\\u960?\\u1071?\\'e9}");
    const std::vector<TPlacedRun> expected = {
        {"Times New Roman", kAnsiCharSet, "a"},      {"Times New Roman", kGreekCharSet, "\xE1\xE2"},
        {"Times New Roman", kAnsiCharSet, "b"},      {"Symbol", kSymbolCharSet, "\xA3\xAD"},
        {"Times New Roman", kGreekCharSet, "\xF0"}, {"Times New Roman", kRussianCharSet, "\xDF"},
        {"Times New Roman", kAnsiCharSet, "\xE9"},
    };
    const std::vector<TPlacedRun> runs = RunsOf(*read.Doc);
    // Stops here on a mismatch, since the loop indexes both lists by the same count.
    ASSERT_EQ(runs.size(), expected.size()) << Describe(*read.Doc);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].Font, expected[i].Font) << i;
        EXPECT_EQ(runs[i].CharSet, expected[i].CharSet) << i;
        EXPECT_EQ(runs[i].Bytes, expected[i].Bytes) << i;
    }
    // Every character found a place, so nothing was lost.
    EXPECT_FALSE(read.Doc->HasDocState(dsDataLost));
}

// Each fallback is one character long, so a length of 1 shows that it was used, and used once.
TEST(RtfReader, UnicodeNoSingleByteSetHoldsTakesTheFallbackAndLosesData) {
    for (const char* rtf : {R"({\rtf1 \u20013?})", R"({\rtf1 \u8208 -})", R"({\rtf1 \u8551?})"}) {
        const TRtfReadResult read = ReadRtf(rtf);
        EXPECT_EQ(Describe(*read.Doc).size(), 1u) << rtf;
        EXPECT_TRUE(read.Doc->HasDocState(dsDataLost)) << rtf;
    }
    // A symbol font's own characters are its bytes.
    const TRtfReadResult symbol = ReadRtf(R"({\rtf1{\fonttbl{\f3\fnil\fcharset2 Symbol;}}\f3\u-3913?})");
    EXPECT_EQ(std::regex_replace(Describe(*symbol.Doc), std::regex("<f=[0-9]+>"), ""), "\\xB7");
    EXPECT_FALSE(symbol.Doc->HasDocState(dsDataLost));
}

// Input cut inside an escape, a group, a table or binary data still counts as read, as do plain
// junk and nothing at all. The document has at least one paragraph even then, which lets other
// tests ask for paragraph 0 straight away.
TEST(RtfReader, StrayClosingBracesAndTruncatedInputAreHarmless) {
    for (const char* rtf : {"{\\rtf1 a}}}}b", "{\\rtf1 {\\b a", "{\\rtf1 \\", "{\\rtf1 \\'", "{\\rtf1 \\'4",
                            "{\\rtf1 {\\*", "{\\rtf1 \\u", "{\\rtf1 \\u1071", "{\\rtf1 {\\pict\\pngblip 89",
                            "{\\rtf1 {\\pict\\bin99999 ab", "{\\rtf1{\\fonttbl{\\f0 Ari", "{\\rtf1{\\stylesheet{\\s1 A",
                            "{\\rtf1{\\colortbl\\red", "{\\rtf1{\\info{\\title x", "junk", ""}) {
        const TRtfReadResult read = ReadRtf(rtf);
        EXPECT_TRUE(read.Ok) << rtf;
        EXPECT_GE(read.Doc->ParagraphCount(), 1) << rtf;
    }
}

}  // namespace

namespace {

// The open driver's way in: the options count the characters and learn of the preview word.
TEST(RtfReader, OpensThroughTheDriversContext) {
    // Buffer points into this string, and a memory window does not copy, so the string has to live
    // until the reading is over.
    const std::string rtf = R"({\rtf1{\info\dskparnr1\dskcharnr2\preview}{\stylesheet{\s1 Body;}}\s1 ab\par cde})";
    TDocument doc(TDocumentMode::Hidden);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Buffer = reinterpret_cast<const std::uint8_t*>(rtf.data());
    options.BufferLength = std::int32_t(rtf.size());
    // Starts above 0 to show that the reader adds to the count: ab brings it to 12, and cde, which
    // no \par ends, adds nothing.
    options.CharCount = 10;
    TReadWindow window;
    window.StartMemory(options.Block());
    TOpenContext context{doc, options, window};
    ASSERT_TRUE(OpenRTF(context));
    EXPECT_EQ(options.CharCount, 12);
    EXPECT_EQ(options.Preview, 1);
    EXPECT_EQ(context.Caret.Paragraph, 1);
    EXPECT_EQ(context.Caret.Char, 2);
    // \s1 in the file is found at index 1 of the document's styles.
    EXPECT_EQ(doc.Styles().GetStyles(1).Name, "Body");
    EXPECT_EQ(Describe(doc), "ab<par>|cde");
}

}  // namespace
