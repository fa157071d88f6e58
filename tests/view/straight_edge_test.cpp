/*
 * Plays mouse events on the ruler of an open document form and checks what they did to the
 * document. Each test loads a small RTF text, asks the ruler's geometry where a position in twips
 * lies in pixels, and sends the event there. The outcome is then read back from the saved RTF, the
 * page parameters, the ruler's own values, the commands run or the painted pixels.
 */
#include "view/straight_edge.h"

#include <QImage>
#include <QTest>

#include "model/color_manager.h"
#include "platform/color.h"
#include "view/document_form_fixture.h"
#include "view/ruler_scale.h"

namespace {

// The paragraphs differ in their left indent, 720 and 1440 twips; \pard clears the first one's
// settings before the second sets its own.
constexpr const char* kTwoParagraphs =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 \\li720 First paragraph\\par\\pard\\li1440 Second one\\par}";
constexpr const char* kWithStop =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 \\tx1440 Hello\\tab world\\par}";

class StraightEdgeTest : public DocumentFormTest {
protected:
    TStraightEdge& Ruler() { return Form().Ruler(); }
    const TRulerGeometry& Geometry() { return Ruler().Model().Geometry(); }
    // The horizontal position is in twips within the core, while y is already in widget pixels.
    QPoint CorePoint(std::int32_t twips, int y) { return {Geometry().CoreX(twips), y}; }
};

TEST_F(StraightEdgeTest, AClickInTheCoreSavesASnappedStop) {
    Open(kTwoParagraphs);
    // The unit decides where stops snap: 737 twips is 1.3 cm, and the stop is expected at 709,
    // which is 1.25 cm.
    Form().Options().Measurements = muCentimetres;
    QTest::mouseClick(&Ruler(), Qt::LeftButton, Qt::NoModifier, CorePoint(737, 10));  // 1.3 cm
    const std::string rtf = Rtf();
    EXPECT_NE(rtf.find("\\tx709"), std::string::npos) << rtf;
    // The click went to the caret's paragraph only.
    EXPECT_EQ(rtf.find("\\tx709"), rtf.rfind("\\tx709"));
}

TEST_F(StraightEdgeTest, DraggingAStopOffTheRulerRemovesIt) {
    Open(kWithStop);
    // The drag below needs the stop to be on the ruler already, so the test ends here if it is
    // not.
    ASSERT_EQ(Ruler().Model().Values().Tabs.Count(), 1);
    const QPoint stop = CorePoint(1440, 16);
    QTest::mousePress(&Ruler(), Qt::LeftButton, Qt::NoModifier, stop);
    // Proves that the press took hold of the existing stop; without it the moves below would test
    // something else.
    ASSERT_EQ(Ruler().Model().Drag().Kind, rhTabStop);
    // Only y changes, so it is the distance from the ruler that removes the stop, not a move along
    // it.
    QTest::mouseMove(&Ruler(), stop + QPoint(0, 60));
    QTest::mouseRelease(&Ruler(), Qt::LeftButton, Qt::NoModifier, stop + QPoint(0, 60));
    EXPECT_EQ(Rtf().find("\\tx1440"), std::string::npos);
    EXPECT_EQ(Ruler().Model().Values().Tabs.Count(), 0);
}

TEST_F(StraightEdgeTest, DraggingTheLeftMarginStopsAtFortyPercentAndGoesThroughTheHistory) {
    Open(kWithStop);
    // One pixel left of the core is the spot where the margin's edge can be gripped.
    const QPoint edge(Geometry().Core.Left - 1, 10);
    QTest::mousePress(&Ruler(), Qt::LeftButton, Qt::NoModifier, edge);
    // 11000 twips is far past the limit of 40 percent of the 12240 page width, so the margin stops
    // at 4896.
    QTest::mouseMove(&Ruler(), QPoint(Geometry().PageX(11000), 10));
    QTest::mouseRelease(&Ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(Geometry().PageX(11000), 10));
    EXPECT_EQ(Doc->PageParams().LeftMargin, 12240 * 40 / 100);
    EXPECT_NE(Rtf().find("\\margl4896"), std::string::npos);
    // One undo must bring back the whole drag, to the margin of 1800 the document opened with.
    Editing->History().Undo();
    EXPECT_EQ(Doc->PageParams().LeftMargin, 1800);
}

TEST_F(StraightEdgeTest, MixedIndentsAreGreyedAtTheFirstParagraphsValue) {
    Open(kTwoParagraphs);
    // The selection has to reach into both paragraphs, or there would be no two indents to differ.
    // It is written straight into the document, so the form is refreshed before the ruler's values
    // are read.
    Doc->Selection.Start = {.ParIndex = 0, .CharIndex = 2};
    Doc->Selection.End = {.ParIndex = 1, .CharIndex = 2};
    Form().Refresh();
    const TRulerValues& v = Ruler().Model().Values();
    EXPECT_TRUE(v.Differs(paLeftIndent));
    EXPECT_EQ(v.LeftIndent(), 720);
    const TRect box = Geometry().AdvancedLeftIndentBox;
    const QImage image = Ruler().grab().toImage();
    const TColor grey = TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(crRulerGrayedTabPosition)));
    // The middle of the box is sampled, away from its outline. The pixel is turned into a TColor
    // so that both sides compare as the same type.
    const QRgb pixel = image.pixel((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_EQ(TColor::FromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), grey);
}

TEST_F(StraightEdgeTest, DoubleClicksRunTheirCommands) {
    Open(kTwoParagraphs);
    std::vector<int> commands;
    // Collects the command numbers, so the test sees both which commands were asked for and in
    // what order.
    Form().RunCommand = [&commands](int command) { commands.push_back(command); };
    QTest::mouseDClick(&Ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(Geometry().LeftMarginArea.Right - 5, 10));
    const TRect box = Geometry().AdvancedLeftIndentBox;
    QTest::mouseDClick(&Ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(box.Left + 2, box.Top + 2));
    QTest::mouseDClick(&Ruler(), Qt::LeftButton, Qt::NoModifier, CorePoint(3000, 2));
    EXPECT_EQ(commands, (std::vector<int>{260, 9000, 9280}));
}

TEST_F(StraightEdgeTest, TheSelectorAdvancesTheKindOfNewStops) {
    Open(kTwoParagraphs);
    // The kind is static and outlives a ruler, so the test sets its own start and puts 0 back at
    // the end. Starting at 4 shows the wrap to 0 before the plain step to 1.
    TStraightEdge::SetTabKind(4);
    QTest::mouseClick(&Ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(TStraightEdge::TabKind(), 0);
    QTest::mouseClick(&Ruler(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(TStraightEdge::TabKind(), 1);
    TStraightEdge::SetTabKind(0);
}

}  // namespace
