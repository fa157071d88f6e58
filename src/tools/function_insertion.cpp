/*
 * Lists the calculator functions and puts a chosen one into the text. InsertFunction looks at the
 * selection first: an empty one takes a single insertion and a new caret place, any other takes
 * two insertions that are then linked in the history. Both ways go through InsertText, which names
 * the operation and hands the edit to the dispatcher.
 */
#include "tools/function_insertion.h"

#include <algorithm>

#include "editing/change_applier.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "foundation/ansi_case.h"
#include "foundation/string_table.h"
#include "layout/caret.h"
#include "model/document.h"
#include "tools/calculator_functions.h"

namespace {

constexpr std::int32_t kInsertFunctionName = 300;

bool InsertText(TOperationManager& history, TEditPosition at, const std::string& text) {
    history.Context().Doc.EditState.NameOverride = kInsertFunctionName;
    TEditArgs args;
    // Equal ends make the replaced range empty, so the edit only inserts.
    args.From = args.To = at;
    args.Text = text;
    // At a paragraph's text end the paragraph mark stays where it is.
    args.Flags = efWithinParagraph;
    return ExecuteEdit(history, ecReplaceRange, args);
}

}  // namespace

std::vector<TFunctionListEntry> FunctionList() {
    std::vector<TFunctionListEntry> list;
    for (int number = 1; number <= kCalculatorFunctionCount; ++number)
        list.push_back({number, std::string(CalculatorFunction(number).Identifier),
                        GetStr(kFunctionDescriptionBase + number)});
    std::sort(list.begin(), list.end(), [](const TFunctionListEntry& a, const TFunctionListEntry& b) {
        return AnsiUpperCase(a.Identifier) < AnsiUpperCase(b.Identifier);
    });
    return list;
}

bool InsertFunction(TOperationManager& history, int number) {
    TDocument& doc = history.Context().Doc;
    const std::string identifier(CalculatorFunction(number).Identifier);
    const TSelectionState s = history.Context().Applier.Selection();
    if (s.StartPar == s.EndPar && s.StartOffset == s.EndOffset) {
        const TCaretState caret = history.Context().Applier.Caret();
        if (!InsertText(history, {caret.ParIndex, caret.CharIndex}, identifier + "()")) return false;
        // Past the identifier and its opening parenthesis: three letters inserted at 10 put the
        // caret at 10 + 3 + 1 = 14.
        SetCaretAt(doc, caret.ParIndex, caret.CharIndex + static_cast<std::int32_t>(identifier.size()) + 1, 0,
                   kNeverPreviousLine);
        return true;
    }
    // The plain length counts the paragraph mark, so this is the mark's own index. With length 6,
    // a selection ending at 6 gets its parenthesis at 5.
    const std::int32_t textEnd = doc.GetParagraphs(s.EndPar).PlainLength() - 1;
    // The closing parenthesis goes first, so that the opening one does not move its place.
    if (!InsertText(history, {s.EndPar, std::min(s.EndOffset, textEnd)}, ")")) return false;
    if (!InsertText(history, {s.StartPar, s.StartOffset}, identifier + "(")) return true;
    // Joins the second insertion to the first, so that both are undone together.
    history.GetOperations(history.Current()).LinkedWithPrevious = true;
    return true;
}
