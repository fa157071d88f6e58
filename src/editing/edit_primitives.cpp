/*
 * Inserts, deletes, replaces and moves document text in steps, and gathers what they changed in
 * the caller's summary, caret and selection included. Plain text is first turned into a fragment
 * stream and then takes the same path as a ready stream; a replacement is a deletion followed by
 * an insertion at the same start. Character attributes travel between these calls in the
 * document's EditState, so Inserted and After must be set before InsertPlainText runs.
 */
#include "editing/edit_primitives.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "editing/content_edit.h"
#include "editing/format_paragraphs_operation.h"
#include "editing/fragment_stream.h"
#include "editing/insert_delete_operation.h"
#include "editing/insertion_attributes.h"
#include "editing/move_text_operation.h"
#include "editing/operation.h"
#include "editing/smart_spacing.h"
#include "foundation/errors.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

namespace {

constexpr std::uint8_t kCR = 13, kLF = 10;

// The attributes the bytes behind the insertion point expect to find at their start.
TCharFormatingState FormatAtInsertion(const TDocument& doc, TEditPosition at) {
    // A position behind the last paragraph has no content to read, so the attributes start from
    // the defaults.
    if (at.Par >= doc.ParagraphCount()) return DefaultCharFormat();
    const TFlexibleString& content = doc.GetParagraphs(at.Par).Content();
    return FormatAtByte(content, InsertionByteOffset(content, at.Offset));
}

// The attributes at the end of the stream's last paragraph part, which
// continues the paragraph of the insertion point or starts a new one.
TCharFormatingState FormatAtStreamEnd(const TFlexibleString& stream, const TCharFormatingState& atInsertion) {
    const std::vector<TFragmentSegment> segments = ReadFragmentSegments(stream);
    const TFragmentSegment& last = segments.back();
    // A stream of one segment stays inside the paragraph it enters and begins with the attributes
    // there; after a break they start again from the defaults.
    const TCharFormatingState start = segments.size() == 1 ? atInsertion : DefaultCharFormat();
    return FormatAfter(start, stream.Data() + last.Begin, last.End - last.Begin);
}

void PlaceCaret(TChangeSummary& summary, TEditPosition caret) {
    summary.CaretPar = caret.Par;
    summary.CaretOffset = caret.Offset;
    summary.CaretLineHint = kNeverPreviousLine;
}

void SelectRange(TChangeSummary& summary, TEditPosition start, TEditPosition end) {
    summary.SelStartPar = start.Par;
    summary.SelStartOffset = start.Offset;
    summary.SelEndPar = end.Par;
    summary.SelEndOffset = end.Offset;
}

// The selection shrinks to the caret.
void CollapseAtCaret(TChangeSummary& summary) {
    SelectRange(summary, {summary.CaretPar, summary.CaretOffset}, {summary.CaretPar, summary.CaretOffset});
}

void MergeIfChanged(TChangeSummary& summary, const TChangeSummary& part) {
    if (!(part == TChangeSummary{})) MergeSummary(summary, part);
}

// Zero means that the byte has no special code. The caller asks here before it tests for ordinary
// characters, so 150 and 151 become dash tags although they are above 32.
std::uint8_t SpecialCodeOf(std::uint8_t c) {
    switch (c) {
        case 9: return scTab;
        case 11: return scNonbreakingSpace;
        case 12: return scPageBreak;
        case 14: return scNonbreakingHyphen;
        case 31: return scOptionalHyphen;
        case 150: return scShortDash;
        case 151: return scLongDash;
        default: return 0;
    }
}

// The plain length counts the paragraph mark. With a plain length of 6 the text length is 5: an
// end at 5 stays before the mark, while an end at 6 becomes offset 0 of the next paragraph.
TEditPosition NormalisedEnd(const TDocument& doc, TEditPosition from, TEditPosition to, int flags) {
    const std::int32_t count = doc.ParagraphCount();
    if (to.Par >= count) to = {count - 1, doc.GetParagraphs(count - 1).PlainLength() - 1};
    const std::int32_t textLength = doc.GetParagraphs(to.Par).PlainLength() - 1;
    if (to.Offset >= textLength && (flags & efWithinParagraph) == 0) {
        // An end before a paragraph's mark keeps the mark; an end after it is the next paragraph's start.
        const bool wholeParagraphs = (flags & efWholeParagraphs) != 0 && from.Offset == 0 && from.Par > 0;
        if (to.Par + 1 < count) {
            if (to.Offset > textLength) to = {to.Par + 1, 0};
        } else if (wholeParagraphs) {
            // The end may name the paragraph behind the last one, so that the last mark goes too:
            // with 3 paragraphs and a start at 1:0 it becomes 3:0. The start must lie beyond
            // paragraph 0, which leaves a paragraph in the document. Whoever reads the end
            // paragraph has to check the index first.
            to = {to.Par + 1, 0};
        } else {
            to.Offset = textLength;  // the last paragraph mark stays
        }
    }
    return to;
}

// Deleting across paragraphs joins the head of the first to the tail of the last, so the last one
// gets the first one's format beforehand, while both still exist. From offset 0 no head remains,
// and the last paragraph keeps its own format.
void CopyStartFormatToEnd(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                          TEditPosition to) {
    TDocument& doc = context.Doc;
    if (to.Par == from.Par || from.Offset == 0 || to.Par >= doc.ParagraphCount()) return;
    const TParFormatingState& start = doc.GetParagraphs(from.Par).ParFormat;
    if (start == doc.GetParagraphs(to.Par).ParFormat) return;
    PerformStep(operation, std::make_unique<TFormatParagraphsOperation>(context, to.Par, to.Par, start), summary);
}

}  // namespace

