/*
 * Runs ecConvertText on small documents and compares the resulting bytes, formats, selection and
 * undo history with written-out values. Each test fills Doc and calls a Convert overload, which
 * packs the range, the kind and the rule into TEditArgs for ExecuteEdit. The test then reads Doc
 * back, mostly through WholeText. Texts are single bytes read in the code page of their font's
 * character set, so results outside ASCII appear as hex escapes.
 */
#include "editing/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "model/content_builder.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"
#include "support/headless_ui_scope.h"

namespace {

class TextConversionTest : public EditingTest {
protected:
    bool Convert(int kind, TEditPosition from, TEditPosition to, const TByteMap* map = nullptr) {
        TConversionRule rule;
        rule.ByteMap = map;
        return Convert(kind, from, to, rule);
    }
    bool Convert(int kind, TEditPosition from, TEditPosition to, const TConversionRule& rule) {
        TEditArgs args;
        args.From = from;
        args.To = to;
        args.Flags = kind;
        args.SelectResult = true;
        args.Conversion = rule;
        return ExecuteEdit(History, ecConvertText, args);
    }
    std::string WholeText() { return TextOf(Doc); }

    THeadlessUiScope Ui;
};

TEST_F(TextConversionTest, CaseKinds) {
    struct TCase {
        int Kind;
        const char* Before;
        const char* After;
    };
    // The sentence rows show that only a sentence's first letter is raised: "John LEFT" keeps its
    // capitals, and "THE cat" comes out unchanged while Convert must still return true.
    for (const TCase& c : {
             TCase{ckUpperCase, "Hello world", "HELLO WORLD"},
             TCase{ckLowerCase, "Hello World", "hello world"},
             TCase{ckInvertCase, "aB1", "Ab1"},
             TCase{ckHeadingCase, "the NASA report", "The NASA Report"},
             TCase{ckSentenceCase, "the cat sat. then John LEFT it", "The cat sat. Then John LEFT it"},
             TCase{ckSentenceCase, "THE cat", "THE cat"},
             TCase{ckUpperCase, "caf\xE9", "CAF\xC9"},
         }) {
        SetTexts({c.Before});
        const auto length = static_cast<std::int32_t>(std::string(c.Before).size());
        ASSERT_TRUE(Convert(c.Kind, {0, 0}, {0, length})) << c.Before;
        EXPECT_EQ(WholeText(), c.After) << c.Kind;
    }
}

TEST_F(TextConversionTest, FormattingStaysAndOneUndoRestores) {
    SetParagraphs({TContentBuilder().Text("ab").Tag(caBold, 1).Text("cd").Tag(caBold, 0).Bytes(),
                   TContentBuilder().Text("ef").Bytes()});
    const TDocumentImage before = ImageOf(Doc);
    // The range takes "bcd", the paragraph end and "e", so "a" and "f" on its outer sides must
    // keep their case.
    ASSERT_TRUE(Convert(ckUpperCase, {0, 1}, {1, 1}));
    EXPECT_EQ(WholeText(), "aBCD|Ef");
    EXPECT_EQ(Applier.SelectionNow, (TSelectionState{0, 1, 1, 1}));
    // GetCharFormatAt gives the format of the character before the offset: 3 asks about "C", the
    // first bold one, and 2 about "B", the last plain one.
    EXPECT_EQ(Doc.GetParagraphs(0).GetCharFormatAt(3)[caBold], 1);
    EXPECT_EQ(Doc.GetParagraphs(0).GetCharFormatAt(2)[caBold], 0);
    EXPECT_EQ(Doc.ParagraphCount(), 2);
    History.Undo();
    EXPECT_EQ(ImageOf(Doc), before);
}

TEST_F(TextConversionTest, CyrillicTextIsCasedThroughItsFontsSet) {
    // 0xFF is "я" in 1251 and "ÿ" in 1252: their capitals are 0xDF and 0x9F.
    const std::int32_t cyrillic = FontManager().RegisterFont("Arial", kRussianCharSet, false, 0);
    SetParagraphs({TContentBuilder().Tag(caFont, cyrillic).Text("\xFF").Bytes()});
    ASSERT_TRUE(Convert(ckUpperCase, {0, 0}, {0, 1}));
    EXPECT_EQ(WholeText(), "\xDF");
}

TEST_F(TextConversionTest, KeyboardLayoutRetypesInTheOtherSetAndLanguage) {
    const std::int32_t latin = FontManager().RegisterFont("Arial", kAnsiCharSet, false, 0);
    SetParagraphs({TContentBuilder().Tag(caFont, latin).Text("ghbdtn").Bytes()});
    TConversionRule rule;
    const std::u32string from = U"ghbdtn", to = U"привет";
    // The map works by position, "g" at 0 giving "п" at 0, and holds only for the six letters in
    // `from`, which are all the text contains.
    rule.CharMap = [&](char32_t c) { return to[from.find(c)]; };
    rule.TargetCharSet = kRussianCharSet;
    rule.TargetLanguage = 1049;
    ASSERT_TRUE(Convert(ckKeyboardLayout, {0, 0}, {0, 6}, rule));
    // These bytes are "привет" in code page 1251, so they read rightly only with the font of the
    // Russian set checked below.
    EXPECT_EQ(WholeText(), "\xEF\xF0\xE8\xE2\xE5\xF2");
    const TCharFormatingState format = Doc.GetParagraphs(0).GetCharFormatAt(1);
    EXPECT_EQ(FontManager().GetRegisteredFonts(format[caFont]).CharSet, kRussianCharSet);
    EXPECT_EQ(format[caLanguage], 1049);
    History.Undo();
    EXPECT_EQ(WholeText(), "ghbdtn");
    // Undo steps back without dropping the operation, and text, font and language changed together
    // as one.
    EXPECT_EQ(History.OperationCount(), 1);
}

TEST_F(TextConversionTest, CodePagesByteMapAndAnEmptyRange) {
    SetTexts({"\xC0x"});
    TByteMap map;
    // Starts as the identity, so the one entry changed below is the only byte that may differ and
    // "x" must stay.
    for (int b = 0; b < 256; ++b) map[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    map[0xC0] = 0x80;
    ASSERT_TRUE(Convert(ckCodePage, {0, 0}, {0, 2}, &map));
    EXPECT_EQ(WholeText(), "\x80x");
    History.Undo();
    EXPECT_EQ(WholeText(), "\xC0x");
    // From equals To here, so there is nothing to convert and the command must report false.
    EXPECT_FALSE(Convert(ckUpperCase, {0, 1}, {0, 1}));
    EXPECT_EQ(Ui->Asked().size(), 1u);
}

}  // namespace
