/*
 * Unpacks the edit arguments and hands them to the routine or step that does the work. Changes
 * made here directly go through PerformStep, which adds the step to the operation and folds its
 * effect into `summary`; the rest is left to helpers given the same context, operation and
 * summary. Several routines return early when nothing would change, so that no empty step enters
 * the operation.
 */
#include "editing/format_edit_routines.h"

#include <memory>

#include "editing/character_steps.h"
#include "editing/document_setting_operations.h"
#include "editing/edit_dispatcher.h"
#include "editing/format_characters.h"
#include "editing/format_object_operation.h"
#include "editing/format_tabs_operation.h"
#include "editing/operation.h"
#include "editing/paragraph_formatting.h"
#include "editing/style_formatting.h"
#include "layout/doc_positions.h"
#include "model/doc_object.h"
#include "editing/change_applier.h"
#include "model/document.h"
#include "model/object_manager.h"

void ChangePageSettings(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                        const TEditArgs& args) {
    PerformStep(&operation, std::make_unique<TChangePageParamsOperation>(context, args.PageParams), summary);
}

void StepCharacterAttribute(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                            const TEditArgs& args) {
    StepCharAttribute(context, operation, summary, args.From, args.To, args.Attribute, args.Step);
}

// Only the paragraph indexes of the range count; the offsets are ignored. An interval or table of
// kNone leaves that half of the step idle.
void FormatTabs(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    PerformStep(&operation,
                std::make_unique<TFormatTabsOperation>(context, args.TabInterval, args.TabTable, args.From.Par,
                                                       args.To.Par),
                summary);
}

// `Flags` serves as a single switch here: any nonzero value counts as true, whichever bit is set.
// ApplyStyleToRange reads it the same way, while StepParagraphIndents passes the number on
// unchanged.
void ResetFormat(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    ResetToStyle(context, operation, summary, args.From, args.To, args.Flags != 0);
}

void StepParagraphIndents(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                          const TEditArgs& args) {
    StepIndents(context, operation, summary, args.From.Par, args.To.Par, args.Flags, args.Step);
}

void ApplyStyleToRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    ApplyStyle(context, operation, summary, args.From.Par, args.To.Par, args.Value, args.Flags != 0);
}

void ApplyDocumentStyleList(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                            const TEditArgs& args) {
    if (args.StyleList == nullptr) return;
    ApplyStyleList(context, operation, summary, args.From.Par, args.To.Par, *args.StyleList);
}

void UpdateStyleFromSelection(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                              const TEditArgs& args) {
    UpdateStyle(context, operation, summary, args.From, args.To);
}

void FormatPicture(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    TDocument& doc = context.Doc;
    // A negative id means there is no object at this position; both that and an id the object
    // manager does not find end the edit quietly, before a step is made.
    const std::int32_t id = ObjectAt(doc, TDocPosition{.ParIndex = args.From.Par, .CharIndex = args.From.Offset});
    const TDocObject* object = id < 0 ? nullptr : doc.Objects().ObjectById(id);
    if (object == nullptr) return;
    const TObjectSizeValues current{object->Width, object->Height, object->ScaleX, object->ScaleY};
    // Equal values would give a step whose undo changes nothing visible, so it is not recorded.
    if (current == args.ObjectSize) return;
    PerformStep(&operation, std::make_unique<TFormatObjectOperation>(context, id, args.From.Par, args.ObjectSize),
                summary);
    // Leaves an empty selection with the caret at the object's position. This follows PerformStep
    // so that folding in the step's summary cannot overwrite it.
    summary.SelStartPar = summary.SelEndPar = summary.CaretPar = args.From.Par;
    summary.SelStartOffset = summary.SelEndOffset = summary.CaretOffset = args.From.Offset;
}

// Two steps may result: the document setting, then the language attribute over the whole text.
// Both join the same operation, so they belong to one edit.
void ChangeDefaultLanguage(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                           const TEditArgs& args) {
    TDocument& doc = context.Doc;
    if (doc.Defaults.DefaultLanguageCoding == args.Value) return;
    PerformStep(&operation, std::make_unique<TChangeDefLangOperation>(context, args.Value), summary);
    // Language 0 changes the setting alone; the text keeps the languages it has.
    if (args.Value == 0) return;
    TCharFormatingState language = TCharFormatingState::Undefined();
    language[caLanguage] = args.Value;
    // The range runs from the first character to the end of the last paragraph. In a document of
    // one empty paragraph it is {0, 0} to {0, 0}, so FormatCharacterRange gives the language to
    // the caret format instead.
    const std::int32_t last = doc.ParagraphCount() - 1;
    FormatCharacterRange(context, operation, summary, {0, 0}, {last, doc.GetParagraphs(last).PlainLength()},
                         language);
}