// The stream starts where `before` is in force and ends by switching to `after`, so the text
// behind it keeps its look. Characters counts positions in the text, not bytes of the stream: the
// letter a, CR, LF and the letter b give 3 characters and 1 paragraph break. Control bytes without
// a special code are dropped.
TPlainTextStream PlainTextToStream(std::string_view text, const TCharFormatingState& before,
                                   const TCharFormatingState& inserted, const TCharFormatingState& after) {
    TPlainTextStream result;
    TFlexibleString& stream = result.Stream;
    AppendFormatDifference(stream, before, inserted);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == kCR || c == kLF) {
            // CR followed by LF is one break; either of them alone is one as well.
            if (c == kCR && i + 1 < text.size() && static_cast<std::uint8_t>(text[i + 1]) == kLF) ++i;
            stream.AppendTag(tkSpecialChar, scParagraphEnd);
            stream.AppendByte(kFragmentParEnd);
            // Attributes fall back to the defaults at a paragraph's start, so the inserted ones
            // are stated again after each break.
            AppendFormatDifference(stream, DefaultCharFormat(), inserted);
            ++result.ParBreaks;
            ++result.Characters;
        } else if (const std::uint8_t special = SpecialCodeOf(c); special != 0) {
            stream.AppendTag(tkSpecialChar, special);
            ++result.Characters;
        } else if (c >= 32) {
            stream.AppendByte(c);
            ++result.Characters;
        }
    }
    AppendFormatDifference(stream, inserted, after);
    return result;
}

