/*
 * Checks the calculate command against a real document: what it evaluates, where the result goes
 * and what the user is told. The fixture sets a selection or caret, runs the command with its own
 * settings and a beep counter, and the tests read back the text, the selection, the clipboard and
 * the messages shown. Later tests cover inserting functions, the function list and the evaluator
 * that editing uses.
 */
#include "tools/calculate_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/block_fixture.h"
#include "foundation/string_table.h"
#include "layout/selection.h"
#include "tools/calculator_evaluator.h"
#include "tools/calculator_functions.h"
#include "tools/function_insertion.h"
#include "support/headless_ui_scope.h"

namespace {

class CalculateCommandTest : public BlockTest {
protected:

    void Select(std::int32_t startPar, std::int32_t from, std::int32_t endPar, std::int32_t to) {
        SetSelection(Doc, At(startPar, from), At(endPar, to), 0);
    }
    void PlaceCaret(std::int32_t par, std::int32_t offset) { SetCaretAt(Doc, par, offset, 0, kNeverPreviousLine); }
    TCalculateOutcome Run() {
        return Calculate(Editing->History(), Settings, Clipboard, [this] { ++Beeps; });
    }
    // The indexes count plain text, without formatting tags. A selection over several paragraphs
    // gives a marker instead, since its end index belongs to another paragraph's text.
    std::string Selected() const {
        if (Doc.Selection.Start.ParIndex != Doc.Selection.End.ParIndex) return "<paragraphs>";
        const TFlexibleString& plain = Doc.GetParagraphs(Doc.Selection.Start.ParIndex).PlainText();
        return std::string(reinterpret_cast<const char*>(plain.Data()) + Doc.Selection.Start.CharIndex,
                           static_cast<std::size_t>(Doc.Selection.End.CharIndex - Doc.Selection.Start.CharIndex));
    }

    TCalculatorSettings Settings;
    THeadlessUiScope Ui;
    int Beeps = 0;
};

// With only a caret, the first run just selects what it found and leaves the text alone; the
// second run evaluates that selection. One undo must therefore bring back the whole expression.
TEST_F(CalculateCommandTest, DetectsThenReplacesTheExpressionInOneUndoableStep) {
    Fill({"2+3*4"});
    PlaceCaret(0, 5);
    EXPECT_EQ(Run(), TCalculateOutcome::Detected);
    EXPECT_EQ(Selected(), "2+3*4");
    EXPECT_EQ(Run(), TCalculateOutcome::Delivered);
    EXPECT_EQ(Text(), "14");
    Editing->History().Undo();
    EXPECT_EQ(Text(), "2+3*4");
}

TEST_F(CalculateCommandTest, ResultHandlingInsertsAfterOrCopies) {
    Fill({"2pi"});
    Settings.ResHandling = rhInsertAfter;
    Select(0, 0, 0, 3);
    EXPECT_EQ(Run(), TCalculateOutcome::Delivered);
    EXPECT_EQ(Text(), "2pi=6.283185");

    Settings.ResHandling = rhClipboard;
    Settings.Beep = true;
    // Selects "2pi" again without the "=6.283185" inserted after it, so that only the expression
    // is evaluated. The text then stays as it was, because the result goes to the clipboard.
    Select(0, 0, 0, 3);
    EXPECT_EQ(Run(), TCalculateOutcome::Delivered);
    EXPECT_EQ(Clipboard.Text, "6.283185");
    EXPECT_EQ(Clipboard.Markers, cmNotWholeWords);
    EXPECT_EQ(Text(), "2pi=6.283185");
    // The counter spans both runs, so the earlier delivery, made before Beep was switched on, must
    // have been silent.
    EXPECT_EQ(Beeps, 1);
}

TEST_F(CalculateCommandTest, OnlyTheFirstParagraphOfTheSelectionIsEvaluatedAndReplaced) {
    Fill({"5!", "keep this"});
    // The selection reaches four characters into the second paragraph, yet only "5!" may be
    // replaced.
    Select(0, 0, 1, 4);
    EXPECT_EQ(Run(), TCalculateOutcome::Delivered);
    EXPECT_EQ(Text(), "120|keep this");
}

TEST_F(CalculateCommandTest, AFaultIsSelectedAndReportedWithoutChange) {
    Fill({"x 10:0"});
    Select(0, 2, 0, 6);
    EXPECT_EQ(Run(), TCalculateOutcome::Failed);
    EXPECT_EQ(Text(), "x 10:0");
    // The fault is placed relative to the selection: the zero is at 3 in "10:0", and the selection
    // starts at 2, so character 5 of the paragraph is selected.
    EXPECT_EQ(Selected(), "0");
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, "Calculator error: division by zero");
    EXPECT_EQ(Ui->Asked()[0].Kind, TMessageKind::Error);
}

