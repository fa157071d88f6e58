// The font, colour and style tables, pictures and objects.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "model/color_manager.h"
#include "model/font_manager.h"
#include "platform/png_codec.h"
#include "rtf_test_support.h"

namespace {

std::string FontOf(const TRtfReadResult& read, int paragraph = 0) {
    const TFlexibleString& content = read.Doc->GetParagraphs(paragraph).Content();
    for (std::int32_t at = 0; at + 8 <= content.Length(); ++at)
        if (content[at] == 0 && content[at + 1] == caFont && content[at + 7] == 1)
            return FontManager().GetFontName(content[at + 3] | content[at + 4] << 8);
    return FontManager().GetFontName(DefaultCharFormat()[caFont]);
}

TEST(RtfFontTable, EntriesWithAnyLineEnds) {
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        const std::string rtf = std::string("{\\rtf1{\\fonttbl") + lineEnd + "{\\f0\\froman\\fcharset0 Times New Roman;}" +
                                lineEnd + "{\\f1\\fswiss\\fprq2 Ar" + lineEnd + "ial;}" + lineEnd + "{\\f2 ;}}" + lineEnd +
                                "\\f1 x}";
        const TRtfReadResult read = ReadRtf(rtf);
        EXPECT_EQ(FontOf(read), "Arial") << int(lineEnd[0]);
    }
}

TEST(RtfFontTable, UnbracedEntriesAndEscapedNames) {
    const TRtfReadResult plain = ReadRtf(R"({\rtf1{\fonttbl\f0\fnil Courier New;\f5\fswiss Arial;}\f5 x})");
    EXPECT_EQ(FontOf(plain), "Arial");
    // A number the table does not hold takes the first font of the sorted table.
    const TRtfReadResult unknown = ReadRtf(R"({\rtf1{\fonttbl{\f3 Arial;}{\f9 Courier New;}}\f7 x})");
    EXPECT_EQ(FontOf(unknown), "Arial");
    const TRtfReadResult escaped = ReadRtf(R"({\rtf1{\fonttbl{\f1{\*\panose 0}Ari\'61l;}}\f1 x})");
    EXPECT_EQ(FontOf(escaped), "Arial");
}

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
    const TRtfStyleSheet& sheet = read.Context->Styles;
    ASSERT_TRUE(sheet.Read);
    ASSERT_EQ(sheet.Entries.size(), 6u);
    EXPECT_EQ(sheet.Entries[0].Name, "Normal");
    EXPECT_EQ(sheet.Entries[0].CharFormat[caSize], 20);
    EXPECT_EQ(sheet.Entries[0].BaseIndex, -1);
    const TRtfStyleEntry& heading = sheet.Entries[1];
    EXPECT_EQ(heading.Name, "Heading");
    EXPECT_EQ(heading.CharFormat[caSize], 28);
    EXPECT_EQ(heading.CharFormat[caBold], 1);
    EXPECT_FALSE(heading.CharFormat.IsDefined(caItalic));
    EXPECT_FALSE(heading.ParFormat.IsDefined(paAlignment));
    EXPECT_EQ(heading.BaseIndex, 0);
    // A loop of bases is cut, so that every chain ends.
    for (const TRtfStyleEntry& style : sheet.Entries) {
        std::int32_t at = style.BaseIndex;
        for (int steps = 0; at >= 0; ++steps) {
            ASSERT_LT(steps, 10) << style.Name;
            at = sheet.Entries[std::size_t(at)].BaseIndex;
        }
    }
    EXPECT_EQ(sheet.Entries[4].Name, "Free");
    EXPECT_EQ(sheet.Entries[4].BaseIndex, -1);
    EXPECT_EQ(read.Context->TabTables.at(std::size_t(sheet.Entries[4].ParFormat[paTabTable])),
              std::vector<std::uint32_t>{720});
    EXPECT_EQ(sheet.Entries[5].HotKey, 0x6000 + 114);
    EXPECT_EQ(read.Doc->GetParagraphs(0).ParFormat[paStyle], 1);
    EXPECT_EQ(read.Doc->GetParagraphs(1).ParFormat[paStyle], 0);
}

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
    const TRtfReadResult read = ReadRtf("{\\rtf1 a{\\pict{\\*\\blipuid 00}\\pngblip\\picw2\\pich2\\picwgoal300\\pichgoal400\n" +
                                        hex + "}b{\\pict\\wmetafile8\\bin4 {}\\\\}c}");
    ASSERT_EQ(read.Context->Pictures.size(), 2u);
    EXPECT_EQ(Describe(*read.Doc), "a<pict 0>b<pict 1>c");
    EXPECT_EQ(DecodePng(read.Context->Pictures[0].Data).Width, 2);
    EXPECT_EQ(read.Context->Pictures[0].GoalHeight, 400);
    EXPECT_EQ(read.Context->Pictures[1].MapMode, 8);
    EXPECT_EQ(read.Context->Pictures[1].Data, (std::vector<std::uint8_t>{'{', '}', '\\', '\\'}));
    EXPECT_EQ(read.Doc->GetParagraphs(0).PlainText()[1], 6);
}

