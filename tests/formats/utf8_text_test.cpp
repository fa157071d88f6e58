/*
 * Opens UTF-8 files through the OpenSaveTest fixture and checks both the paragraphs they become
 * and the bytes they are saved as. The model holds text as single bytes whose meaning depends on
 * the font's character set, so a character outside the ANSI code page shows up as a byte together
 * with a change of font, or as a question mark and dsDataLost.
 */
#include "platform/code_pages.h"

#include "model/font_manager.h"
#include "open_save_support.h"

namespace {

TEST_F(OpenSaveTest, Utf8FilesComeBackByteForByte) {
    // The cases differ in mark, line ends (CR LF, then LF) and a missing last line end, and each
    // of these must survive the save.
    const std::string cases[] = {
        "\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 caf\xC3\xA9\r\n"
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xCE\xB1\xCE\xB2 \xC5\x81\xC3\xB3\xC5\xBA\r\n",
        "\xD0\xB4\xD0\xB0\n\n\xC3\xA4\tb\n",
        "\xC3\xA4 no line end",
    };
    for (const std::string& content : cases) ExpectSavedByteForByte(content, TTestCatalog::kUtf8);
}

TEST_F(OpenSaveTest, Utf8OutsideTheAnsiCodePageTakesAFontOfAnotherSet) {
    WriteFileBytes(PathOf("u.txt"), "a\xD0\x96" "b\xE4\xB8\xAD");  // a, Cyrillic Zhe, b, a CJK character
    auto file = OpenFile(PathOf("u.txt"));
    ASSERT_TRUE(Opened);
    TParagraph& p = Doc.GetParagraphs(0);
    std::uint8_t zhe = 0;
    ASSERT_TRUE(EncodeChar(U'\u0416', kRussianCharSet, zhe));
    EXPECT_EQ(AsText(p.PlainText()), std::string("a") + char(zhe) + "b?");
    EXPECT_TRUE(Doc.HasDocState(dsDataLost));
    // The second character is Zhe and the third is b, so the Russian font must hold for Zhe and
    // change again right after it.
    const int font = p.GetCharFormatAt(2)[caFont];
    EXPECT_EQ(FontManager().GetRegisteredFonts(font).CharSet, kRussianCharSet);
    EXPECT_NE(p.GetCharFormatAt(3)[caFont], font);
}

TEST_F(OpenSaveTest, Utf8KeepsTheSpecialCharactersThatUnicodeHas) {
    // Non-breaking space, non-breaking hyphen, optional hyphen, long and short dash, tab.
    const std::string text = "\xC3\xA9\xC2\xA0" "b\xE2\x80\x91" "c\xC2\xAD" "d\xE2\x80\x94" "e\xE2\x80\x93" "f\tg";
    WriteFileBytes(PathOf("u.txt"), text);
    auto file = OpenFile(PathOf("u.txt"));
    ASSERT_TRUE(Opened);
    // Special characters are control bytes in the model: 08 and 09 for the non-breaking space and
    // hyphen, 0C for the optional hyphen, 0A and 0B for the long and short dash, 05 for the tab.
    EXPECT_EQ(AsText(Doc.GetParagraphs(0).PlainText()), "\xE9\x08" "b\x09" "c\x0C" "d\x0A" "e\x0B" "f\x05g");
    ASSERT_EQ(file->Save(), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("u.txt")), text);
    // ANSI text keeps writing them as before.
    Shell.SaveAnswers = {{"", PathOf("a.txt"), "", kCatalogAnsiText}};
    ASSERT_EQ(file->SaveAs(Doc.FileName, true, ""), kSaveDone);
    // The non-breaking space and hyphen turn into plain ones, the optional hyphen is dropped, and
    // the dashes take their ANSI codes 97 and 96.
    EXPECT_EQ(ReadFileBytes(PathOf("a.txt")), "\xE9 b-cd\x97" "e\x96" "f\tg");
}

TEST_F(OpenSaveTest, Utf8MathematicalSignsTakeTheSymbolFontAndComeBack) {
    const std::string content = "x \xE2\x89\xA4 \xE2\x88\x9E, \xE2\x86\x91";  // less-or-equal, infinity, up arrow
    WriteFileBytes(PathOf("u.txt"), content);
    {
        auto file = OpenFile(PathOf("u.txt"), TTestCatalog::kUtf8);
        ASSERT_TRUE(Opened);
        EXPECT_FALSE(Doc.HasDocState(dsDataLost));
        TParagraph& p = Doc.GetParagraphs(0);
        // The three signs are stored under their Symbol font codes A3, A5 and AD, so they mean
        // nothing without that font on their run.
        EXPECT_EQ(AsText(p.PlainText()), "x \xA3 \xA5, \xAD");
        EXPECT_EQ(p.GetCharFormatAt(3)[caFont], FontManager().SymbolFont());
        ASSERT_EQ(file->Save(), kSaveDone);
    }
    EXPECT_EQ(ReadFileBytes(PathOf("u.txt")), content);
}

TEST_F(OpenSaveTest, NewUtf8FileGetsLineFeedsAndNoMark) {
    WriteFileBytes(PathOf("a.txt"), "one\r\ntwo");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    Shell.SaveAnswers = {{"", PathOf("u.txt"), "", TTestCatalog::kUtf8}};
    ASSERT_EQ(file->SaveAs(Doc.FileName, true, ""), kSaveDone);
    EXPECT_EQ(ReadFileBytes(PathOf("u.txt")), "one\ntwo");
}

}  // namespace
