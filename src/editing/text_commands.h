#pragma once
// The text commands of the menus and hot keys that are not formatting: the
// special symbols, the delete and select families, paragraph joins, splits,
// sorts and duplicates, go to the last edit, and typed dates. Each works on
// the document's selection, or from the caret.
#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/flexible_string.h"
#include "model/doc_selection.h"

class TOperationManager;

enum TTextCommandId : int {
    tcFirstSpecialSymbol = 3000,
    tcLastSpecialSymbol = 3020,
    tcLineBreak = 3100,
    tcDeleteAfter = 3200,
    tcDeleteBefore = 3220,
    tcDeletePreviousWord = 3240,
    tcDeleteNextWord = 3260,
    tcDeleteLine = 3280,
    tcDeleteToLineStart = 3300,
    tcDeleteToLineEnd = 3320,
    tcDuplicate = 3500,
    tcSelectAll = 3740,
    tcSelectWord = 3760,
    tcSelectLine = 3780,
    tcSelectSentence = 3785,
    tcSelectParagraph = 3800,
    tcSelectPage = 3805,
    tcGoToLastEdit = 3820,
    tcJoinParagraphs = 3920,
    tcSplitParagraphs = 3925,
    tcSortAscending = 3930,
    tcSortDescending = 3931,
    tcUpperCase = 3980,
    tcLowerCase = 4000,
    tcInvertCase = 4020,
    tcSentenceCase = 4025,
    tcHeadingCase = 4030,
};

struct TTextCommandContext {
    TOperationManager& History;
    bool WiseCutAndPaste = false;
    // "Typing Replaces Selection".
    bool ReplaceSelection = true;
    // A copy of the range as a fragment stream, for Duplicate; empty when it cannot be made.
    std::function<TFlexibleString(const TDocSelection&)> CopyRange;
};

bool IsTextCommand(int id);
// True when the command changed the document or the selection.
bool RunTextCommand(TTextCommandContext& context, int id);
// Types `text` at the caret as the keyboard would; `flags` are the edit flags.
bool TypeText(TTextCommandContext& context, std::string_view text, int flags = 0);
// The character special symbol `id` types.
char SpecialSymbolChar(int id);
