#include "editing/edit_dispatcher.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "editing/block_copy.h"
#include "editing/critical_action.h"
#include "editing/format_characters.h"
#include "editing/format_edit_routines.h"
#include "editing/paragraph_formatting.h"
#include "editing/fragment_stream.h"
#include "editing/insertion_attributes.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "editing/paragraph_edits.h"
#include "editing/paste_edit.h"
#include "editing/style_formatting.h"
#include "editing/text_conversion.h"
#include "foundation/errors.h"
#include "model/document.h"
#include "model/style.h"
#include "model/style_list.h"

namespace {

using TEditRoutine = void (*)(TEditContext&, TOperation&, TChangeSummary&, const TEditArgs&);

bool HasSelection(const TSelectionState& s) { return s.StartPar != s.EndPar || s.StartOffset != s.EndOffset; }

void FormatParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    FormatParagraphRange(context, operation, summary, args.From.Par, args.To.Par, args.ParChanges);
}

void FormatCharacters(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    FormatCharacterRange(context, operation, summary, args.From, args.To, args.CharChanges);
}

void FormatRectangularBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                            const TEditArgs& args) {
    FormatBlock(context, operation, summary, args.Block, args.CharChanges);
}

void DeleteRectangularBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                            const TEditArgs& args) {
    DeleteBlock(context, operation, summary, args.Block);
}

// The document stays as it is: the total goes to the clipboard, and without
// a clipboard or a calculator to give it there is nothing to do.
void SumRectangularBlock(TEditContext& context, TOperation&, TChangeSummary&, const TEditArgs& args) {
    if (args.Clipboard == nullptr || args.Evaluator == nullptr) return;
    SumBlock(context.Doc, args.Block, *args.Evaluator, *args.Clipboard);
}

void InsertStreamAtCaret(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    const TSelectionState selection = context.Applier.Selection();
    const std::int32_t breaks = FragmentParBreaks(args.Stream);
    if (args.ReplaceSel && HasSelection(selection)) {
        PrepareInsertionAttributes(context, selection.StartPar, selection.StartOffset, true);
        ReplaceRange(context, &operation, summary, {selection.StartPar, selection.StartOffset},
                     {selection.EndPar, selection.EndOffset}, args.Stream, args.Flags, breaks);
        return;
    }
    const TCaretState caret = context.Applier.Caret();
    PrepareInsertionAttributes(context, caret.ParIndex, caret.CharIndex, false);
    InsertStream(context, &operation, summary, args.Stream, {caret.ParIndex, caret.CharIndex}, args.Flags, breaks);
}

// Enter at the end of a paragraph gives the new, empty paragraph the style its style names to follow.
void ApplyNextStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t par) {
    const TDocument& doc = context.Doc;
    if (par >= doc.ParagraphCount() || doc.GetParagraphs(par).PlainLength() != 1) return;
    const std::int32_t style = doc.GetParagraphs(par).ParFormat[paStyle];
    if (style < 0 || style >= doc.Styles().Count()) return;
    const std::int32_t next = doc.Styles().GetStyles(style).NextStyle;
    if (next >= 0 && next != style && next < doc.Styles().Count()) ApplyStyle(context, operation, summary, par, par, next, true);
}

void TextInput(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    const TSelectionState selection = context.Applier.Selection();
    if (args.ReplaceSel && HasSelection(selection)) {
        PrepareInsertionAttributes(context, selection.StartPar, selection.StartOffset, true);
        ReplaceRange(context, &operation, summary, {selection.StartPar, selection.StartOffset},
                     {selection.EndPar, selection.EndOffset}, std::string_view(args.Text), args.Flags);
        return;
    }
    const TCaretState caret = context.Applier.Caret();
    PrepareInsertionAttributes(context, caret.ParIndex, caret.CharIndex, false);
    const TFlexibleString& plain = context.Doc.GetParagraphs(caret.ParIndex).PlainText();
    // The paragraph mark is never overwritten: at a paragraph's end typing inserts.
    const bool overwrite = args.Overwrite && args.Text.size() == 1 && static_cast<std::uint8_t>(args.Text[0]) >= 32 &&
                           !context.Doc.HasDocState(dsPasting) && caret.CharIndex < plain.Length() - 1;
    InsertPlainText(context, &operation, summary, args.Text, {caret.ParIndex, caret.CharIndex}, args.Flags);
    if (overwrite)
        DeleteRange(context, &operation, summary, {caret.ParIndex, caret.CharIndex + 1},
                    {caret.ParIndex, caret.CharIndex + 2}, args.Flags);
    if (args.Text == "\r") ApplyNextStyle(context, operation, summary, caret.ParIndex + 1);
}

void MoveRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    MoveText(context, &operation, summary, args.From, args.To, args.Target, args.Flags);
}

void Delete(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    DeleteRange(context, &operation, summary, args.From, args.To, args.Flags);
}

void Replace(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    ReplaceRange(context, &operation, summary, args.From, args.To, std::string_view(args.Text), args.Flags);
}

