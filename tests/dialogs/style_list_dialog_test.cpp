/*
 * Runs the style list dialog without a user: a callback stands in for the style editor and
 * scripted answers for the message boxes. The fixture's list has a style from EnsureNormal at
 * index 0, so added styles count from 1. To collect a result, Close has to return true first;
 * TakeInfo then hands over the new list, the changed indices and the style to apply. A null
 * NewList means the list was left as it was.
 */
#include "dialogs/style_list_dialog.h"

#include <QListWidget>

#include "dialog_fixture.h"
#include "model/style_manager.h"

namespace {

class StyleListDialogTest : public DialogTest {
protected:
    StyleListDialogTest() { StyleManager().EnsureNormal(Document); }
    // Returns the index of the new style, which is the last one because Add appends. The default
    // base 0 hangs it under the style made by EnsureNormal.
    std::int32_t Add(const std::string& name, std::int32_t base = 0) {
        auto style = std::make_unique<TStyle>(&Document);
        style->Name = style->InternalName = name;
        style->BaseStyle = base;
        Document.Add(std::move(style));
        return Document.Count() - 1;
    }
    TStyleList Document{nullptr, nullptr};
};

TEST_F(StyleListDialogTest, NewNamesTheStyleAfterTheLastNumberInUse) {
    Add("Style 1");
    Add("Style 2");
    TStyleListDialog dialog(Document, -1, 0);
    std::string offered;
    dialog.EditStyle = [&](TEditStyleDialogRequest& request) {
        offered = request.List.GetStyles(request.Index).Name;
        // Returning true accepts the edit with whatever Result holds, so the offered style is
        // copied there to keep its name.
        request.Result->Assign(request.List.GetStyles(request.Index));
        return true;
    };
    dialog.NewStyle();
    EXPECT_EQ(offered, "Style 3");
    ASSERT_TRUE(dialog.Close(false));
    TFormatStyleListInfo info = dialog.TakeInfo();
    ASSERT_NE(info.NewList, nullptr);
    EXPECT_EQ(info.NewList->Count(), 4);
    EXPECT_EQ(info.ApplyStyle, -1);
}

// The new style is already in the list while the editor runs, so a false from the callback has to
// take it out again, or TakeInfo would hand back a list.
TEST_F(StyleListDialogTest, ACancelledNewStyleIsRemovedAgain) {
    TStyleListDialog dialog(Document, -1, 0);
    dialog.EditStyle = [](TEditStyleDialogRequest&) { return false; };
    dialog.NewStyle();
    ASSERT_TRUE(dialog.Close(false));
    EXPECT_EQ(dialog.TakeInfo().NewList, nullptr);
}

TEST_F(StyleListDialogTest, ApplyNamesTheSelectedStyle) {
    const std::int32_t heading = Add("Heading A");
    TStyleListDialog dialog(Document, heading, 1);
    EXPECT_EQ(dialog.Tree().currentItem()->text(0), ">>> Heading A <<<");
    ASSERT_TRUE(dialog.Close(true));
    TFormatStyleListInfo info = dialog.TakeInfo();
    EXPECT_EQ(info.NewList, nullptr);
    EXPECT_EQ(info.ApplyStyle, heading);
}

TEST_F(StyleListDialogTest, ARenameInTheListCheckIsAChange) {
    Add("Body");
    const std::int32_t twin = Add("body");
    TStyleListDialog dialog(Document, -1, 0);
    dialog.EditStyle = [](TEditStyleDialogRequest& request) {
        EXPECT_TRUE(request.AllowRenamingPredefined);
        request.Result->Assign(request.List.GetStyles(request.Index));
        request.Result->Name = request.Result->InternalName = "Body 2";
        return true;
    };
    // The check on closing finds two names that differ only in case and opens the editor for the
    // second. This Close still returns false although the rename was accepted; the next one meets
    // no clash and passes.
    EXPECT_FALSE(dialog.Close(false));
    ASSERT_TRUE(dialog.Close(false));
    TFormatStyleListInfo info = dialog.TakeInfo();
    ASSERT_NE(info.NewList, nullptr);
    EXPECT_EQ(info.Changed, std::vector<std::int32_t>{twin});
    EXPECT_EQ(info.NewList->GetStyles(twin).Name, "Body 2");
}

TEST_F(StyleListDialogTest, TheTreeNestsStylesUnderTheirBase) {
    const std::int32_t parent = Add("Parent");
    Add("Child", parent);
    TStyleListDialog dialog(Document, -1, 0);
    ASSERT_EQ(dialog.Tree().topLevelItemCount(), 1);
    QTreeWidgetItem* root = dialog.Tree().topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), "Parent");
    EXPECT_EQ(root->child(0)->child(0)->text(0), "Child");
}

}  // namespace

namespace {

TEST_F(StyleListDialogTest, ImportedStylesAreNewAndReplacedOnesChanged) {
    const std::int32_t body = Add("Body");
    TStyleList other{nullptr, nullptr};
    StyleManager().EnsureNormal(other);
    for (const char* name : {"Body", "Quote"}) {
        auto style = std::make_unique<TStyle>(&other);
        style->Name = style->InternalName = name;
        style->BaseStyle = 0;
        other.Add(std::move(style));
    }
    TStyleListDialog dialog(Document, -1, 0);
    dialog.ImportSources = [&] { return std::vector<TStyleSource>{{"Document other.rtf", &other}}; };
    TImportStylesDialog chooser({{"Document other.rtf", &other}});
    ASSERT_EQ(chooser.StyleList().count(), 3);
    EXPECT_FALSE(chooser.ImportChosen());
    EXPECT_EQ(Ui->Asked().back().Text, "Please select the Styles to be imported");
    chooser.StyleList().selectAll();
    TImportStylesInfo info = chooser.Info();
    // Narrowed to Body and Quote, so that index 0 of the other list is not asked for by itself.
    info.ToImport = {1, 2};
    Ui->Script({TMsgButton::Yes, TMsgButton::Yes, TMsgButton::Yes});
    ASSERT_TRUE(dialog.Editing().Import(info));
    EXPECT_EQ(dialog.Editing().List().Count(), 3);
    // Body replaces the style at index 1, so only Quote adds to the count, from 2 to 3. It lands
    // at index 2 with EditTag -1, the mark of a style the document did not have.
    EXPECT_EQ(dialog.Editing().List().GetStyles(2).EditTag, -1);
    // The imported styles bring their base, Normal, along: it is replaced too.
    EXPECT_EQ(dialog.Editing().Changed(), (std::vector<std::int32_t>{body, 0}));
}

}  // namespace