void InsertStream(TEditContext& context, TOperation* operation, TChangeSummary& summary, TFlexibleString stream,
                  TEditPosition at, int flags, std::int32_t parBreaks) {
    TDocument& doc = context.Doc;
    // Without efRestoresAfter the stream is extended to end with the attributes found at the
    // insertion point. InsertPlainText sets the flag because its stream already ends as wanted.
    if ((flags & efRestoresAfter) == 0 && at.Par < doc.ParagraphCount()) {
        const TCharFormatingState atInsertion = FormatAtInsertion(doc, at);
        AppendFormatDifference(stream, FormatAtStreamEnd(stream, atInsertion), atInsertion);
    }
    // The check comes before the step is built, so a wrong count throws while the document is
    // still untouched.
    if (parBreaks != FragmentParBreaks(stream)) throw EGeneralError("Paragraph count mismatch - InsertStream");
    auto step = TInsertDeleteOperation::Insert(context, at.Par, at.Offset, std::move(stream),
                                               (flags & efNotOwningObjects) == 0);
    TChangeSummary one;
    step->Redo(one);
    MergeSummary(summary, one);
    TEditPosition start{step->StartPar(), step->StartOffset()};
    TEditPosition end;
    step->GetEndPosition(end.Par, end.Offset);
    // Everything needed from the step is read before it is handed over, because the pointer is
    // null after the move.
    const std::int32_t inserted = step->CharCount();
    if (operation != nullptr) operation->AddSubOperation(std::move(step));
    if ((flags & efSmartSpacing) != 0) {
        TChangeSummary spacing;
        // The end is adjusted first, since a change there leaves the start position valid, whereas
        // a change at the start would shift the end.
        const TSpacingResult atEnd = SmartSpacing(context, operation, spacing, end);
        MergeIfChanged(summary, spacing);
        end.Offset -= atEnd.RemovedBefore;
        // When the spacing has eaten into the insertion itself, the start is left alone. A single
        // space inserted at offset 5 ends at 6; if it is removed, the end is 5 and the distance 0
        // is less than 1.
        const bool shrunk = end.Par == start.Par && end.Offset - start.Offset < inserted;
        if (!shrunk) {
            TChangeSummary spacingAtStart;
            const TSpacingResult atStart = SmartSpacing(context, operation, spacingAtStart, start);
            MergeIfChanged(summary, spacingAtStart);
            // One space added before a start at 5 with the end at 9 gives a shift of 1, so they
            // become 6 and 10. Characters removed behind the start pull back only the end, and
            // only within the same paragraph.
            const std::int32_t shift = atStart.Inserted - atStart.RemovedBefore;
            if (end.Par == start.Par) end.Offset += shift - atStart.RemovedAfter;
            start.Offset += shift;
        }
    }
    PlaceCaret(summary, end);
    if ((flags & efSelectInserted) != 0)
        SelectRange(summary, start, end);
    else
        SelectRange(summary, end, end);
}

void InsertPlainText(TEditContext& context, TOperation* operation, TChangeSummary& summary, std::string_view text,
                     TEditPosition at, int flags) {
    const TEditState& state = context.Doc.EditState;
    TPlainTextStream plain =
        PlainTextToStream(text, FormatAtInsertion(context.Doc, at), state.Inserted, state.After);
    // The character count decides, not the stream's length, because a stream without text can
    // still hold attribute changes.
    if (plain.Characters == 0) return;
    InsertStream(context, operation, summary, std::move(plain.Stream), at, flags | efRestoresAfter, plain.ParBreaks);
}

void DeleteRange(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to, int flags) {
    TDocument& doc = context.Doc;
    to = NormalisedEnd(doc, from, to, flags);
    if ((flags & efKeepEndFormat) == 0) CopyStartFormatToEnd(context, operation, summary, from, to);
    // An empty or reversed range removes nothing, but the attributes at its start are still loaded
    // into EditState for an insertion that may follow.
    if (from == to || (from.Par > to.Par || (from.Par == to.Par && from.Offset > to.Offset))) {
        const std::int32_t par = std::min(from.Par, doc.ParagraphCount() - 1);
        TEditState& state = doc.EditState;
        state.Before = state.After = doc.GetParagraphs(par).GetCharFormatAt(from.Offset);
        return;
    }
    PerformStep(operation,
                TInsertDeleteOperation::Remove(context, from.Par, from.Offset, to.Par, to.Offset,
                                               (flags & efNotOwningObjects) == 0),
                summary);
    TEditPosition caret = from;
    // Deleting whole paragraphs up to the document's end can take the starting paragraph as well;
    // the caret then goes before the last remaining mark.
    if (caret.Par >= doc.ParagraphCount())
        caret = {doc.ParagraphCount() - 1, doc.GetParagraphs(doc.ParagraphCount() - 1).PlainLength() - 1};
    if ((flags & efSmartSpacing) != 0 && from.Par < doc.ParagraphCount()) {
        TChangeSummary spacing;
        caret.Offset -= SmartSpacing(context, operation, spacing, from).RemovedBefore;
        MergeIfChanged(summary, spacing);
    }
    PlaceCaret(summary, caret);
    CollapseAtCaret(summary);
}

