/*
 * Changes character attributes by replacing the affected bytes of each paragraph with a rebuilt
 * version. The first Redo prepares these parts through Apply and Reformatted, and Swap then
 * exchanges them with the document's bytes. Each part holds the bytes that are not in the document
 * and the length of those that are, so a further Swap brings the former state back.
 */
#include "editing/format_text_operation.h"

#include "editing/content_edit.h"
#include "editing/fragment_stream.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

TFormatTextOperation::TFormatTextOperation(TEditContext& context, std::int32_t startPar, std::int32_t startOffset,
                                           std::int32_t endPar, std::int32_t endOffset,
                                           const TCharFormatingState& newValues)
    : TSubOperation(context),
      StartPar_(startPar),
      StartOffset_(startOffset),
      EndPar_(endPar),
      EndOffset_(endOffset),
      NewValues_(newValues) {}

std::int64_t TFormatTextOperation::GetSize() const {
    // Uses capacities instead of lengths, so that reserved memory is counted too.
    std::int64_t size = static_cast<std::int64_t>(sizeof(*this) + Saved_.capacity() * sizeof(TSavedPart));
    for (const TSavedPart& part : Saved_) size += part.Bytes.Capacity();
    return size + Normalised_.GetSize();
}

// Builds the new bytes for from..to: tags that switch to the new values, the old content without
// the tags they override, and tags that return to the format in force at `to`. Text after the
// range thus keeps its look.
TFlexibleString TFormatTextOperation::Reformatted(const TFlexibleString& content, std::int32_t from,
                                                  std::int32_t to) const {
    const TCharFormatingState before = FormatAtByte(content, from);
    const TCharFormatingState after = FormatAtByte(content, to);
    TFlexibleString part;
    AppendFormatDifference(part, before, NewValues_);
    for (std::int32_t at = from; at < to;) {
        const std::int32_t length = ContentItemLength(content.Data(), to, at, "TFormatTextOperation");
        // A tag item starts with a zero byte followed by its kind. Only tags for attributes being
        // set are dropped; other tags and the text are copied as they are.
        const bool replaced = content[at] == 0 && IsFormattingTagKind(content[at + 1]) &&
                              NewValues_.IsDefined(content[at + 1]);
        if (!replaced) part.AppendData(content.Data() + at, length);
        at += length;
    }
    TCharFormatingState restored = NewValues_;
    // Forms the state in force at the end of the part. Attributes left undefined kept their own
    // tags, so they already match `after`. If an attribute is set to 1 and was 2 at the end, the
    // closing tags return it to 2.
    for (int k = 0; k < kCharAttributeCount; ++k)
        if (!NewValues_.IsDefined(k)) restored[k] = after[k];
    AppendFormatDifference(part, restored, after);
    return part;
}

void TFormatTextOperation::Apply() {
    TDocument& doc = Context_.Doc;
    // Must come before the byte offsets are taken, as they describe the normalised content.
    NormaliseParagraphs(doc, StartPar_, EndPar_);
    for (std::int32_t par = StartPar_; par <= EndPar_; ++par) {
        TParagraph& paragraph = doc.GetParagraphs(par);
        const TFlexibleString& content = paragraph.Content();
        const std::int32_t fromChar = par == StartPar_ ? StartOffset_ : 0;
        const std::int32_t toChar = par == EndPar_ ? EndOffset_ : paragraph.PlainLength();
        // Skips paragraphs with nothing in range, such as an empty one, or the last one when the
        // range ends at its offset 0.
        if (toChar <= fromChar) continue;
        TSavedPart part;
        part.Par = par;
        part.Byte = InsertionByteOffset(content, fromChar);
        const std::int32_t to = InsertionByteOffset(content, toChar);
        part.Bytes = Reformatted(content, part.Byte, to);
        part.CurrentLength = to - part.Byte;
        Saved_.push_back(std::move(part));
    }
}

void TFormatTextOperation::Redo(TChangeSummary& summary) {
    // Prepared only once: a second Apply would add parts built from text that is already
    // formatted.
    if (!Applied_) Apply();
    Applied_ = true;
    Swap(summary);
}

void TFormatTextOperation::Swap(TChangeSummary& summary) {
    summary = TChangeSummary{};
    TDocument& doc = Context_.Doc;
    // Undoes the normalising of the previous swap first, because `Byte` and `CurrentLength` fit
    // the content as it was before that.
    Normalised_.Restore(doc);
    for (TSavedPart& part : Saved_) {
        TParagraph& paragraph = doc.GetParagraphs(part.Par);
        TFlexibleString content = paragraph.Content();
        TFlexibleString current;
        // Saved before the deletion, as these bytes are what the next swap puts back.
        current.SetData(content.Data() + part.Byte, part.CurrentLength);
        content.Delete(part.Byte, part.CurrentLength);
        content.Insert(part.Bytes.Data(), part.Bytes.Length(), part.Byte);
        paragraph.SetContent(content);
        // Keeps length and bytes in step: with 20 bytes in the document and 26 held, the part ends
        // with a length of 26 and 20 bytes held.
        part.CurrentLength = part.Bytes.Length();
        part.Bytes = std::move(current);
        // Done after the new content is set, and recorded so that the next swap can take it back.
        Normalised_.Normalise(doc, part.Par);
    }
    Context_.Applier.ParagraphsChanged(StartPar_, EndPar_, summary);
}
