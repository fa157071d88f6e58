/*
 * Inserts picture files into an open document through the edit history and checks the object that
 * results, or the message shown when the file cannot be used. Each test sets the paragraphs first,
 * writes its file to a temporary folder and then inserts it.
 */
#include "formats/picture_insertion.h"

#include <gtest/gtest.h>

#include <fstream>

#include "editing/editing_fixture.h"
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "platform/decoded_picture.h"
#include "platform/png_codec.h"
#include "support/headless_ui_scope.h"
#include "support/temp_folder.h"

namespace {

class PictureInsertionTest : public EditingTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when the path is returned.
    std::string WritePng(const std::string& name, int width, int height) {
        const std::vector<std::uint8_t> png = EncodePng(MakePicture(width, height, 24, "test"));
        const std::string path = Folder.Path() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
        return path;
    }
    const TDocObject& OnlyObject() const {
        // The paragraph's content must begin with the picture's tag, whose value is the object's
        // id. This holds after inserting into an empty paragraph.
        const TParTag tag = ReadTag(Doc.GetParagraphs(0).Content().Data());
        return *Doc.Objects().ObjectById(tag.Value);
    }

    TTempFolder Folder;
    THeadlessUiScope Ui;
};

TEST_F(PictureInsertionTest, APictureIsInsertedAtTheCaretFittedToTheTextArea) {
    SetTexts({""});
    // 2000 pixels are wider than the 6-inch text area of the default page.
    ASSERT_TRUE(InsertPictureFile(History, WritePng("wide.png", 2000, 100), true));
    const TDocObject& picture = OnlyObject();
    EXPECT_LT(picture.ScaleX, 100);
    EXPECT_EQ(picture.ScaleX, picture.ScaleY);
    EXPECT_EQ(History.GetOperations(History.Current()).NameId, 260);
    // One Undo must take the whole insertion back; a plain length of 1 is what an empty paragraph
    // has.
    History.Undo();
    EXPECT_EQ(Doc.GetParagraphs(0).PlainLength(), 1);
}

TEST_F(PictureInsertionTest, SmallPicturesAreNeverEnlarged) {
    SetTexts({""});
    ASSERT_TRUE(InsertPictureFile(History, WritePng("small.png", 20, 10), true));
    EXPECT_EQ(OnlyObject().ScaleX, 100);
}

TEST_F(PictureInsertionTest, MissingAndUnreadableFilesAreReported) {
    SetTexts({"text"});
    EXPECT_FALSE(InsertPictureFile(History, Folder.Path() + "/none.png", true));
    const std::string junk = Folder.Path() + "/junk.png";
    std::ofstream(junk) << "not a picture";
    EXPECT_FALSE(InsertPictureFile(History, junk, true));
    // Both failures must be reported, in the order of the calls, before the list is indexed.
    ASSERT_EQ(Ui->Asked().size(), 2u);
    EXPECT_NE(Ui->Asked()[0].Text.find("Cannot open file"), std::string::npos);
    EXPECT_NE(Ui->Asked()[1].Text.find("Error opening picture"), std::string::npos);
    // A failed insertion must leave nothing in the history to undo.
    EXPECT_EQ(History.OperationCount(), 0);
}

}  // namespace
