// Unicode text into paragraphs, as the package readers hand it over.
#include "formats/import_text.h"
#include "foundation/errors.h"
#include "model/font_manager.h"
#include "format_test_support.h"

namespace {

TEST(ImportText, CharactersGoIntoRunsOfASetThatHoldsThem) {
    TDocument doc(TDocumentMode::Hidden);
    TImportText text(doc);
    // In order: a, é, Cyrillic U+0416, a no-break space, a Chinese character, a stray FF, a
    // control byte and z. The Cyrillic letter becomes C6 in a font of its own set; the Chinese
    // character and the two odd bytes leave two question marks between them, which makes seven
    // characters and sets the lost-data flag.
    text.AppendText("a\xC3\xA9\xD0\x96\xC2\xA0\xE4\xB8\xAD\xFF\x01z");
    text.EndParagraph(DefaultParFormat());
    text.Finish(DefaultParFormat());
    EXPECT_EQ(RenderAll(doc), std::vector<std::string>{"a\xE9\xC6<NBSP>??z<P>"});
    EXPECT_NE(doc.GetParagraphs(0).GetCharFormatAt(3)[caFont], doc.GetParagraphs(0).GetCharFormatAt(1)[caFont]);
    EXPECT_EQ(doc.GetParagraphs(0).GetCharFormatAt(8)[caFont], doc.GetParagraphs(0).GetCharFormatAt(1)[caFont]);
    EXPECT_TRUE(text.LostData());
    EXPECT_EQ(text.CharCount(), 7);
}

TEST(ImportText, ParagraphsBeyondTheLimitFail) {
    TDocument doc(TDocumentMode::Hidden);
    TImportText text(doc, 2);
    text.EndParagraph(DefaultParFormat());
    text.EndParagraph(DefaultParFormat());
    // With a limit of 2 the third end of paragraph throws, and the two already made stay.
    EXPECT_THROW(text.EndParagraph(DefaultParFormat()), EGeneralError);
    EXPECT_EQ(doc.ParagraphCount(), 2);
}

}  // namespace
