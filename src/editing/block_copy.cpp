/*
 * Builds the fragment stream for a rectangular block and puts either that stream or the sum of its
 * lines on the clipboard. Both entry points place the caret at the block's start before anything
 * can fail, so the caret moves even when nothing is copied. The text parts come from the block's
 * lines: copying works on encoded content with its tags, summing on the plain text.
 */
#include "editing/block_copy.h"

#include <algorithm>
#include <exception>
#include <string>

#include "editing/clipboard_sink.h"
#include "editing/content_edit.h"
#include "editing/expression_evaluator.h"
#include "editing/fragment_stream.h"
#include "editing/sound_events.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/selection.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

namespace {

// Character positions become byte offsets, and the format in force there is written out first as a
// difference from the defaults. Without it the part would lose formatting set by tags in front of
// it.
void AppendPart(TFlexibleString& stream, const TParagraph& paragraph, const TCharRange& part) {
    const TFlexibleString& content = paragraph.Content();
    const std::int32_t from = InsertionByteOffset(content, part.From);
    const std::int32_t to = InsertionByteOffset(content, part.To);
    AppendFormatDifference(stream, DefaultCharFormat(), FormatAtByte(content, from));
    stream.AppendData(content.Data() + from, to - from);
}

// Plain text is indexed by character position directly, so no byte offset is needed here.
std::string PartText(const TDocument& doc, const TBlockLinePart& line) {
    const TFlexibleString& plain = doc.GetParagraphs(line.Par).PlainText();
    return std::string(reinterpret_cast<const char*>(plain.Data()) + line.Part.From,
                       static_cast<std::size_t>(line.Part.To - line.Part.From));
}

// The part of the line the evaluator found at fault is selected, the caret at its start.
void SelectFault(TDocument& doc, const TBlockLinePart& line, const TEvaluation& evaluation) {
    // Both ends are kept inside the line's part: for part 10..15, ErrorPos 3 and ErrorLength 9
    // select 13..15.
    const std::int32_t from = line.Part.From + std::clamp(evaluation.ErrorPos, 0, line.Part.To - line.Part.From);
    const std::int32_t to = from + std::clamp(evaluation.ErrorLength, 0, line.Part.To - from);
    SetSelection(doc, line.Par, from, 0, to, line.Par);
    SetCaret(doc, LocatedPosition(doc, line.Par, from, kNeverPreviousLine), 0);
}

void ReportCopyFailure() { ShowError(GetStr(460)); }

}  // namespace

TBlockFragment BlockFragment(const TDocument& doc, const std::vector<TBlockLinePart>& lines) {
    TBlockFragment fragment;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // The break goes between lines, so three lines give two breaks, and a line with an
            // empty part still keeps its paragraph.
            fragment.Stream.AppendTag(tkSpecialChar, scParagraphEnd);
            fragment.Stream.AppendByte(kFragmentParEnd);
            ++fragment.ParBreaks;
        }
        if (!lines[i].Part.IsEmpty()) AppendPart(fragment.Stream, doc.GetParagraphs(lines[i].Par), lines[i].Part);
    }
    return fragment;
}

bool CopyBlock(TDocument& doc, const TRectangularBlock& block, TClipboardSink& clipboard) {
    PlaceCaretAtBlockStart(doc, block);
    bool copied = false;
    try {
        const TBlockFragment fragment = BlockFragment(doc, BlockLineParts(doc, block));
        copied = clipboard.PutFragment(doc, fragment.Stream, fragment.ParBreaks, cmRectangularSelection);
    } catch (const std::exception&) {
        // An exception counts as a refusal by the clipboard, so both end in the same message.
        copied = false;
    }
    if (!copied) {
        ReportCopyFailure();
        return false;
    }
    PlaySoundEvent(seCopy);
    return true;
}

bool SumBlock(TDocument& doc, const TRectangularBlock& block, TExpressionEvaluator& evaluator,
              TClipboardSink& clipboard) {
    PlaceCaretAtBlockStart(doc, block);
    double total = 0;
    for (const TBlockLinePart& line : PartsUpwards(BlockLineParts(doc, block))) {
        const TEvaluation evaluation = evaluator.Evaluate(PartText(doc, line));
        if (!evaluation.Ok) {
            SelectFault(doc, line, evaluation);
            // Leaving here keeps the clipboard's earlier content, as nothing has been put there
            // yet.
            return false;
        }
        total += evaluation.Value;
    }
    if (!clipboard.PutText(evaluator.FormatResult(total), cmNotWholeWords)) {
        ReportCopyFailure();
        return false;
    }
    // The evaluator is told only after the clipboard has taken the text.
    evaluator.ResultDelivered();
    return true;
}
