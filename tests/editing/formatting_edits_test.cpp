/*
 * Checks formatting edits sent through ExecuteEdit, along with the pure functions that compute
 * stepped character values and resolve paragraph indents. The usual path is to fill the document,
 * describe the edit in a TEditArgs and pass it to RunUndoable, which leaves the document in its
 * edited state for the final expectations. Edits that are expected to return false call
 * ExecuteEdit directly, because RunUndoable requires success.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/character_steps.h"
#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "editing/format_style_list_operation.h"
#include "editing/paragraph_formatting.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/content_builder.h"
#include "model/style.h"
#include "model/style_list.h"
#include "support/headless_ui_scope.h"

namespace {

class FormattingEditsTest : public EditingTest {
protected:
    void SetUp() override {
        // Puts a style without a base (-1) in the list before the test body runs, so base 0 and
        // next style 0 below refer to an existing entry.
        AddStyle("Normal", -1);
    }

    // Runs the edit, checks that one undo restores the document exactly and redoes it again.
    void RunUndoable(int code, const TEditArgs& args) {
        // The images cover contents and paragraph formats, not styles or document defaults, so
        // tests that change those check them afterwards. A failing ASSERT_TRUE leaves only this
        // helper, and the calling test carries on.
        const TDocumentImage before = ImageOf(Doc);
        ASSERT_TRUE(ExecuteEdit(History, code, args));
        const TDocumentImage after = ImageOf(Doc);
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
        History.Redo();
        EXPECT_EQ(ImageOf(Doc), after);
    }
    TParFormatingState& Format(std::int32_t par) { return Doc.GetParagraphs(par).ParFormat; }
    std::int32_t CharAttribute(std::int32_t par, std::int32_t offset, int attribute) {
        return Doc.GetParagraphs(par).GetCharFormatAt(offset + 1)[attribute];
    }
    static TEditArgs Range(TEditPosition from, TEditPosition to) {
        TEditArgs args;
        args.From = from;
        args.To = to;
        return args;
    }
    std::int32_t AddStyle(const std::string& name, std::int32_t base) {
        auto style = std::make_unique<TStyle>();
        style->Name = name;
        style->BaseStyle = base;
        // The list takes ownership of the style. Its index is read back from the paStyle field of
        // the added entry and serves as the argument of GetStyles.
        return Doc.Styles().Add(std::move(style)).ParFormat[paStyle];
    }

    THeadlessUiScope Ui;
};

TEST(CharacterSteps, NewValues) {
    struct TCase {
        int Attribute;
        std::int32_t Current, Step, Expected;
    };
    // Plain steps are added and held within limits: 2 stays 2 going down and 2000 stays 2000 going
    // up. Standard sizes move to the next entry, 24 to 22 or 23 to 24, and stay put at the ends,
    // 12 and 144. Scale steps carry a percentage above kScaleStepBase: 150 turns 20 into 30, while
    // 1 percent would fall below the minimum and gives 2. Expansion lands on a multiple of the
    // step, so 29 + 20 = 49 becomes 40.
    for (const TCase& c : {
             TCase{caSize, 20, 2, 22}, TCase{caSize, 24, 2, 26}, TCase{caSize, 2, -2, 2},
             TCase{caSize, 2000, 2, 2000}, TCase{caSize, 24, kStepToSmallerStandardSize, 22},
             TCase{caSize, 23, kStepToLargerStandardSize, 24}, TCase{caSize, 12, kStepToSmallerStandardSize, 12},
             TCase{caSize, 144, kStepToLargerStandardSize, 144}, TCase{caSize, 20, kScaleStepBase + 150, 30},
             TCase{caSize, 20, kScaleStepBase + 1, 2}, TCase{caExpansion, 29, 20, 40},
             TCase{caExpansion, 19990, 20, 20000}, TCase{caVerticalOffset, 1000, 1, 1000},
             TCase{caVerticalOffset, 3, -1, 2},
         }) {
        EXPECT_EQ(SteppedCharValue(c.Attribute, c.Current, c.Step), c.Expected)
            << c.Attribute << " " << c.Current << " " << c.Step;
    }
}

TEST_F(FormattingEditsTest, GrowFontSizeStepsEachRunFromItsOwnSize) {
    SetParagraphs({TContentBuilder().Tag(caSize, 20).Text("ten").Tag(caSize, 24).Text("twelve").Bytes()});
    // The range covers both runs, 3 + 6 characters. Offset 3, read below, is the first character
    // of "twelve", the one that started at 24.
    TEditArgs args = Range({0, 0}, {0, 9});
    args.Attribute = caSize;
    args.Step = 2;
    RunUndoable(ecStepCharAttribute, args);
    EXPECT_EQ(CharAttribute(0, 0, caSize), 22);
    EXPECT_EQ(CharAttribute(0, 3, caSize), 26);
}

TEST_F(FormattingEditsTest, AStepWithoutSelectionChangesTheCaretFormat) {
    SetTexts({"text"});
    Doc.CaretFormat.Char[caSize] = 24;
    TEditArgs args = Range({0, 2}, {0, 2});
    args.Attribute = caSize;
    args.Step = 2;
    // With an empty range no text changes, so the edit returns false although it did raise the
    // caret size from 24 to 26. The state flag is what reports that change.
    EXPECT_FALSE(ExecuteEdit(History, ecStepCharAttribute, args));
    EXPECT_EQ(Doc.CaretFormat.Char[caSize], 26);
    EXPECT_TRUE(Doc.HasDocState(dsCaretFormatChanged));
}

TEST_F(FormattingEditsTest, IndentStepsAndBullets) {
    struct TCase {
        const char* Name;
        std::int32_t First, Left;
        std::vector<std::pair<int, std::int32_t>> Steps;  // mode, step
        std::int32_t ExpectedFirst, ExpectedLeft, ExpectedBullet;
    };
    for (const TCase& c : {
             // Left indents are held between 0 and 8640: 8000 + 720 = 8720 is cut to 8640. A first
             // line that would start left of 0 loses its outdent, as when left returns to 0 with
             // first at -360. Bullets keep the first line's start and hang the text by 270: over
             // an outdent, 720 - 360 = 360 is the start, so left becomes 360 + 270 = 630.
             // Switching them off takes the 270 away again.
             TCase{"increase with an outdent", -360, 360, {{ismLeftIndent, 720}}, -360, 1080, 0},
             TCase{"increase then decrease", -360, 360, {{ismLeftIndent, 720}, {ismLeftIndent, -720}}, -360, 360, 0},
             TCase{"decrease below the outdent", -360, 0, {{ismLeftIndent, 720}, {ismLeftIndent, -720}}, 0, 0, 0},
             TCase{"never below zero", 0, 0, {{ismLeftIndent, -720}}, 0, 0, 0},
             TCase{"never past the text width", 0, 8000, {{ismLeftIndent, 720}}, 0, 8640, 0},
             TCase{"outdent keeps the first line", 0, 0, {{ismFirstLineOutdent, 720}}, -720, 720, 0},
             TCase{"bullets on", 0, 720, {{ismBulletsOn, 0}}, -270, 990, 1},
             TCase{"bullets on over an outdent", -360, 720, {{ismBulletsOn, 0}}, -270, 630, 1},
             TCase{"bullets on and off", 0, 720, {{ismBulletsOn, 0}, {ismBulletsOff, 0}}, 0, 720, 0},
         }) {
        SCOPED_TRACE(c.Name);
        SetTexts({"one"});
        Format(0)[paFirstIndent] = c.First;
        Format(0)[paLeftIndent] = c.Left;
        for (const auto& [mode, step] : c.Steps) {
            // An empty range is enough, because indent steps work on the whole paragraph that
            // holds it.
            TEditArgs args = Range({0, 0}, {0, 0});
            args.Flags = mode;
            args.Step = step;
            // The result is not checked here, since a case such as "never below zero" ends with
            // the values it began with.
            ExecuteEdit(History, ecStepIndents, args);
        }
        EXPECT_EQ(Format(0)[paFirstIndent], c.ExpectedFirst);
        EXPECT_EQ(Format(0)[paLeftIndent], c.ExpectedLeft);
        EXPECT_EQ(Format(0)[paBullet], c.ExpectedBullet);
    }
}

TEST_F(FormattingEditsTest, IndentStepsWorkByRunsAndUndoAsOne) {
    SetTexts({"a", "b", "c"});
    // These indents replace the 0, 100, 200 given by the fixture. They form two runs, 0 and 720,
    // and each moves from its own value, yet one operation records the whole edit.
    Format(0)[paLeftIndent] = 0;
    Format(1)[paLeftIndent] = 720;
    Format(2)[paLeftIndent] = 720;
    TEditArgs args = Range({0, 0}, {2, 0});
    args.Flags = ismLeftIndent;
    args.Step = 720;
    RunUndoable(ecStepIndents, args);
    EXPECT_EQ(Format(0)[paLeftIndent], 720);
    EXPECT_EQ(Format(1)[paLeftIndent], 1440);
    EXPECT_EQ(Format(2)[paLeftIndent], 1440);
    EXPECT_EQ(History.OperationCount(), 1);
}

TEST(ParagraphChanges, IndentsAreReadTogether) {
    struct TCase {
        const char* Name;
        std::int32_t First, Left;          // current
        std::int32_t GivenFirst, GivenLeft;  // kUndefinedAttribute: not given
        std::int32_t ResolvedFirst, ResolvedLeft;
    };
    constexpr std::int32_t u = kUndefinedAttribute;
    for (const TCase& c : {
             // A given left indent means the leftmost edge of the paragraph. With an outdent of
             // 360, an edge of 1000 needs a left indent of 1360, so that the first line starts at
             // 1000. A new first indent alone keeps that edge: -360 on a left of 720 moves left to
             // 1080, and going from -360 to 200 moves it from 720 to 360. When both are given they
             // are taken as they are, and values equal to the current ones come back undefined.
             TCase{"both given", -360, 720, 0, 100, 0, 100},
             TCase{"left edge with an outdent", -360, 720, u, 1000, u, 1360},
             TCase{"left edge without outdent", 200, 720, u, 1000, u, 1000},
             TCase{"outdent keeps the edge", 0, 720, -360, u, -360, 1080},
             TCase{"indent keeps the edge", -360, 720, 200, u, 200, 360},
             TCase{"equal values are dropped", 0, 720, 0, 720, u, u},
         }) {
        TParFormatingState current = DefaultParFormat();
        current[paFirstIndent] = c.First;
        current[paLeftIndent] = c.Left;
        // Starting from undefined values marks the other attributes as not given.
        TParFormatingState given = TParFormatingState::Undefined();
        given[paFirstIndent] = c.GivenFirst;
        given[paLeftIndent] = c.GivenLeft;
        const TParFormatingState resolved = ResolveParChanges(current, given);
        EXPECT_EQ(resolved[paFirstIndent], c.ResolvedFirst) << c.Name;
        EXPECT_EQ(resolved[paLeftIndent], c.ResolvedLeft) << c.Name;
    }
}

TEST_F(FormattingEditsTest, ApplyingAStyleKeepsLocalFormatting) {
    SetParagraphs({TContentBuilder().Text("plain ").Tag(caBold, 1).Text("bold").Tag(caBold, 0).Text(" end").Bytes()});
    const std::int32_t quote = AddStyle("Quote", -1);
    Doc.Styles().GetStyles(quote).CharFormat[caItalic] = 1;
    Doc.Styles().GetStyles(quote).ParFormat[paAlignment] = 1;
    // The range is empty, yet the style reaches the whole paragraph, as the italic first character
    // shows.
    TEditArgs args = Range({0, 0}, {0, 0});
    args.Value = quote;
    args.Flags = 1;
    RunUndoable(ecApplyStyle, args);
    EXPECT_EQ(Format(0)[paStyle], quote);
    EXPECT_EQ(Format(0)[paAlignment], 1);
    EXPECT_EQ(CharAttribute(0, 0, caItalic), 1);
    // Offset 6 is the "b" of "bold", just behind the six characters of "plain ". Its local bold
    // must survive the style.
    EXPECT_EQ(CharAttribute(0, 6, caBold), 1);
    EXPECT_EQ(CharAttribute(0, 0, caBold), 0);
}

TEST_F(FormattingEditsTest, EnterAtAHeadingsEndGivesTheNextStyle) {
    const std::int32_t heading = AddStyle("Heading 1", -1);
    Doc.Styles().GetStyles(heading).NextStyle = 0;
    Doc.Styles().GetStyles(heading).ParFormat[paSpaceBefore] = 240;
    // Offset 5 is the end of "Title", where the new paragraph takes the next style. Offset 2
    // splits the heading, and its second half stays a heading.
    for (const std::int32_t offset : {5, 2}) {
        SetTexts({"Title"});
        Format(0)[paStyle] = heading;
        // The text input below carries no range, so the caret and an empty selection are planted
        // in the applier.
        Applier.CaretNow = {0, offset, 0};
        Applier.SelectionNow = {0, offset, 0, offset};
        TEditArgs enter;
        enter.Text = "\r";
        ASSERT_TRUE(ExecuteEdit(History, ecTextInput, enter));
        EXPECT_EQ(Format(1)[paStyle], offset == 5 ? 0 : heading) << offset;
    }
}

TEST_F(FormattingEditsTest, ResetToTheStyleUndoesLocalFormatting) {
    SetParagraphs({TContentBuilder().Tag(caBold, 1).Text("bold").Bytes(), TContentBuilder().Text("x").Bytes()});
    Format(0)[paAlignment] = 2;
    TEditArgs fonts = Range({0, 0}, {1, 1});
    // With this flag the reset touches character formatting alone, so the alignment of 2 remains.
    // The second reset, without the flag, clears the alignment.
    fonts.Flags = 1;
    RunUndoable(ecResetFormat, fonts);
    EXPECT_EQ(CharAttribute(0, 0, caBold), 0);
    EXPECT_EQ(Format(0)[paAlignment], 2);
    TEditArgs paragraphs = Range({0, 0}, {1, 1});
    RunUndoable(ecResetFormat, paragraphs);
    EXPECT_EQ(Format(0)[paAlignment], 0);
}

TEST_F(FormattingEditsTest, UpdateStyleTakesTheSelectionsFormat) {
    SetTexts({"one", "two"});
    const std::int32_t quote = AddStyle("Quote", 0);
    Format(0)[paStyle] = quote;
    Format(0)[paAlignment] = 1;
    RunUndoable(ecUpdateStyle, Range({0, 0}, {0, 3}));
    // The undo and redo images do not include styles, so the updated style is read directly, after
    // the redo.
    EXPECT_EQ(Doc.Styles().GetStyles(quote).ParFormat[paAlignment], 1);
}

TEST_F(FormattingEditsTest, UpdateStyleRefusesMixedStyles) {
    SetTexts({"one", "two"});
    Format(0)[paStyle] = AddStyle("Quote", 0);
    // The range spans a "Quote" paragraph and one with another style. The edit is refused with a
    // single message and returns false.
    EXPECT_FALSE(ExecuteEdit(History, ecUpdateStyle, Range({0, 0}, {1, 3})));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, ExpandLineBreaks(FmtStr(2685, GetStr(4275))));
}

TEST_F(FormattingEditsTest, DefaultLanguageCodingSetsEveryCharactersLanguage) {
    SetTexts({"one", "two"});
    // No range is set, but the edit reaches the second paragraph too.
    TEditArgs args;
    args.Value = 1049;
    RunUndoable(ecDefaultLanguage, args);
    EXPECT_EQ(Doc.Defaults.DefaultLanguageCoding, 1049);
    EXPECT_EQ(CharAttribute(1, 1, caLanguage), 1049);
    // The language is already the default, so a repeat has nothing to change and returns false.
    EXPECT_FALSE(ExecuteEdit(History, ecDefaultLanguage, args));
}

TEST_F(FormattingEditsTest, PageSettingsUndo) {
    TEditArgs args;
    // Starting from the current settings makes the left margin the single difference. Document
    // images leave page settings out, so the margin itself is compared before and after Undo.
    args.PageParams = Doc.PageParams();
    args.PageParams.LeftMargin = 720;
    ASSERT_TRUE(ExecuteEdit(History, ecPageSettings, args));
    EXPECT_EQ(Doc.PageParams().LeftMargin, 720);
    History.Undo();
    EXPECT_EQ(Doc.PageParams().LeftMargin, 1800);
}

}  // namespace
