/*
 * Drives the font, paragraph and page dialogs offscreen through their controls. Each test builds a
 * formatting state or page parameters, opens a dialog on it, changes controls as a user would,
 * confirms, and reads the result back. An undefined attribute stands for a mixed or unset value
 * and must survive the round trip unless the user sets it. The boolean passed to the font and
 * paragraph dialogs turns on style mode, where attributes can be made undefined again. Messages
 * land in the headless interface, whose list of questions the tests inspect.
 */
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "dialog_fixture.h"
#include "dialogs/font_format_dialog.h"
#include "dialogs/page_settings_dialog.h"
#include "dialogs/par_format_dialog.h"
#include "dialogs/tabs_dialog.h"
#include "foundation/string_table.h"
#include "editing/formatting_commands.h"
#include "model/font_manager.h"
#include "model/page_sizes.h"
#include "model/tab_manager.h"

namespace {

// A fully defined character format, so that an attribute found undefined after a dialog was made
// so by that dialog. Sizes are in half points: 24 is 12 points.
TCharFormatingState TimesTwelve() {
    TCharFormatingState format = TCharFormatingState::Undefined();
    format[caFont] = FontManager().TimesFont();
    format[caSize] = 24;
    for (int attribute : {caBold, caItalic, caUnderline, caStrike, caScript, caExpansion, caVerticalOffset, caKerning})
        format[attribute] = 0;
    format[caColor] = 0;
    format[caLanguage] = 1033;
    return format;
}

using FontDialogTest = DialogTest;

TEST_F(FontDialogTest, ATypedSizeIsRoundedToHalfPointsAndTheLanguageComesBackUndefined) {
    TFontFormatDialog dialog(TimesTwelve(), false);
    Type(dialog.SizeField(), "10.3");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Format()[caSize], 21);
    EXPECT_EQ(dialog.Format()[caFont], FontManager().TimesFont());
    // The state passed in had a language, but the dialog does not hand it back, so applying its
    // format carries no language.
    EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[caLanguage]));
}

TEST_F(FontDialogTest, AMixedBoldShowsGreyAndStaysMixedUnlessChecked) {
    TCharFormatingState mixed = TimesTwelve();
    // Undefined is how a selection with differing values arrives: the box shows grey and the size
    // field is empty.
    mixed[caBold] = kUndefinedAttribute;
    mixed[caSize] = kUndefinedAttribute;
    TFontFormatDialog dialog(mixed, false);
    EXPECT_EQ(dialog.Box(caBold).checkState(), Qt::PartiallyChecked);
    // A defined attribute gets a plain two-state box, so a user cannot turn it grey by clicking.
    EXPECT_FALSE(dialog.Box(caItalic).isTristate());
    EXPECT_TRUE(dialog.SizeField().Empty());
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[caBold]));
    EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[caSize]));

    // The same dialog can be confirmed again; the format is read anew from the controls.
    dialog.Box(caBold).setCheckState(Qt::Checked);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Format()[caBold], 1);
}

TEST_F(FontDialogTest, SpacingAndLocationKindsGiveTheirSigns) {
    TFontFormatDialog dialog(TimesTwelve(), false);
    EXPECT_TRUE(dialog.SpacingField().Empty());
    Choose(dialog.SpacingList(), 1);
    // Picking a kind fills the empty field with 1 point, held in hundredths.
    EXPECT_EQ(dialog.SpacingField().Value(), 100);  // 1 pt
    Choose(dialog.SpacingList(), 2);
    Choose(dialog.LocationList(), 1);
    ASSERT_TRUE(dialog.Confirm());
    // The second kind keeps the amount and turns the sign: 1 point is 20 twips, stored as -20.
    EXPECT_EQ(dialog.Format()[caExpansion], -20);
    EXPECT_EQ(dialog.Format()[caVerticalOffset], 3);
}

TEST_F(FontDialogTest, SuperscriptAndSubscriptExcludeEachOther) {
    TFontFormatDialog dialog(TimesTwelve(), false);
    dialog.SuperscriptBox().click();
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Format()[caScript], 1);
    dialog.SubscriptBox().click();
    // Both boxes write the one caScript attribute, 1 or 2, so checking one has to clear the other.
    EXPECT_EQ(dialog.SuperscriptBox().checkState(), Qt::Unchecked);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Format()[caScript], 2);
}

