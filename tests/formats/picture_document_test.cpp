/*
 * Checks the path from a picture file to a document that shows it: recognising the name, loading
 * the bytes, scaling to the text area and building the one-paragraph document. The pictures are
 * encoded in memory, so no fixture files are needed. Sizes are in twips, with pixels taken as 96
 * to the inch.
 */
#include "formats/picture_document.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "platform/png_codec.h"

namespace {

std::vector<std::uint8_t> Png(int width, int height) {
    return EncodePng(MakePicture(width, height, 24, "test", MakeRgb(10, 200, 30)));
}

TEST(PictureDocument, PictureFilesAreKnownByTheirExtension) {
    // Upper and lower case are alike, and what counts is the ending after the last dot of the file
    // name itself. A dot in a folder name does not help, and "a.jpeg" is not on the list.
    for (const char* name : {"a.png", "photo.JPG", "dir.v2/x.Gif", "a.b.pcx", "c.tga", "d.ico", "e.cur", "f.ani",
                             "g.bmp", "h.wmf", "i.emf"})
        EXPECT_TRUE(IsPictureFileName(name)) << name;
    for (const char* name : {"a.rtf", "png", "dir.png/file", "a.jpeg", "a.txt", ""})
        EXPECT_FALSE(IsPictureFileName(name)) << name;
}

TEST(PictureDocument, APictureLoadsWhateverItsExtensionClaims) {
    TDocument doc(TDocumentMode::Hidden);
    // The bytes are PNG under every name below, so the format must be read from the content. 96
    // pixels make 1440 twips and 48 make 720.
    const std::vector<std::uint8_t> png = Png(96, 48);
    for (const char* name : {"a.png", "a.pcx", "a.tga", "a.bmp"}) {
        const std::unique_ptr<TDocPicture> picture = LoadPictureFile(png, name, doc);
        EXPECT_EQ(picture->Width, 1440) << name << ": one inch at 96 pixels an inch";
        EXPECT_EQ(picture->Height, 720) << name;
    }
    const std::vector<std::uint8_t> garbage(100, 0x41);
    try {
        LoadPictureFile(garbage, "broken.png", doc);
        // Reached only if nothing was thrown.
        FAIL() << "garbage loaded";
    } catch (const EGeneralError& e) {
        // rfind with position 0 can match only at the start, so the message must begin with this
        // text.
        EXPECT_EQ(std::string(e.what()).rfind("Error opening picture \"broken.png\"", 0), 0u) << e.what();
    }
}

TEST(PictureDocument, APictureIsScaledDownToTheTextAreaAndNeverUp) {
    TDocument doc(TDocumentMode::Hidden);  // Letter with 1.25 and 1 inch margins: 8640 by 12960 twips
    struct Case { std::int32_t width, height, scale; };
    // The tighter side decides and the percentage is rounded: 8640 / 30000 is 28.8, giving 29. In
    // the last case the width asks for 50 and the height for 25, so 25 is used on both axes.
    const Case cases[] = {{1440, 1440, 100}, {8640, 100, 100}, {17280, 100, 50}, {30000, 100, 29},
                          {100, 25920, 50}, {17280, 51840, 25}};
    for (const Case& c : cases) {
        TDocPicture picture;
        picture.Width = c.width;
        picture.Height = c.height;
        FitPictureToTextArea(picture, doc);
        EXPECT_EQ(picture.ScaleX, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(picture.ScaleY, c.scale) << c.width << "x" << c.height;
    }
}

TEST(PictureDocument, TheDocumentIsOneCentredParagraphHoldingThePicture) {
    TDocument doc(TDocumentMode::Hidden);
    MakePictureDocument(doc, LoadPictureFile(Png(2000, 10), "wide.png", doc));
    ASSERT_EQ(doc.ParagraphCount(), 1);
    TParagraph& paragraph = doc.GetParagraphs(0);
    EXPECT_EQ(paragraph.ParFormat[paAlignment], 1);
    const TFlexibleString& plain = paragraph.PlainText();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.Data()), std::size_t(plain.Length())), "\x06\x02");
    ASSERT_EQ(doc.Objects().ObjectCount(), 1);
    // 2000 pixels are 30000 twips, and 8640 / 30000 rounds to 29 percent.
    EXPECT_EQ(doc.Objects().GetObjects(0).ScaleX, 29);
}

}  // namespace
