/*
 * Checks the format list against a changing clipboard. The dialog gets a function that reads the
 * local vector by reference, so a new offer shows after Rebuild.
 */
#include "dialogs/paste_special_dialog.h"

#include <QListWidget>
#include <QPushButton>

#include "dialog_fixture.h"

namespace {

using PasteSpecialDialogTest = DialogTest;

TEST_F(PasteSpecialDialogTest, ListsWhatTheClipboardOffersAndSelectsTheLastChoice) {
    std::vector<TClipboardFormat> offered{cfText, cfUnicodeText, cfRichText};
    TPasteSpecialDialog dialog([&] { return offered; }, cfRichText);
    ASSERT_EQ(dialog.FormatList().count(), 3);
    EXPECT_EQ(dialog.FormatList().item(0)->text(), "Plain Text");
    EXPECT_EQ(dialog.Format(), cfRichText);

    offered = {cfText};
    dialog.Rebuild();
    EXPECT_EQ(dialog.FormatList().count(), 1);
    // The earlier choice is no longer offered, so the selection falls to what remains.
    EXPECT_EQ(dialog.Format(), cfText);
    offered = {};
    dialog.Rebuild();
    EXPECT_FALSE(dialog.DialogButtons().Button(TDlgButton::OK)->isEnabled());
    offered = {cfText, cfRichText};
    dialog.Rebuild();
    // Rich text is offered again, but the selection does not return to it.
    EXPECT_EQ(dialog.Format(), cfText);
}

}  // namespace