TEST_F(FontDialogTest, CheckedKerningStartsAtTheFontSize) {
    TFontFormatDialog dialog(TimesTwelve(), false);
    dialog.KerningBox().click();
    ASSERT_TRUE(dialog.Confirm());
    // 24 is the caSize of the format the dialog was opened on, in the same half points.
    EXPECT_EQ(dialog.Format()[caKerning], 24);
}

TEST_F(FontDialogTest, CopyThenPasteInAnotherDialogBringsEveryAttribute) {
    TCharFormatingState bold = TimesTwelve();
    bold[caBold] = 1;
    bold[caSize] = 40;
    {
        // The source dialog is gone before the target opens, so the copied format must outlive the
        // dialog it came from.
        TFontFormatDialog source(bold, false);
        source.CopyButton().click();
    }
    TFontFormatDialog target(TimesTwelve(), false);
    ASSERT_TRUE(target.PasteButton().isEnabled());
    target.PasteButton().click();
    EXPECT_EQ(target.Box(caBold).checkState(), Qt::Checked);
    // The size field counts tenths of a point: 40 half points are 20 points, shown as 200.
    EXPECT_EQ(target.SizeField().Value(), 200);
    ASSERT_TRUE(target.Confirm());
    EXPECT_EQ(target.Format()[caSize], 40);
}

TEST_F(FontDialogTest, AnEmptyNameLeavesTheFontUndefinedInStyleMode) {
    TFontFormatDialog dialog(TimesTwelve(), true);
    // With style mode on, an empty name is accepted and means that the style leaves the font open.
    dialog.NameEdit().clear();
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[caFont]));
}

TEST_F(FontDialogTest, AnInvalidSizeNamesTheFieldAndBringsItsPageToTheFront) {
    TFontFormatDialog dialog(TimesTwelve(), false);
    // Leaves the page with the size field first, so that returning to page 0 shows the failed
    // check brought it forward.
    dialog.SetPageIndex(1);
    Type(dialog.SizeField(), "abc");
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(dialog.PageIndex(), 0);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, FmtStr(6080, "Font Size"));
}

TEST_F(FontDialogTest, ANameIsPresentOnlyAsAnInstalledFamilyOrItsStandIn) {
    // Being registered with the font manager is not enough for a name to count as present; the
    // dialog still asks about it.
    FontManager().RegisterFont("Qwerty Sans Nowhere", kUndefinedAttribute, false, 0);
    TFontFormatDialog dialog(TimesTwelve(), false);
    dialog.NameEdit().setText("Qwerty Sans Nowhere");
    // Queues the answer to the coming question. No makes Confirm fail and leaves the dialog open.
    Ui->Script(TMsgButton::No);
    EXPECT_FALSE(dialog.Confirm());
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, FmtStr(2560, "Qwerty Sans Nowhere"));

    // Drops the question asked above, so the empty list at the end speaks for the loop alone.
    Ui->ClearAsked();
    for (const char* name : {"Arial", "Courier New", "Calibri", "Cambria"}) {
        dialog.NameEdit().setText(name);
        EXPECT_TRUE(dialog.Confirm()) << name;
        EXPECT_EQ(FontManager().GetFontName(dialog.Format()[caFont]), name);
    }
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(FontDialogTest, InStyleModeAnyAttributeCanBeMadeUndefinedAgain) {
    TFontFormatDialog dialog(TimesTwelve(), true);
    for (int attribute : {caFont, caSize, caBold, caColor, caScript, caExpansion, caKerning}) dialog.SetUndefined(attribute);
    EXPECT_TRUE(dialog.SizeField().Empty());
    EXPECT_EQ(dialog.Box(caBold).checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(dialog.Confirm());
    for (int attribute : {caFont, caSize, caBold, caColor, caScript, caExpansion, caKerning})
        EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[attribute])) << attribute;
    // Italic was not in the list, so it keeps its defined 0.
    EXPECT_EQ(dialog.Format()[caItalic], 0);
}