TEST(RtfPictures, UnreadablePicturesAreDroppedFromFilesAndAbandonPastes) {
    const char* rtf = R"({\rtf1 a{\pict\jpegblip 0102}b{\object\objemb{\*\objclass Paint}c}d})";
    const TRtfReadResult file = ReadRtf(rtf);
    EXPECT_TRUE(file.Ok);
    EXPECT_EQ(Describe(*file.Doc), "abd");
    EXPECT_FALSE(ReadRtf(rtf, true).Ok);
}

TEST(RtfPictures, ObjectTakesItsResultPicture) {
    const TRtfReadResult read = ReadRtf("{\\rtf1 {\\object\\objlink\\objw100\\objh200{\\*\\objclass Paint.Picture}"
                                        "{\\*\\objname pic}{\\*\\objdata 0a0b\n0c}{\\result\\pard{\\pict\\emfblip 0102}}}x}");
    ASSERT_EQ(read.Context->Objects.size(), 1u);
    const TRtfObject& object = read.Context->Objects[0];
    EXPECT_EQ(object.Kind, 2);
    EXPECT_EQ(object.Width, 100);
    EXPECT_EQ(object.ClassName, "Paint.Picture");
    EXPECT_EQ(object.Name, "pic");
    EXPECT_EQ(object.Data, (std::vector<std::uint8_t>{10, 11, 12}));
    ASSERT_TRUE(object.Picture);
    EXPECT_EQ(object.Picture->Data, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(read.Context->Pictures.empty());
    EXPECT_EQ(Describe(*read.Doc), "<obj 0>x");
}

TEST(RtfPictures, BulletKeepsPicturesAndObjects) {
    const TRtfReadResult read = ReadRtf(R"({\rtf1 a{\pict\emfblip 01}b\tab\pnlvlblt c})");
    EXPECT_EQ(Describe(*read.Doc), "<pict 0>c");
    EXPECT_EQ(read.Doc->GetParagraphs(0).PlainText()[0], 6);
}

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

const TFixtureCase kFixtures[] = {
    {"lf_only.rtf", 3, "Plain <b=1>bold<b=0> text.<par>"},
    {"unicode_uc1.rtf", 2, "Caf\\xE9 \\x93quoted\\x94 \\xE9t\\xE9<par>"},
    {"nested_groups.rtf", 2, "a<i=1>b<b=1>c<b=0>d<i=0>e<par>"},
    {"picture.rtf", 2, "See <pict 0> here.<par>"},
    {"table.rtf", 3, "Name<tab>Size<par>"},
    {"field.rtf", 1, "Page 7 of 9"},
};

TEST(RtfFixtures, RealWorldShapes) {
    for (const auto& [file, paragraphs, first] : kFixtures) {
        const std::string rtf = ReadFixture(file);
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