void Convert(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    ConvertText(context, operation, summary, args.From, args.To, args.Flags, args.SelectResult, args.Conversion);
}

void Duplicate(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    DuplicateText(context, operation, summary, args.From, args.To, args.Stream, args.Flags);
}

void Join(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    JoinParagraphs(context, operation, summary, args.From.Par, args.To.Par, args.Flags);
}

void Split(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    SplitParagraphs(context, operation, summary, args.From.Par, args.To.Par, args.Flags);
}

void Sort(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    SortParagraphs(context, operation, summary, args.From.Par, args.To.Par, args.Flags != 0);
}

// The expression has been evaluated already; this puts its result into the text.
void DeliverCalculation(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                        const TEditArgs& args) {
    if (args.Flags == cdInsertAfter) {
        PrepareInsertionAttributes(context, args.To.Par, args.To.Offset, false);
        InsertPlainText(context, &operation, summary, "=" + args.Text, args.To, 0);
        return;
    }
    PrepareInsertionAttributes(context, args.From.Par, args.From.Offset, true);
    // An expression that ends its paragraph must not take the paragraph mark with it.
    ReplaceRange(context, &operation, summary, args.From, args.To, std::string_view(args.Text), efWithinParagraph);
}

struct TEditCodeEntry {
    std::int32_t NameId;
    TEditRoutine Routine;  // nullptr: not available in this build
};

// Routines of the text and formatting commands, the transformations, find
// and replace and the clipboard join this table as they are built.
constexpr std::array<TEditCodeEntry, kEditCodeCount> kEditCodes{{
    {20, ChangePageSettings},      // page settings
    {100, FormatParagraphs},       // format paragraphs
    {180, FormatCharacters},       // format characters
    {500, FormatRectangularBlock}, // format a rectangular block
    {180, StepCharacterAttribute}, // step a character attribute
    {80, nullptr},                 // shrink page count
    {120, FormatTabs},             // format tabs
    {100, ResetFormat},            // reset to the style (180 for fonts)
    {100, StepParagraphIndents},   // step indents, bullets
    {140, ApplyStyleToRange},      // apply a style
    {140, ApplyDocumentStyleList}, // apply a style list (160 when it changed)
    {435, UpdateStyleFromSelection}, // update a style from the selection
    {220, InsertStreamAtCaret},    // insert a fragment stream
    {220, TextInput},              // text input
    {210, PasteFromSource},        // paste from the clipboard
    {210, PasteFromSource},        // paste from the bank
    {320, Delete},                 // delete a range
    {480, DeleteRectangularBlock}, // delete a rectangular block
    {220, Replace},                // replace a range with text
    {340, MoveRange},              // move text
    {400, Duplicate},              // duplicate text
    {420, Join},                   // join paragraphs
    {425, Split},                  // split paragraphs
    {430, Sort},                   // sort paragraphs
    {520, FormatPicture},          // format picture
    {440, Convert},                // conversions (plus the kind)
    {460, DeliverCalculation},     // calculate an expression
    {220, SumRectangularBlock},    // sum a rectangular block
    {550, ChangeDefaultLanguage},  // default language coding
}};

const TEditCodeEntry& EntryOf(int code) {
    CheckIndex(code, kEditCodeCount, "EditCode", "TDocument", "ExecuteEdit");
    return kEditCodes[static_cast<std::size_t>(code)];
}

}  // namespace

std::int32_t EditCodeNameId(int code, const TEditArgs& args) {
    const std::int32_t nameId = EntryOf(code).NameId;
    if (code == ecResetFormat && args.Flags != 0) return 180;
    if (code == ecApplyStyleList && args.Flags != 0) return 160;
    if (code == ecConvertText) return nameId + args.Flags;
    return nameId;
}

bool IsEditCodeAvailable(int code) { return EntryOf(code).Routine != nullptr; }

bool ExecuteEdit(TOperationManager& history, int code, const TEditArgs& args) {
    const TEditCodeEntry& entry = EntryOf(code);
    TEditContext& context = history.Context();
    TDocument& doc = context.Doc;
    TCriticalAction action(context.Applier);
    doc.DocState.Exclude(dsEditRecorded);
    std::unique_ptr<TOperation> operation = history.NewOperation(0);
    TChangeSummary summary;
    operation->NameId = EditCodeNameId(code, args);
    const bool pasting = code == ecPasteClipboard || code == ecPasteBank;
    if (pasting) doc.SetDocStateFlag(dsPasting);
    try {
        if (entry.Routine != nullptr) entry.Routine(context, *operation, summary, args);
    } catch (...) {
        if (pasting) doc.PopDocStateFlags(1);
        throw;
    }
    if (pasting) doc.PopDocStateFlags(1);
    if (operation->IsEmpty()) return false;
    history.ApplySummary(summary);
    if (doc.EditState.NameOverride != -1) {
        operation->NameId = doc.EditState.NameOverride;
        doc.EditState.NameOverride = -1;
    }
    history.AddOperation(std::move(operation));
    doc.DocState.Include(dsEditRecorded);
    return true;
}