namespace {

// The attributes in force at the end of the range, before it goes.
TCharFormatingState FormatAtRangeEnd(TDocument& doc, TEditPosition from, TEditPosition to) {
    to = NormalisedEnd(doc, from, to, 0);
    if (to.Par >= doc.ParagraphCount()) return DefaultCharFormat();
    return doc.GetParagraphs(to.Par).GetCharFormatAt(to.Offset);
}

// This has to follow the deletion, because DeleteRange overwrites Before and After when the range
// is empty.
void PrepareReplacement(TDocument& doc, TEditPosition from, const TCharFormatingState& atEnd) {
    TEditState& state = doc.EditState;
    state.After = atEnd;
    if (from.Offset == 0) state.Before = atEnd;
}

}  // namespace

void ReplaceRange(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                  TEditPosition to, TFlexibleString stream, int flags, std::int32_t parBreaks) {
    // The attributes are read first, since the deletion shifts the positions behind it.
    const TCharFormatingState atEnd = FormatAtRangeEnd(context.Doc, from, to);
    // Spacing waits for the insertion: adjusting the gap now could move the text at `from`, where
    // the stream is about to go.
    DeleteRange(context, operation, summary, from, to, flags & ~efSmartSpacing);
    PrepareReplacement(context.Doc, from, atEnd);
    InsertStream(context, operation, summary, std::move(stream), from, flags, parBreaks);
    // The replacement stays selected when the caller asked for it.
    if ((flags & efSelectInserted) == 0) CollapseAtCaret(summary);
}

void ReplaceRange(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                  TEditPosition to, std::string_view text, int flags) {
    TDocument& doc = context.Doc;
    // The new text takes the attributes at the start of the old, which must be fetched before that
    // text is gone.
    TCharFormatingState inserted = doc.GetParagraphs(std::min(from.Par, doc.ParagraphCount() - 1)).GetCharFormatAt(from.Offset);
    ApplyInputLocale(doc, inserted);
    const TCharFormatingState atEnd = FormatAtRangeEnd(doc, from, to);
    DeleteRange(context, operation, summary, from, to, flags & ~efSmartSpacing);
    PrepareReplacement(doc, from, atEnd);
    doc.EditState.Inserted = inserted;
    InsertPlainText(context, operation, summary, text, from, flags);
    if ((flags & efSelectInserted) == 0) CollapseAtCaret(summary);
}

void MoveText(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
              TEditPosition to, TEditPosition target, int flags) {
    to = NormalisedEnd(context.Doc, from, to, flags);
    const bool empty = from.Par > to.Par || (from.Par == to.Par && from.Offset >= to.Offset);
    // Text moved to its own end would stay where it is, so no step is made for that or for an
    // empty range.
    if (empty || target == to) return;
    auto step = std::make_unique<TMoveTextOperation>(context, TTextPoint{from.Par, from.Offset},
                                                     TTextPoint{to.Par, to.Offset}, TTextPoint{target.Par, target.Offset});
    TChangeSummary one;
    step->Redo(one);
    MergeSummary(summary, one);
    // The step is asked where the text landed, because `target` refers to the document before the
    // move. Moving offsets 2 to 6 to offset 10 of the same paragraph leaves the text at 6 to 10.
    const TTextPoint start = step->MovedStart(), end = step->MovedEnd();
    if (operation != nullptr) operation->AddSubOperation(std::move(step));
    PlaceCaret(summary, {end.Par, end.Offset});
    if ((flags & efSelectInserted) != 0) SelectRange(summary, {start.Par, start.Offset}, {end.Par, end.Offset});
    else CollapseAtCaret(summary);
}
