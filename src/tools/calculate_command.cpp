/*
 * Evaluates the selected expression and hands the result to the clipboard or to the editing
 * operations. With an empty selection Calculate only looks for an expression around the caret and
 * selects it, so a second call is needed to evaluate it. The paragraph is flattened to a string
 * with one character per position, which lets detected ranges and error positions be used as
 * document offsets without conversion.
 */
#include "tools/calculate_command.h"

#include <algorithm>
#include <string>

#include "editing/clipboard_sink.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/selection.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "tools/expression_detection.h"
#include "tools/expression_evaluation.h"

namespace {

// The paragraph's characters on one line, one character for each position, so that
// positions in the expression are positions in the paragraph: breaks and tabs
// read as spaces, dashes as hyphens.
std::string SingleLineText(const TParagraph& paragraph) {
    const TFlexibleString& plain = paragraph.PlainText();
    std::string text(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length()));
    if (!text.empty()) text.pop_back();  // the paragraph end mark
    for (char& c : text) {
        // The unsigned copy matters: where char is signed, bytes above 127 are negative and would
        // pass the test for control characters below.
        const auto code = static_cast<std::uint8_t>(c);
        if (code == scNonbreakingHyphen || code == scLongDash || code == scShortDash) c = '-';
        else if (code < ' ') c = ' ';
    }
    return text;
}

// Selects within one paragraph and puts the caret at the start of the range, not at its end.
void Select(TDocument& doc, std::int32_t par, std::int32_t from, std::int32_t to) {
    SetSelection(doc, par, from, 0, to, par);
    SetCaret(doc, LocatedPosition(doc, par, from, kNeverPreviousLine), 0);
}

TCalculateOutcome DetectAroundCaret(TEditContext& context, const TCalculatorSettings& settings) {
    if (!settings.Autodetect) {
        ShowInformation(FmtStr(2660, GetStr(4300)));
        return TCalculateOutcome::Refused;
    }
    const TCaretState caret = context.Applier.Caret();
    const std::string paragraph = SingleLineText(context.Doc.GetParagraphs(caret.ParIndex));
    const auto found = DetectExpressionAround(paragraph, caret.CharIndex);
    if (!found) {
        ShowWarning(GetStr(7260));
        return TCalculateOutcome::Refused;
    }
    Select(context.Doc, caret.ParIndex, found->Start, found->End);
    return TCalculateOutcome::Detected;
}

// The expression never reaches past the selection's first paragraph, nor takes its end mark.
TEditPosition ExpressionEnd(const TSelectionState& selection, const std::string& paragraph) {
    const auto length = static_cast<std::int32_t>(paragraph.size());
    if (selection.EndPar != selection.StartPar) return {selection.StartPar, length};
    // The limit cuts off the end mark: with "12+3" and its mark selected, EndOffset 5 becomes 4.
    return {selection.StartPar, std::min(selection.EndOffset, length)};
}

// The clipboard route leaves the document untouched; the others run as one ecCalculate edit. False
// makes Calculate report Failed.
bool Deliver(TOperationManager& history, const TCalculatorSettings& settings, TClipboardSink& clipboard,
             TEditPosition from, TEditPosition to, const std::string& result) {
    if (settings.ResHandling == rhClipboard) {
        if (clipboard.PutText(result, cmNotWholeWords)) return true;
        ShowError(GetStr(460));
        return false;
    }
    TEditArgs args;
    args.From = from;
    args.To = to;
    args.Text = result;
    // Any setting other than rhInsertAfter that gets here replaces the expression.
    args.Flags = settings.ResHandling == rhInsertAfter ? cdInsertAfter : cdReplace;
    return ExecuteEdit(history, ecCalculate, args);
}

}  // namespace

TCalculateOutcome Calculate(TOperationManager& history, const TCalculatorSettings& settings, TClipboardSink& clipboard,
                            const std::function<void()>& beep) {
    TEditContext& context = history.Context();
    const TSelectionState selection = context.Applier.Selection();
    const bool empty = selection.StartPar == selection.EndPar && selection.StartOffset == selection.EndOffset;
    if (empty) return DetectAroundCaret(context, settings);

    const std::string paragraph = SingleLineText(context.Doc.GetParagraphs(selection.StartPar));
    // A selection that starts behind the last character is pulled back to the text length, which
    // substr accepts and answers with an empty view; a larger offset would throw.
    const TEditPosition from{selection.StartPar, std::min(selection.StartOffset, static_cast<std::int32_t>(paragraph.size()))};
    const TEditPosition to = ExpressionEnd(selection, paragraph);
    const TExpressionEvaluationResult result =
        EvaluateExpression(std::string_view(paragraph).substr(from.Offset, to.Offset - from.Offset));
    if (!result.Success) {
        ShowError(FmtStr(6900, result.ErrorMessage));
        // Both clamps keep the marked fault inside the evaluated range. With a range of 10 to 20,
        // error position 3 and length 50, the selection becomes 13 to 20.
        const std::int32_t faultFrom = from.Offset + std::clamp(result.ErrorPos, 0, to.Offset - from.Offset);
        Select(context.Doc, from.Par, faultFrom, faultFrom + std::clamp(result.ErrorLength, 0, to.Offset - faultFrom));
        return TCalculateOutcome::Failed;
    }
    // Text results are delivered as they are; the number format applies only to values.
    const std::string text = result.IsText ? result.Text : FormatResult(result.Value, settings.Format);
    if (!Deliver(history, settings, clipboard, from, to, text)) return TCalculateOutcome::Failed;
    // The beep comes only after a successful delivery, and an empty function is skipped.
    if (settings.Beep && beep) beep();
    return TCalculateOutcome::Delivered;
}