// A paragraph format with no undefined field: all are zeroed first, then spacing becomes one line,
// 240 with the multiple flag set. Tests change just the fields they are about.
TParFormatingState PlainParagraph() {
    TParFormatingState format;
    for (int field = 0; field < kParAttributeCount; ++field) format[field] = 0;
    format[paLineSpacing] = 240;
    format[paSpacingMultiple] = 1;
    format[paTabTable] = -1;
    return format;
}

using ParDialogTest = DialogTest;

TEST_F(ParDialogTest, LeftShowsTheLeftmostEdgeOfAnOutdentedParagraph) {
    TParFormatingState format = PlainParagraph();
    format[paLeftIndent] = 1440;
    format[paFirstIndent] = -720;
    TParFormatDialog dialog(format, 12240, 15840, false);
    // The left field shows the leftmost edge, not the stored indent: 1440 - 720 = 720 twips, or
    // half an inch.
    EXPECT_EQ(dialog.LeftField().text(), "0.5''");
    EXPECT_EQ(dialog.FirstLineList().currentIndex(), 2);
    // The outdent is shown as a positive distance; its sign lives in the list choice.
    EXPECT_EQ(dialog.FirstLineField().text(), "0.5''");
    ASSERT_TRUE(dialog.Confirm());
    // Confirming reverses the split: 720 from the left field plus the 720 outdent gives 1440
    // again.
    EXPECT_EQ(dialog.Format()[paLeftIndent], 1440);
    EXPECT_EQ(dialog.Format()[paFirstIndent], -720);
}

TEST_F(ParDialogTest, SwitchingToOutdentKeepsTheLeftmostEdge) {
    TParFormatingState format = PlainParagraph();
    format[paLeftIndent] = 1440;
    TParFormatDialog dialog(format, 12240, 15840, false);
    Choose(dialog.FirstLineList(), 2);
    // The visible edge stays at one inch while the outdent starts at 720, so the stored left
    // indent has to grow: 1440 + 720 = 2160.
    EXPECT_EQ(dialog.LeftField().text(), "1''");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Format()[paFirstIndent], -720);
    EXPECT_EQ(dialog.Format()[paLeftIndent], 2160);
}

TEST_F(ParDialogTest, MultipleLineSpacing) {
    TParFormatDialog dialog(PlainParagraph(), 12240, 15840, false);
    Choose(dialog.SpacingList(), lsMultiple);
    Type(dialog.SpacingField(), "1.25");
    ASSERT_TRUE(dialog.Confirm());
    // 1.25 times the 240 of a single line.
    EXPECT_EQ(dialog.Format()[paLineSpacing], 300);
    EXPECT_EQ(dialog.Format()[paSpacingMultiple], 1);
}

TEST_F(ParDialogTest, ExactlyGivesNegativeTwips) {
    TParFormatDialog dialog(PlainParagraph(), 12240, 15840, false);
    Choose(dialog.SpacingList(), lsExactly);
    Type(dialog.SpacingField(), "18");
    ASSERT_TRUE(dialog.Confirm());
    // 18 points are 360 twips. The minus sign marks an exact height, and the multiple flag must be
    // cleared with it.
    EXPECT_EQ(dialog.Format()[paLineSpacing], -360);
    EXPECT_EQ(dialog.Format()[paSpacingMultiple], 0);
}

TEST_F(ParDialogTest, InStyleModeAnUncheckedBoxIsUndefined) {
    TParFormatDialog dialog(PlainParagraph(), 12240, 15840, true);
    // In style mode a stored 0 opens as grey, and unchecking the box gives undefined, not 0.
    EXPECT_EQ(dialog.Box(paKeepIntact).checkState(), Qt::PartiallyChecked);
    dialog.Box(paKeepIntact).setCheckState(Qt::Unchecked);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[paKeepIntact]));
}

TEST_F(ParDialogTest, UndefinedFirstLineGivesTheOutdentBackToTheLeftIndent) {
    TParFormatingState format = PlainParagraph();
    format[paLeftIndent] = 1440;
    format[paFirstIndent] = -720;
    TParFormatDialog dialog(format, 12240, 15840, true);
    dialog.SetFirstLineUndefined();
    ASSERT_TRUE(dialog.Confirm());
    // With no first-line value left to hold the outdent, the left indent falls back to the
    // leftmost edge, 1440 - 720.
    EXPECT_EQ(dialog.Format()[paLeftIndent], 720);
    EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[paFirstIndent]));
}

