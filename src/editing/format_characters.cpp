/*
 * Sends a character format change one of two ways: text in from..to gets a step in the operation,
 * while an empty range changes the caret format directly and adds no step.
 */
#include "editing/format_characters.h"

#include <memory>

#include "editing/format_text_operation.h"
#include "editing/operation.h"
#include "model/document.h"

void FormatCharacterRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                          TEditPosition to, const TCharFormatingState& changes) {
    if (from == to) {
        MergeCharFormat(context.Doc.CaretFormat.Char, changes);
        // Set by hand, since no step runs here that could report the change.
        context.Doc.DocState.Include(dsCaretFormatChanged);
        return;
    }
    PerformStep(&operation,
                std::make_unique<TFormatTextOperation>(context, from.Par, from.Offset, to.Par, to.Offset, changes),
                summary);
}
