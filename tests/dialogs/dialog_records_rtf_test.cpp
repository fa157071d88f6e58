// What a dialog hands back, applied as its command applies it, as the saved RTF shows it.
#include <QRadioButton>
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/font_format_dialog.h"
#include "dialogs/page_settings_dialog.h"
#include "dialogs/par_format_dialog.h"
#include "dialogs/tabs_dialog.h"
#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "editing/formatting_commands.h"
#include "formats/output_buffer.h"
#include "formats/rtf_writer.h"
#include "formats/save_context.h"
#include "model/tab_manager.h"

namespace {

// Joins the two halves of a formatting command: a dialog is built from the document's current
// format, confirmed, and its result is applied through the history. The tests then look at the
// RTF, or at whether applying reported a change.
class DialogRecordsTest : public EditingTest {
protected:
    // The selection covers all seven characters of "one two", so a character format applies to the
    // whole text and the caret stands at its end.
    DialogRecordsTest() {
        SetTexts({"one two"});
        Applier.SelectionNow = {0, 0, 0, 7};
        Applier.CaretNow = {0, 7, 0};
    }
    // Saves paragraph 0 up to its last character into memory and returns the bytes as a string. A
    // save that fails is recorded as a test failure but does not stop the test.
    std::string Rtf() {
        TDocSavingOptions saving;
        saving.ToMemory = 1;
        saving.EndPos = {.ParIndex = 0, .CharIndex = Doc.GetParagraphs(0).PlainLength()};
        TOutputBuffer out(saving.Target);
        TSaveContext context{Doc, saving, out};
        EXPECT_EQ(SaveRTF(context), 0);
        return {reinterpret_cast<const char*>(saving.Target.Data()), static_cast<std::size_t>(saving.Target.Length())};
    }

    // The base class here is the editing fixture, so the dialog environment comes in as a member;
    // it keeps lengths in inches while the test runs.
    DialogTest::Environment Ui;
    TFormatClipboards Clipboards;
    // Built from Clipboards, which therefore has to be declared before it.
    TFormattingCommandContext Commands{History, Clipboards};
};

TEST_F(DialogRecordsTest, FontSize10Point3IsSavedAsHalfPoints21) {
    TFontFormatDialog dialog(CurrentCharacterFormat(Commands), false);
    // 10.3 points are 20.6 half points, which round to 21.
    DialogTest::Type(dialog.SizeField(), "10.3");
    ASSERT_TRUE(dialog.Confirm());
    ASSERT_TRUE(ApplyCharacterFormat(Commands, dialog.Format()));
    EXPECT_NE(Rtf().find("\\fs21"), std::string::npos);
}

TEST_F(DialogRecordsTest, UnchangedFontRecordsNothing) {
    TFontFormatDialog dialog(CurrentCharacterFormat(Commands), false);
    ASSERT_TRUE(dialog.Confirm());
    // A confirmed dialog whose controls were not touched must not count as a change.
    EXPECT_FALSE(ApplyCharacterFormat(Commands, dialog.Format()));
}

TEST_F(DialogRecordsTest, MultipleLineSpacing125IsSavedAsSl300) {
    const TPageParams& page = Doc.PageParams();
    TParFormatDialog dialog(CurrentParagraphFormat(Commands), page.PageWidth, page.PageHeight, false);
    DialogTest::Choose(dialog.SpacingList(), lsMultiple);
    // A single line is 240, so 1.25 lines are saved as 300, with \slmult1 marking a multiple.
    DialogTest::Type(dialog.SpacingField(), "1.25");
    ASSERT_TRUE(dialog.Confirm());
    ASSERT_TRUE(ApplyParagraphFormat(Commands, dialog.Format()));
    EXPECT_NE(Rtf().find("\\sl300\\slmult1"), std::string::npos);
}

TEST_F(DialogRecordsTest, UnchangedParagraphRecordsNothing) {
    const TPageParams& page = Doc.PageParams();
    TParFormatDialog dialog(CurrentParagraphFormat(Commands), page.PageWidth, page.PageHeight, false);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(ApplyParagraphFormat(Commands, dialog.Format()));
}

TEST_F(DialogRecordsTest, LandscapeLetterIsSavedWithSwappedSides) {
    TPageSettingsDialog dialog(Doc.PageParams());
    dialog.LandscapeButton().click();
    ASSERT_TRUE(dialog.Confirm());
    TEditArgs args;
    args.PageParams = dialog.Params();
    ASSERT_TRUE(ExecuteEdit(History, ecPageSettings, args));
    const std::string rtf = Rtf();
    // Letter is 12240 by 15840 twips; landscape writes the longer side as the width.
    EXPECT_NE(rtf.find("\\paperw15840\\paperh12240"), std::string::npos) << rtf.substr(0, 400);
}

TEST_F(DialogRecordsTest, DeletingEveryStopLeavesNoTabInTheRtf) {
    TTabTable table;
    table.Add(TTabStop::Make(720));
    TEditArgs set;
    set.From = {0, 0};
    set.To = {0, 7};
    // The edit carries the index of a table in the document's collection, not the stops
    // themselves.
    set.TabTable = Doc.TabTables().FindOrAdd(table);
    ASSERT_TRUE(ExecuteEdit(History, ecFormatTabs, set));
    // Proves that the stop reaches the RTF first; without this the final check could pass on a
    // document that never had one.
    ASSERT_NE(Rtf().find("\\tx720"), std::string::npos);

    TTabsDialog dialog(Doc.TabTables(), Doc.TabTables().DefaultTabInterval(), set.TabTable, false);
    dialog.DeleteStop();
    ASSERT_TRUE(dialog.Confirm());
    // Copying the first edit keeps the same paragraph range, so just the table index differs.
    TEditArgs cleared = set;
    cleared.TabTable = dialog.TabTable();
    ASSERT_TRUE(ExecuteEdit(History, ecFormatTabs, cleared));
    EXPECT_EQ(Rtf().find("\\tx"), std::string::npos);
}

}  // namespace