TEST_F(ParDialogTest, InStyleModeFieldsAndTheLineSpacingCanBeMadeUndefined) {
    TParFormatDialog dialog(PlainParagraph(), 12240, 15840, true);
    dialog.SetUndefined(paSpaceBefore);
    dialog.SetUndefined(paAlignment);
    // Line spacing is a value and a flag that have meaning together, so one call clears both.
    dialog.SetSpacingUndefined();
    ASSERT_TRUE(dialog.Confirm());
    for (int attribute : {paSpaceBefore, paAlignment, paLineSpacing, paSpacingMultiple})
        EXPECT_FALSE(IsDefinedAttribute(dialog.Format()[attribute])) << attribute;
    EXPECT_EQ(dialog.Format()[paSpaceAfter], 0);
}

TEST_F(ParDialogTest, PasteTakesTheCopiedFormatButKeepsStyleAndTabs) {
    // Passed to both dialogs, so the copy travels through this object and no state is left for
    // other tests.
    TFormatClipboards clipboards;
    TParFormatingState centred = PlainParagraph();
    centred[paAlignment] = 1;
    centred[paSpaceAfter] = 240;
    centred[paStyle] = 3;
    {
        TParFormatDialog source(centred, 12240, 15840, false, nullptr, &clipboards);
        source.CopyFormat();
    }
    ASSERT_TRUE(clipboards.ParFilled);
    TParFormatingState own = PlainParagraph();
    own[paStyle] = 1;
    own[paTabTable] = 2;
    TParFormatDialog target(own, 12240, 15840, false, nullptr, &clipboards);
    target.PasteFormat();
    EXPECT_EQ(target.AlignmentList().currentIndex(), 1);
    ASSERT_TRUE(target.Confirm());
    EXPECT_EQ(target.Format()[paSpaceAfter], 240);
    // Style 3 and table -1 were in the copied format; the target keeps its own 1 and 2, because
    // paste takes over neither.
    EXPECT_EQ(target.Format()[paStyle], 1);
    EXPECT_EQ(target.Format()[paTabTable], 2);
}

TEST_F(ParDialogTest, ASpaceBeyondItsRangeIsReportedOnItsPage) {
    TParFormatDialog dialog(PlainParagraph(), 12240, 15840, false);
    dialog.SetPageIndex(1);
    Type(dialog.BeforeField(), "10000");
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(dialog.PageIndex(), 0);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    // The upper limit, 316.8 points, is 6336 twips, which is 40 percent of the page height of
    // 15840 given to the dialog.
    EXPECT_EQ(Ui->Asked()[0].Text, FmtStr(6100, "Space before paragraph", "0 pt", "316.8 pt"));
}

using PageDialogTest = DialogTest;

TEST_F(PageDialogTest, LandscapeLetterSwapsTheSidesAndStillShowsLetter) {
    TPageParams letter;
    TPageSettingsDialog dialog(letter);
    // The size is looked up by its portrait sides. The list must stay on this entry after the
    // swap, although the page is then 15840 wide.
    const int letterIndex = FindPageSize(12240, 15840);
    EXPECT_EQ(dialog.SizeList().currentIndex(), letterIndex);
    dialog.LandscapeButton().click();
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Params().PageWidth, 15840);
    EXPECT_EQ(dialog.Params().PageHeight, 12240);
    EXPECT_EQ(dialog.Params().Landscape, 1);
    EXPECT_EQ(dialog.SizeList().currentIndex(), letterIndex);
}

TEST_F(PageDialogTest, ChoosingASizeSetsWidthAndHeightAndTheMarginLimits) {
    TPageParams letter;
    TPageSettingsDialog dialog(letter);
    const int a5 = FindPageSize(8391, 11905);
    // Confirms that the lookup found the wanted size before its index is used to choose from the
    // list.
    ASSERT_EQ(GetPredefinedPageInfos(a5).Width, 8391);
    Choose(dialog.SizeList(), a5);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Params().PageWidth, GetPredefinedPageInfos(a5).Width);
    // The margin limit follows the new width: 8391 * 40 / 100 is 3356 twips, about 2.33 inches.
    EXPECT_EQ(dialog.MarginField(2).Max, MeasurementsManager().TwipsToHundredths(8391 * 40 / 100));
}

}  // namespace
