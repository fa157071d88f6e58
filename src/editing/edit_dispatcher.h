#pragma once
// The one entry point through which every change reaches a document: an edit
// code selects the routine, which builds one operation of steps; the
// dispatcher applies its summary and records it in the history.
#include <cstdint>
#include <string>

#include "editing/edit_primitives.h"
#include "editing/rectangular_block.h"
#include "foundation/flexible_string.h"
#include "editing/format_object_operation.h"
#include "editing/text_conversion.h"
#include "model/char_format.h"
#include "model/page_params.h"

class TClipboardSink;
class TExpressionEvaluator;
class TOperationManager;
class TPasteSource;
struct TFormatStyleListInfo;

inline constexpr int kEditCodeCount = 29;

enum TEditCode : int {
    ecPageSettings = 0,
    ecFormatParagraphs = 1,
    ecFormatCharacters = 2,
    ecFormatBlock = 3,
    ecStepCharAttribute = 4,
    ecShrinkPages = 5,
    ecFormatTabs = 6,
    ecResetFormat = 7,
    ecStepIndents = 8,
    ecApplyStyle = 9,
    ecApplyStyleList = 10,
    ecUpdateStyle = 11,
    ecInsertStream = 12,
    ecTextInput = 13,
    ecPasteClipboard = 14,
    ecPasteBank = 15,
    ecDeleteRange = 16,
    ecDeleteBlock = 17,
    ecReplaceRange = 18,
    ecMoveText = 19,
    ecDuplicateText = 20,
    ecJoinParagraphs = 21,
    ecSplitParagraphs = 22,
    ecSortParagraphs = 23,
    ecFormatPicture = 24,
    ecConvertText = 25,
    ecCalculate = 26,
    ecSumBlock = 27,
    ecDefaultLanguage = 28,
};

// Where code 26 puts a calculated result, as the calculator's result handling names it.
enum TCalculationDelivery : int {
    cdInsertAfter = 1,  // "=" and the result right after the expression
    cdReplace = 2,      // the result over the expression
};

// What the routines take; each code reads the fields it needs.
struct TEditArgs {
    TEditPosition From, To;  // a range (codes 1, 2, 4, 7..11, 16, 18, 19, 20..23, 26); the picture (24)
    TEditPosition Target;    // where the range goes (code 19)
    TFlexibleString Stream;  // code 12; code 20: the copy of the range
    std::string Text;        // codes 13, 18, 26
    // Code 7: fonts (1) or paragraphs (0); code 8: the indent step mode; code 9: with character formats (1);
    // code 23: descending (1); codes 20, 21, 22: edit flags; code 25: the conversion kind.
    int Flags = 0;
    std::int32_t Attribute = 0;  // code 4: caSize, caExpansion or caVerticalOffset
    std::int32_t Step = 0;       // codes 4, 8
    std::int32_t Value = 0;      // code 9: the style; code 28: the language coding
    TPageParams PageParams;      // code 0
    std::int32_t TabInterval = kUndefinedAttribute;  // code 6; undefined: unchanged
    std::int32_t TabTable = kUndefinedAttribute;     // code 6; undefined: no paragraph changes
    TObjectSizeValues ObjectSize;                    // code 24
    TFormatStyleListInfo* StyleList = nullptr;       // code 10: taken over by the step
    bool SelectResult = false;                       // code 25: the converted text is selected
    TConversionRule Conversion;                      // code 25
    bool ReplaceSel = false;  // codes 12, 13: the insertion replaces a selection
    bool Overwrite = false;   // code 13: a typed character takes the place of the one after the caret
    TCharFormatingState CharChanges = TCharFormatingState::Undefined();  // codes 2, 3
    TParFormatingState ParChanges = TParFormatingState::Undefined();
    TRectangularBlock Block;                 // codes 3, 17, 27
    TClipboardSink* Clipboard = nullptr;     // code 27
    TExpressionEvaluator* Evaluator = nullptr;  // code 27
    // Codes 14 and 15: the clipboard or the Vavuve Vede; Flags: efSmartSpacing when the rule is on.
    TPasteSource* Paste = nullptr;
};

// The operation name of a code; codes 7, 10 and 25 depend on their arguments.
std::int32_t EditCodeNameId(int code, const TEditArgs& args);
// Whether the routine of a code is part of this build; the others record nothing.
bool IsEditCodeAvailable(int code);

// The block copy changes nothing and so has no edit code: the window calls
// CopyBlock (editing/block_copy.h) itself.

// Runs one edit; true when it recorded an operation. A failing routine leaves
// the critical action open and the exception goes to the caller.
bool ExecuteEdit(TOperationManager& history, int code, const TEditArgs& args);