TEST_F(CalculateCommandTest, NothingToCalculateIsExplained) {
    Fill({"no numbers"});
    PlaceCaret(0, 3);
    EXPECT_EQ(Run(), TCalculateOutcome::Refused);
    // Without detection the refusal has another reason, so the second message must differ from the
    // first.
    Settings.Autodetect = false;
    EXPECT_EQ(Run(), TCalculateOutcome::Refused);
    ASSERT_EQ(Ui->Asked().size(), 2u);
    EXPECT_EQ(Ui->Asked()[0].Text, ExpandLineBreaks(GetStr(7260)));
    EXPECT_EQ(Ui->Asked()[1].Text, ExpandLineBreaks(FmtStr(2660, GetStr(4300))));
    EXPECT_EQ(Text(), "no numbers");
}

TEST_F(CalculateCommandTest, FunctionsGoAroundTheSelectionOrAtTheCaret) {
    const int sqrt = FindCalculatorFunction("sqrt")->Number;
    Fill({"16", "x"});
    Select(0, 0, 0, 2);
    ASSERT_TRUE(InsertFunction(Editing->History(), sqrt));
    EXPECT_EQ(Text(), "sqrt(16)|x");
    Editing->History().Undo();
    EXPECT_EQ(Text(), "16|x");
    CollapseSelection(Doc);
    PlaceCaret(1, 1);
    ASSERT_TRUE(InsertFunction(Editing->History(), sqrt));
    EXPECT_EQ(Text(), "16|xsqrt()");
    // With nothing selected the caret lands between the parentheses, ready for the argument: "x",
    // "sqrt" and "(" make 6 characters.
    EXPECT_EQ(Doc.Caret.CharIndex, 6);
    EXPECT_EQ(Editing->History().GetOperations(Editing->History().Current()).NameId, 300);
}

TEST(FunctionList, IsSortedWithoutRegardToCaseAndDescribed) {
    const std::vector<TFunctionListEntry> list = FunctionList();
    // The exact count means that adding or removing a listed function has to be matched here.
    ASSERT_EQ(list.size(), 93u);
    EXPECT_EQ(list.front().Identifier, "abs");
    EXPECT_FALSE(list.front().Description.empty());
}

TEST(CalculatorEvaluator, GivesEditingTheCalculatorsValuesAndSettings) {
    TCalculatorSettings settings;
    int beeps = 0;
    // Settings are passed as a callback, so changes made to them after construction must still
    // take effect, as the digits and the beep below show.
    TCalculatorEvaluator evaluator([&] { return settings; }, [&] { ++beeps; });
    const TEvaluation sum = evaluator.Evaluate("200+10%");
    EXPECT_TRUE(sum.Ok);
    EXPECT_EQ(sum.Value, 220);
    const TEvaluation fault = evaluator.Evaluate("1+x");
    EXPECT_FALSE(fault.Ok);
    // Position 2 is the "x", the name that has no value.
    EXPECT_EQ(fault.ErrorPos, 2);
    EXPECT_EQ(evaluator.FormatResult(1.0 / 3), "0.333333");
    settings.Format.DigitsAfterPoint = 2;
    EXPECT_EQ(evaluator.FormatResult(1.0 / 3), "0.33");
    evaluator.ResultDelivered();
    settings.Beep = true;
    evaluator.ResultDelivered();
    // Two results are delivered, but only the second comes with Beep on.
    EXPECT_EQ(beeps, 1);
}

}  // namespace
