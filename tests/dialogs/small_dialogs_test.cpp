/*
 * Covers the picture, font scaling, page numbering, date and time, and document properties
 * dialogs. Each is built from plain values, worked through its controls, and asked for its values
 * again. The checks centre on fields that depend on each other, accepted ranges, and conversions
 * that must survive the round trip.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "dialog_fixture.h"
#include "dialogs/date_time_dialog.h"
#include "dialogs/document_properties_dialog.h"
#include "dialogs/font_scaling_dialog.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/picture_dialog.h"

namespace {

using PictureDialogTest = DialogTest;

TEST_F(PictureDialogTest, AScaleSetsTheSizeAndASizeTheScale) {
    TPictureDialog dialog({2880, 1440, 100, 100});
    EXPECT_EQ(dialog.WidthField().text(), "2''");
    Type(dialog.ScaleWidthField(), "150");
    // Size and scale follow each other: 150 percent of 2880 twips is 4320, or three inches.
    EXPECT_EQ(dialog.WidthField().text(), "3''");
    Type(dialog.WidthField(), "1");
    // The other direction: one inch is 1440 of the original 2880 twips, so 50 percent.
    EXPECT_EQ(dialog.ScaleWidthField().Value(), 50);
    ASSERT_TRUE(dialog.Confirm());
    const TObjectSizeValues values = dialog.Values();
    EXPECT_EQ(values.ScaleX, 50);
    EXPECT_EQ(values.ScaleY, 100);
    // Width remains the unscaled size; resizing changes the scale alone.
    EXPECT_EQ(values.Width, 2880);
}

TEST_F(PictureDialogTest, APictureWithoutSizeOpensAndKeepsItsSize) {
    // A zero size gives nothing to compute a scale from, yet the dialog must open and still accept
    // a typed scale.
    TPictureDialog dialog({0, 0, 100, 100});
    Type(dialog.ScaleHeightField(), "200");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Values().Width, 0);
    EXPECT_EQ(dialog.Values().ScaleY, 200);
}

using SmallDialogTest = DialogTest;

TEST_F(SmallDialogTest, ScalingTakesAWholePercentFrom1To1000) {
    TFontScalingDialog dialog(200);
    EXPECT_EQ(dialog.Field().text(), "200%");
    // One past the upper limit is refused, and the same dialog can then be corrected and
    // confirmed.
    Type(dialog.Field(), "1001");
    EXPECT_FALSE(dialog.Confirm());
    Type(dialog.Field(), "150");
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Percent(), 150);
}

TEST_F(SmallDialogTest, PageNumberFormatsAreShownByTheirFirstSevenNumbers) {
    EXPECT_TRUE(PageNumberSample(0).startsWith("1, 2, 3"));
    EXPECT_TRUE(PageNumberSample(4).startsWith("I, II, III, IV, V, VI, VII"));
    EXPECT_TRUE(PageNumberSample(1).startsWith("a, b, c"));
    // The sample ends in an ellipsis character to show that the numbering goes on.
    EXPECT_TRUE(PageNumberSample(4).endsWith(QChar(0x2026)));
}

TEST_F(SmallDialogTest, PageNumberingEnablesItsControlsWithTheBoxAndTakesTheFields) {
    TPageNumOptions options;
    TPageNumberingDialog dialog(options);
    EXPECT_FALSE(dialog.StartField().isEnabled());
    dialog.NumberBox().click();
    EXPECT_TRUE(dialog.StartField().isEnabled());
    // The largest 32-bit signed integer must pass through the field without overflowing.
    Type(dialog.StartField(), "2147483647");
    Type(dialog.HideField(), "2147483647");
    Choose(dialog.AlignmentList(), 4);
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_TRUE(dialog.Options().ProvideNum);
    EXPECT_EQ(dialog.Options().StartFrom, 2147483647);
    EXPECT_EQ(dialog.Options().HideNums, 2147483647);
    EXPECT_EQ(dialog.Options().PageNumAlign, 4);
    // Zero lies below the range for the starting number.
    Type(dialog.StartField(), "0");
    EXPECT_FALSE(dialog.Confirm());
}

TEST_F(SmallDialogTest, DateAndTimeMovesTheDefaultMarks) {
    // The first group holds the selected format, the default date row and the default time row.
    TDateTimeDialog dialog({3, 0, 24}, {2026, 12, 19, 14, 5, 9, 0});
    EXPECT_EQ(dialog.FormatList().currentRow(), 3);
    EXPECT_TRUE(dialog.FormatList().item(0)->text().startsWith("D"));
    EXPECT_TRUE(dialog.FormatList().item(3)->text().contains("Saturday, 19 December 2026"));
    // Each default is taken from the row selected at the time of the call, so the row changes
    // between the two: 3 for the date, 25 for the time.
    dialog.MakeDefaultDate();
    dialog.FormatList().setCurrentRow(25);
    dialog.MakeDefaultTime();
    const TDateTimeChoice choice = dialog.Choice();
    EXPECT_EQ(choice.Format, 25);
    EXPECT_EQ(choice.DefaultDate, 3);
    EXPECT_EQ(choice.DefaultTime, 25);
    // The "D" mark has left row 0, since the default date is now row 3.
    EXPECT_FALSE(dialog.FormatList().item(0)->text().startsWith("D"));
}

TEST_F(SmallDialogTest, PropertiesComeBackWholeWithTheCommentsLines) {
    TDocumentProperties properties{"Report", "Sales", "Ann", "q1", "one\r\ntwo"};
    TDocumentPropertiesDialog dialog(properties);
    // The edit control works with bare line feeds, while the properties store CR LF; the text is
    // converted on the way in and back on the way out.
    EXPECT_EQ(dialog.Comment().toPlainText(), "one\ntwo");
    EXPECT_EQ(dialog.Properties(), properties);
    dialog.Line(0).setText("Summary");
    dialog.Comment().setPlainText("one\ntwo\nthree");
    EXPECT_EQ(dialog.Properties().Title, "Summary");
    EXPECT_EQ(dialog.Properties().Comment, "one\r\ntwo\r\nthree");
}

}  // namespace
