/*
 * Checks the ruler's arithmetic and mouse handling without opening a window. The scale functions
 * are called directly with twips, 1440 to the inch, while the model is given page values and then
 * driven with client points. A gesture runs from ButtonDown through MouseMove to ButtonUp, and a
 * TRulerChange describes its result. The model does not take that result over: a test that wants
 * to go on from it must set the values again, otherwise the next gesture starts from the old ones.
 */
#include <gtest/gtest.h>

#include "view/ruler_drag.h"
#include "view/ruler_hints.h"
#include "view/ruler_scale.h"

namespace {

// The positions x, magnet and snapped are in twips. An empty magnet leaves only the grid to snap
// to.
struct SnapCase {
    std::int32_t x;
    int unit;
    std::optional<std::int32_t> magnet;
    std::int32_t snapped;
};
// The grid is half a subdivision. A centimetre is about 567 twips with four subdivisions, so the
// step is about 70.9: 737 is nearest to ten steps, 709, and -40 rounds away from zero to one step,
// -71. With inches the step is 90, so for x = 100 a magnet at 101 wins, while one at 300 loses to
// the grid at 90.
const SnapCase kSnaps[] = {
    {737, muCentimetres, std::nullopt, 709},   // 1.3 cm lands on 1.25 cm
    {567, muCentimetres, std::nullopt, 567},
    {100, muInches, std::nullopt, 90},         // 1/16 inch
    {100, muInches, 101, 101},                 // the magnet is nearer than the grid
    {100, muInches, 300, 90},
    {70, muPoints, std::nullopt, 60},          // 3 points
    {130, muPicas, std::nullopt, 120},         // half a pica
    {-40, muCentimetres, std::nullopt, -71},
};

TEST(RulerScale, SnapsToHalfSubdivisionsUnlessTheMagnetIsNearer) {
    for (const auto& c : kSnaps) EXPECT_EQ(SnapToScale(c.x, c.unit, c.magnet), c.snapped) << c.x << " unit " << c.unit;
}

TEST(RulerScale, NumbersSpreadAndTicksThinAtSmallZooms) {
    // This is pixels per twip at full zoom, which makes a centimetre about 38 pixels wide. At a
    // quarter of that, an inch still has 24 pixels and keeps four subdivisions, while a centimetre
    // has to drop to two and is numbered only every second time.
    const double at100 = 96.0 / 1440;
    EXPECT_EQ(ScaleStepsFor(muCentimetres, at100).NumberStep, 1);
    EXPECT_EQ(ScaleStepsFor(muCentimetres, at100).Subdivisions, 4);
    const TScaleSteps small = ScaleStepsFor(muCentimetres, at100 * 0.25);  // 9.4 pixels a centimetre
    EXPECT_EQ(small.NumberStep, 2);
    EXPECT_EQ(small.Subdivisions, 2);
    EXPECT_EQ(ScaleStepsFor(muInches, at100 * 0.25).Subdivisions, 4);
}

TEST(RulerScale, ValuesInTheUnit) {
    // 709 / 567 is 1.2504 and shows as 1.25. Trailing zeros are dropped, so a whole inch reads
    // "1", and 240 twips at 20 to the point read "12".
    EXPECT_EQ(RulerValueText(709, muCentimetres), "1.25");
    EXPECT_EQ(RulerValueText(1440, muInches), "1");
    EXPECT_EQ(RulerValueText(720, muInches), "0.5");
    EXPECT_EQ(RulerValueText(240, muPoints), "12");
    EXPECT_STREQ(RulerUnitSuffix(muInches), "''");
}

// A letter page with 1.25-inch margins at 96 dots per inch, its left edge at x 24.
TRulerValues LetterPage() {
    TRulerValues v;
    v.Common = TParFormatingState::Undefined();
    // Both sets get zero indents, so the markers start at the edges of the text. The other
    // attributes of Common stay undefined.
    for (TParFormatingState* f : {&v.Common, &v.First}) {
        (*f)[paFirstIndent] = 0;
        (*f)[paLeftIndent] = 0;
        (*f)[paRightIndent] = 0;
    }
    return v;
}

class RulerModelTest : public ::testing::Test {
protected:
    void SetUp() override { Set(LetterPage()); }
    void Set(const TRulerValues& v) { Model.SetValues(v, TRulerFrame{}); }
    // Turns twips measured from the left edge of the text into a client x, so that the tests can
    // aim at document positions.
    int CoreX(std::int32_t twips) const { return Model.Geometry().CoreX(twips); }
    TRulerModel Model;
};

TEST_F(RulerModelTest, HitKindsAcrossTheRuler) {
    const TRulerGeometry& g = Model.Geometry();
    const int coreLeft = g.Core.Left, coreRight = g.Core.Right;
    // The page starts at x 24, and its margin of 1800 twips is 120 pixels at 96 dots per inch.
    EXPECT_EQ(coreLeft, 24 + 120);
    struct HitCase { TPoint p; TRulerHit kind; };
    const HitCase cases[] = {
        {{3, 3}, rhSelector},
        {{60, 12}, rhLeftMargin},
        {{coreLeft - 2, 10}, rhLeftMarginEdge},
        {{coreLeft + 100, 12}, rhCore},
        {{coreLeft + 100, 2}, rhAboveCore},
        {{coreRight + 1, 10}, rhRightMarginEdge},
        {{coreRight + 30, 12}, rhRightMargin},
        {{coreLeft, 3}, rhFirstLineIndent},
        {{coreLeft, 14}, rhLeftIndent},
        {{coreLeft, 20}, rhAdvancedLeftIndent},
        {{coreRight, 14}, rhRightIndent},
        {{coreLeft, 30}, rhNothing},
    };
    // At the same x the height decides: on the left edge of the text, y 3 is the first line
    // marker, 14 the left indent, 20 the box below it, and 30 is off the ruler.
    for (const auto& c : cases) EXPECT_EQ(Model.HitTest(c.p).Kind, c.kind) << c.p.X << "," << c.p.Y;
}

TEST_F(RulerModelTest, AClickOnTheCoreAddsAStopOfTheSelectorsKindOnlyWhereNoneIs) {
    // The click lands on a whole pixel near 737 twips and snaps to 709, the nearest eighth of a
    // centimetre.
    const int x = CoreX(737);
    const TRulerChange change = Model.ButtonDown({x, 12}, tkRight, muCentimetres);
    ASSERT_EQ(change.Kind, TRulerChange::Tabs);
    ASSERT_EQ(change.Table.Count(), 1);
    EXPECT_EQ(change.Table.GetTabStops(0).Position(), 709);
    EXPECT_EQ(change.Table.GetTabStops(0).Kind(), tkRight);

    TRulerValues v = LetterPage();
    v.Tabs = change.Table;
    Set(v);
    // 700 snaps to 709 as well, where the stop just added stands, so no new one is offered. 1000
    // snaps to a free place and gives a second stop.
    EXPECT_FALSE(Model.NewStopAt(CoreX(700), muCentimetres));
    EXPECT_EQ(Model.ButtonDown({CoreX(1000), 12}, tkLeft, muCentimetres).Table.Count(), 2);
}

TEST_F(RulerModelTest, AFullTableRefusesAnotherStop) {
    TRulerValues v = LetterPage();
    for (int i = 1; i <= kMaxTabStops; ++i) v.Tabs.Add(TTabStop::Make(i * 100));
    Set(v);
    // The refusal has a kind of its own, so the caller can tell a full table from a click that
    // changes nothing.
    EXPECT_EQ(Model.ButtonDown({CoreX(7000) + 5, 12}, tkLeft, muInches).Kind, TRulerChange::TooManyStops);
}

TEST_F(RulerModelTest, MarginDragStopsAtFortyPercentOfThePage) {
    // One pixel outside the text grabs the margin's edge. The drag to 9000 twips is held at 4896,
    // which is 40 per cent of 12240, and the change also carries the untouched right margin.
    Model.ButtonDown({Model.Geometry().Core.Left - 1, 10}, 0, muInches);
    ASSERT_TRUE(Model.Dragging());
    EXPECT_TRUE(Model.MouseMove({Model.Geometry().PageX(9000), 12}, muInches));
    const TRulerChange change = Model.ButtonUp();
    ASSERT_EQ(change.Kind, TRulerChange::Margins);
    EXPECT_EQ(change.LeftMargin, 12240 * 40 / 100);
    EXPECT_EQ(change.RightMargin, 1800);
}

TEST_F(RulerModelTest, IndentDragsMoveTheRightValues) {
    // The left marker keeps the first line in place; the box below moves both.
    Model.ButtonDown({CoreX(0), 14}, 0, muInches);
    // The first line indent counts from the left indent, so moving the latter to 720 needs -720 to
    // keep the first line at 0. The right indent stays undefined, which marks it as not changed.
    Model.MouseMove({CoreX(720), 14}, muInches);
    TRulerChange change = Model.ButtonUp();
    ASSERT_EQ(change.Kind, TRulerChange::Indents);
    EXPECT_EQ(change.ParChanges[paLeftIndent], 720);
    EXPECT_EQ(change.ParChanges[paFirstIndent], -720);
    EXPECT_FALSE(change.ParChanges.IsDefined(paRightIndent));

    Model.ButtonDown({CoreX(0), 20}, 0, muInches);
    Model.MouseMove({CoreX(720), 20}, muInches);
    change = Model.ButtonUp();
    // The box leaves the first line indent at 0, so the first line moves along to 720. The drag
    // started at 0 again because the earlier change was not set in the model.
    EXPECT_EQ(change.ParChanges[paLeftIndent], 720);
    EXPECT_EQ(change.ParChanges[paFirstIndent], 0);

    // The first line may go out into the margin, but not past the page's edge.
    Model.ButtonDown({CoreX(0), 3}, 0, muInches);
    // This x lies left of the page, which begins at 24. The indent stops at -1800, the full width
    // of the margin.
    Model.MouseMove({2, 3}, muInches);
    EXPECT_EQ(Model.ButtonUp().ParChanges[paFirstIndent], -1800);

    Model.ButtonDown({Model.Geometry().Core.Right, 14}, 0, muInches);
    // The text is 8640 twips wide, and the right indent is measured inwards from its right edge,
    // so dropping the marker at 7200 gives 1440.
    Model.MouseMove({CoreX(8640 - 1440), 14}, muInches);
    change = Model.ButtonUp();
    EXPECT_EQ(change.ParChanges[paRightIndent], 1440);
    EXPECT_FALSE(change.ParChanges.IsDefined(paLeftIndent));
}

TEST_F(RulerModelTest, ATabDragKeepsOffOtherStopsAndRemovesOffTheRuler) {
    TRulerValues v = LetterPage();
    v.Tabs.Add(TTabStop::Make(1440, tkCentred, tlDots));
    v.Tabs.Add(TTabStop::Make(2880));
    Set(v);
    Model.ButtonDown({CoreX(1440), 16}, 0, muInches);
    ASSERT_EQ(Model.Drag().Kind, rhTabStop);
    Model.MouseMove({CoreX(2160), 15}, muInches);
    Model.MouseMove({CoreX(2880), 15}, muInches);  // taken: the stop stays at 2160
    TRulerChange change = Model.ButtonUp();
    ASSERT_EQ(change.Kind, TRulerChange::Tabs);
    ASSERT_EQ(change.Table.Count(), 2);
    EXPECT_EQ(change.Table.GetTabStops(0), TTabStop::Make(2160, tkCentred, tlDots));

    // The model still holds the stops at 1440 and 2880 that were set at the start. Pulling the
    // second one down to y 60 takes it off the ruler: the guide line disappears, and the release
    // returns a table without it.
    Model.ButtonDown({CoreX(2880), 16}, 0, muInches);
    Model.MouseMove({CoreX(2880), 60}, muInches);
    EXPECT_FALSE(Model.GuideX());
    change = Model.ButtonUp();
    ASSERT_EQ(change.Table.Count(), 1);
    EXPECT_EQ(change.Table.GetTabStops(0).Position(), 1440);
}

TEST_F(RulerModelTest, ADragThatEndsWhereItStartedChangesNothing) {
    Model.ButtonDown({CoreX(0), 14}, 0, muInches);
    // One pixel is 15 twips, which snaps back to 0, so the release reports no change.
    Model.MouseMove({CoreX(0) + 1, 14}, muInches);
    EXPECT_EQ(Model.ButtonUp().Kind, TRulerChange::None);
}

TEST_F(RulerModelTest, HintsCarryTheValueAndTheDifference) {
    TRulerValues v = LetterPage();
    // An undefined common value means that the selected paragraphs differ. The marker then stands
    // at the first paragraph's value, and the hint adds the note about the difference.
    v.Common[paLeftIndent] = kUndefinedAttribute;
    v.First[paLeftIndent] = 1440;
    Set(v);
    const TRulerHitResult left = Model.HitTest({CoreX(1440), 14});
    ASSERT_EQ(left.Kind, rhLeftIndent);
    EXPECT_EQ(RulerHintText(Model, left, CoreX(1440), muInches),
              "Left indent (1'') (selected paragraphs have not the same value of left indent each)");
    // The hint gives the width of the margin and not the place of the pointer: 1800 twips are
    // 3.175 cm, shown as 3.18.
    EXPECT_EQ(RulerHintText(Model, {rhLeftMargin}, 40, muCentimetres), "Page left margin (3.18 cm)");
    EXPECT_EQ(RulerHintText(Model, {rhCore}, CoreX(737), muCentimetres), "Add new tab position: 1.25 cm");
    EXPECT_EQ(RulerHintText(Model, {rhSelector}, 3, muCentimetres), "Tab selector switch");
}

TEST(RulerTabKind, CyclesThroughTheFiveKinds) {
    EXPECT_EQ(NextTabKind(0), 1);
    // The kinds run from 0 to 4, so the last one leads back to the first.
    EXPECT_EQ(NextTabKind(4), 0);
}

}  // namespace
