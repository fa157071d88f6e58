/*
 * Moves a range of content between the document and Stream_, in the direction that RemoveNext
 * gives, and flips that direction after each Toggle. The first run turns character positions into
 * byte offsets; later runs reuse those offsets, so the normalisation done after the last run has
 * to be reverted first. A removal packs the range into a fragment stream and leaves compensating
 * tags in its place, and an insertion takes those tags out and unpacks the stream. Ranges within a
 * paragraph, across paragraphs and up to the document's end have separate paths. While Stream_
 * holds the content, a step that owns its objects also answers for the pictures and OLE objects in
 * it.
 */
#include "editing/insert_delete_operation.h"

#include <algorithm>

#include "editing/content_edit.h"
#include "editing/fragment_stream.h"
#include "foundation/errors.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"

namespace {

constexpr const char* kWhere = "TInsertDeleteOperation";

// Returns a copy, so the part stays valid after the paragraph it came from is rewritten or
// removed. Needs from <= to, both within the bytes.
TFlexibleString Slice(const TFlexibleString& bytes, std::int32_t from, std::int32_t to) {
    TFlexibleString part;
    part.SetData(bytes.Data() + from, to - from);
    return part;
}

std::unique_ptr<TParagraph> NewParagraph(const TParFormatingState& format, const TFlexibleString& content) {
    auto paragraph = std::make_unique<TParagraph>(TParagraph::Empty(format));
    paragraph->SetContent(content);
    return paragraph;
}

// Calls `visit` with every tag of the stream's content, walking it by its structure.
template <class Visit>
void ForEachStreamTag(const TFlexibleString& stream, Visit visit) {
    for (const TFragmentSegment& segment : ReadFragmentSegments(stream))
        for (std::int32_t at = segment.Begin; at < segment.End;) {
            // ReadFragmentSegments has already walked the whole stream and raised on a truncated
            // tag, so the tag read here is complete.
            if (stream[at] == 0) visit(ReadTag(stream.Data() + at));
            at += ContentItemLength(stream.Data(), segment.End, at, kWhere);
        }
}

bool HoldsPageBreak(const TFlexibleString& stream) {
    bool found = false;
    ForEachStreamTag(stream, [&](const TParTag& tag) {
        // The code of a special character is in the low byte of the value; the higher bits must
        // not take part in the comparison.
        if (tag.Kind == tkSpecialChar && (tag.Value & 0xFF) == scPageBreak) found = true;
    });
    return found;
}

}  // namespace

// Only records the range; nothing leaves the document until the first Toggle, which removes
// because RemoveNext is set.
std::unique_ptr<TInsertDeleteOperation> TInsertDeleteOperation::Remove(TEditContext& context, std::int32_t startPar,
                                                                       std::int32_t startOffset, std::int32_t endPar,
                                                                       std::int32_t endOffset, bool ownsObjects) {
    std::unique_ptr<TInsertDeleteOperation> step(new TInsertDeleteOperation(context, ownsObjects));
    step->StartPar_ = startPar;
    step->StartOffset_ = startOffset;
    step->EndPar_ = endPar;
    step->EndOffset_ = endOffset;
    step->ParBreaks_ = endPar - startPar;
    step->Flags_ = RemoveNext;
    return step;
}

std::unique_ptr<TInsertDeleteOperation> TInsertDeleteOperation::Insert(TEditContext& context, std::int32_t startPar,
                                                                       std::int32_t startOffset, TFlexibleString stream,
                                                                       bool ownsObjects) {
    std::unique_ptr<TInsertDeleteOperation> step(new TInsertDeleteOperation(context, ownsObjects));
    step->StartPar_ = startPar;
    step->StartOffset_ = startOffset;
    // Must be counted before the stream is moved away on the next line. A malformed stream already
    // raises here, before the document is touched.
    step->ParBreaks_ = FragmentParBreaks(stream);
    step->Stream_ = std::move(stream);
    return step;
}

TInsertDeleteOperation::~TInsertDeleteOperation() { FreeHeldObjects(); }

void TInsertDeleteOperation::FreeHeldObjects() noexcept {
    // An empty stream means the content is in the document, and its objects with it, so there is
    // nothing to free.
    if (!OwnsObjects_ || Stream_.Length() == 0) return;
    // This runs from the destructor and is noexcept, so an exception that got out would end the
    // program.
    try {
        TObjectManager& objects = Context_.Doc.Objects();
        ForEachStreamTag(Stream_, [&](const TParTag& tag) {
            if (tag.Kind != tkPicture && tag.Kind != tkOLEObject) return;
            // The lookup can come back empty, for instance when the same number occurs twice in
            // the stream and the first occurrence has already removed the object.
            if (TDocObject* object = objects.ObjectById(tag.Value)) objects.RemoveObject(*object);
        });
    } catch (...) {
        // A malformed stream cannot name objects; they stay with the document.
    }
}

// Counts reserved capacity, not used length, and includes the objects that the stream holds at
// present.
std::int64_t TInsertDeleteOperation::GetSize() const {
    return static_cast<std::int64_t>(sizeof(*this)) + Stream_.Capacity() + Compensation_.Capacity() + ObjectSize_ +
           Normalised_.GetSize();
}

void TInsertDeleteOperation::GetEndPosition(std::int32_t& par, std::int32_t& offset) const {
    // With a removal due next, the content is in the document and ends at the stored end;
    // otherwise the range has shrunk to its start.
    if (HasFlag(RemoveNext)) {
        par = EndPar_;
        offset = EndOffset_;
    } else {
        par = StartPar_;
        offset = StartOffset_;
    }
}

void TInsertDeleteOperation::Toggle(TChangeSummary& summary) {
    summary = TChangeSummary{};
    // Keeps the direction and clears what the last run noted about its characters; NoteCharacters
    // sets those flags again.
    Flags_ &= RemoveNext;
    ObjectSize_ = 0;
    // Has to come before any use of StartByte_ or EndByte_, which were measured in the bytes as
    // they stood before normalising.
    BytesMoved_ = Normalised_.Restore(Context_.Doc);
    if (HasFlag(RemoveNext)) {
        RemoveRange(summary);
        // Comes after the removal because it reads the tags from the newly filled Stream_.
        CountObjects();
    } else {
        InsertStream(summary);
        // The objects now belong to the document again; a stream left full would make the
        // destructor remove them.
        Stream_.SetLength(0);
    }
    // Flipped last, because the helpers test RemoveNext for the current direction, and an
    // exception on the way leaves it unchanged.
    Flags_ ^= RemoveNext;
}

void TInsertDeleteOperation::ResolveBytes() {
    TDocument& doc = Context_.Doc;
    if (StartPar_ < doc.ParagraphCount() && !HasFlag(RemoveNext))
        // Nothing goes behind the paragraph end mark.
        StartOffset_ = std::min(StartOffset_, doc.GetParagraphs(StartPar_).PlainLength() - 1);
    StartByte_ = StartPar_ < doc.ParagraphCount()
                     ? InsertionByteOffset(doc.GetParagraphs(StartPar_).Content(), StartOffset_)
                     : 0;
    // Stays 0 for an insertion within the document, where InsertWithin or InsertAcross sets the
    // end once the content is in place.
    EndByte_ = HasFlag(RemoveNext) && EndPar_ < doc.ParagraphCount()
                   ? InsertionByteOffset(doc.GetParagraphs(EndPar_).Content(), EndOffset_)
                   : 0;
}

bool TInsertDeleteOperation::NormaliseWritten(std::int32_t first, std::int32_t last) {
    bool dropped = false;
    // Normalise stands to the left of the "or" so that it runs for every paragraph; the other way
    // round, the first true result would skip the rest.
    for (std::int32_t par = first; par <= last; ++par) dropped = Normalised_.Normalise(Context_.Doc, par) || dropped;
    // Also true when the bytes moved before the edit, since the callers use the result to rule out
    // the single-character case.
    return dropped || BytesMoved_;
}

void TInsertDeleteOperation::NoteCharacters(const std::uint8_t* plain, std::int32_t count) {
    CharCount_ = count;
    if (count != 1) return;
    Flags_ |= SingleChar;
    if (plain[0] == ' ') Flags_ |= IsSpace;
}

void TInsertDeleteOperation::CountObjects() {
    if (!OwnsObjects_) return;
    TObjectManager& objects = Context_.Doc.Objects();
    ForEachStreamTag(Stream_, [&](const TParTag& tag) {
        if (tag.Kind != tkPicture && tag.Kind != tkOLEObject) return;
        if (const TDocObject* object = objects.ObjectById(tag.Value)) ObjectSize_ += object->MemorySize();
    });
}

void TInsertDeleteOperation::RemoveRange(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    // An end behind the last paragraph stands for the end of the document, where no paragraph is
    // left to take up the remaining text.
    if (EndPar_ >= doc.ParagraphCount()) {
        RemoveToEnd(summary);
        return;
    }
    // Only the first run normalises beforehand and measures. Later runs find the same bytes again
    // after Restore, so the stored offsets still fit.
    if (!BytesResolved_) {
        BytesMoved_ = NormaliseParagraphs(doc, StartPar_, EndPar_) || BytesMoved_;
        ResolveBytes();
    }
    if (ParBreaks_ == 0)
        RemoveWithin(summary);
    else
        RemoveAcross(summary);
    BytesResolved_ = true;
}

void TInsertDeleteOperation::RemoveWithin(TChangeSummary& summary) {
    TParagraph& paragraph = Context_.Doc.GetParagraphs(StartPar_);
    const TFlexibleString& content = paragraph.Content();
    if (EndByte_ < StartByte_ || EndByte_ > content.Length()) throw EGeneralError("Invalid range - TInsertDeleteOperation.Remove");
    Stream_ = Slice(content, StartByte_, EndByte_);
    // Tags inside the range may switch formats for the text behind it. Compensation_ holds the
    // tags that lead from the format at the start to the one at the end, so that text keeps its
    // look. It is worked out once; a step that began as an insertion skips this, as taking its own
    // bytes out brings the earlier ones back.
    if (!BytesResolved_) {
        Compensation_.SetLength(0);
        AppendFormatDifference(Compensation_, FormatAtByte(content, StartByte_), FormatAtByte(content, EndByte_));
    }
    TFlexibleString plain;
    BuildPlainText(Stream_.Data(), Stream_.Length(), plain);
    NoteCharacters(plain.Data(), plain.Length());
    TFlexibleString changed = Slice(content, 0, StartByte_);
    changed.Append(Compensation_);
    changed.AppendData(content.Data() + EndByte_, content.Length() - EndByte_);
    paragraph.SetContent(changed);
    const bool moved = NormaliseWritten(StartPar_, StartPar_);
    EndOffset_ = StartOffset_ + CharCount_;
    // True for one text byte with no tags added and nothing else moved, which tells the applier
    // that the change is a lone character.
    const bool singlePlain = Stream_.Length() == 1 && Compensation_.Length() == 0 && !moved;
    // A page break affects more than the line it stands in, so the whole paragraph is reported as
    // changed.
    if (HoldsPageBreak(Stream_))
        Context_.Applier.ParagraphsChanged(StartPar_, StartPar_, summary);
    else
        Context_.Applier.TextChanged(StartPar_, StartOffset_, -CharCount_, singlePlain, summary, Context_.LineRepaints);
}

void TInsertDeleteOperation::RemoveAcross(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    TParagraph& start = doc.GetParagraphs(StartPar_);
    const TParagraph& end = doc.GetParagraphs(EndPar_);
    Stream_.SetLength(0);
    TFragmentWriter writer(Stream_);
    writer.AppendContent(start.Content().Data() + StartByte_, start.Content().Length() - StartByte_);
    // Forced, because the stream has no earlier format that this one could repeat; the paragraphs
    // after it write theirs only when it differs.
    writer.EndParagraph(start.ParFormat, true);
    for (std::int32_t p = StartPar_ + 1; p < EndPar_; ++p) {
        const TParagraph& middle = doc.GetParagraphs(p);
        writer.AppendContent(middle.Content());
        writer.EndParagraph(middle.ParFormat, false);
    }
    writer.AppendContent(end.Content().Data(), EndByte_);
    if (!BytesResolved_) {
        Compensation_.SetLength(0);
        AppendFormatDifference(Compensation_, FormatAtByte(start.Content(), StartByte_),
                               FormatAtByte(end.Content(), EndByte_));
    }
    // The joined content and the last paragraph's format are copied before the removal below,
    // which deletes the paragraph that `end` refers to.
    TFlexibleString joined = Slice(start.Content(), 0, StartByte_);
    joined.Append(Compensation_);
    joined.AppendData(end.Content().Data() + EndByte_, end.Content().Length() - EndByte_);
    const TParFormatingState endFormat = end.ParFormat;
    TFlexibleString plain;
    // Goes segment by segment so that the paragraph ends and format records of the stream are not
    // counted as characters.
    for (const TFragmentSegment& segment : ReadFragmentSegments(Stream_))
        BuildPlainText(Stream_.Data() + segment.Begin, segment.End - segment.Begin, plain);
    NoteCharacters(plain.Data(), plain.Length());
    // Runs backwards, so the numbers of the paragraphs still to be removed do not shift.
    for (std::int32_t p = EndPar_; p > StartPar_; --p) doc.RemoveParagraph(p);
    start.SetContent(joined);
    // The joined paragraph takes the last paragraph's format, since it is that paragraph's end
    // that survives. The first one's format is in the stream and returns with InsertAcross.
    start.ParFormat = endFormat;
    NormaliseWritten(StartPar_, StartPar_);
    Context_.Applier.ParagraphsRemoved(StartPar_ + 1, ParBreaks_);
    Context_.Applier.ParagraphsChanged(StartPar_, StartPar_, summary);
}

void TInsertDeleteOperation::RemoveToEnd(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    const std::int32_t count = doc.ParagraphCount();
    // Starting at paragraph 0 would empty the document, and at least one paragraph has to stay.
    if (StartPar_ <= 0 || StartPar_ >= count)
        throw EGeneralError("Cannot remove every paragraph - TInsertDeleteOperation.Remove");
    Stream_.SetLength(0);
    TFragmentWriter writer(Stream_);
    TFlexibleString plain;
    for (std::int32_t p = StartPar_; p < count; ++p) {
        const TParagraph& paragraph = doc.GetParagraphs(p);
        writer.AppendContent(paragraph.Content());
        // Every paragraph gets an ending, so the stream's last segment is empty, as AppendAtEnd
        // requires.
        writer.EndParagraph(paragraph.ParFormat, p == StartPar_);
        plain.Append(paragraph.PlainText());
    }
    NoteCharacters(plain.Data(), plain.Length());
    for (std::int32_t p = count - 1; p >= StartPar_; --p) doc.RemoveParagraph(p);
    // With 5 paragraphs and a start at 3, this removes 4 and 3 and stores an end of 5 and 2
    // breaks. The document then has 3 paragraphs, equal to StartPar_, which sends the next
    // insertion to AppendAtEnd.
    EndPar_ = count;
    EndOffset_ = 0;
    ParBreaks_ = count - StartPar_;
    BytesResolved_ = true;
    Context_.Applier.ParagraphsRemoved(StartPar_, ParBreaks_);
    Context_.Applier.ParagraphsChanged(StartPar_ - 1, StartPar_ - 1, summary);
}

void TInsertDeleteOperation::InsertStream(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    if (StartPar_ >= doc.ParagraphCount()) {
        AppendAtEnd(summary);
        return;
    }
    if (!BytesResolved_) {
        BytesMoved_ = NormaliseParagraphs(doc, StartPar_, StartPar_) || BytesMoved_;
        ResolveBytes();
    }
    BytesResolved_ = true;
    TParagraph& paragraph = doc.GetParagraphs(StartPar_);
    // Takes out the tags that a removal put in the gap; otherwise they would stand beside the
    // returning originals. On a first insertion the length is 0.
    DeleteFromParagraph(paragraph, StartByte_, Compensation_.Length());
    if (ParBreaks_ == 0)
        InsertWithin(summary);
    else
        InsertAcross(summary);
}

void TInsertDeleteOperation::InsertWithin(TChangeSummary& summary) {
    TParagraph& paragraph = Context_.Doc.GetParagraphs(StartPar_);
    if (StartByte_ > paragraph.Content().Length()) throw EGeneralError("Invalid position - TInsertDeleteOperation.Insert");
    TFlexibleString plain;
    BuildPlainText(Stream_.Data(), Stream_.Length(), plain);
    NoteCharacters(plain.Data(), plain.Length());
    InsertIntoParagraph(paragraph, StartByte_, Stream_.Data(), Stream_.Length());
    const bool moved = NormaliseWritten(StartPar_, StartPar_);
    EndPar_ = StartPar_;
    // Counted in the bytes as inserted, although the paragraph has been normalised since: Restore
    // brings those bytes back before the next removal uses the offset.
    EndByte_ = StartByte_ + Stream_.Length();
    EndOffset_ = StartOffset_ + CharCount_;
    const bool singlePlain = Stream_.Length() == 1 && !moved;
    if (HoldsPageBreak(Stream_))
        Context_.Applier.ParagraphsChanged(StartPar_, StartPar_, summary);
    else
        Context_.Applier.TextChanged(StartPar_, StartOffset_, CharCount_, singlePlain, summary, Context_.LineRepaints);
}

void TInsertDeleteOperation::InsertAcross(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    const std::vector<TFragmentSegment> segments = ReadFragmentSegments(Stream_);
    TParagraph& split = doc.GetParagraphs(StartPar_);
    const TFlexibleString& content = split.Content();
    if (StartByte_ > content.Length()) throw EGeneralError("Invalid position - TInsertDeleteOperation.Insert");
    // Copied before SetContent, because `content` refers to the paragraph that is about to be
    // rewritten.
    const TFlexibleString tail = Slice(content, StartByte_, content.Length());
    const TParFormatingState tailFormat = split.ParFormat;
    TFlexibleString plain;
    TFlexibleString head = Slice(content, 0, StartByte_);
    head.AppendData(Stream_.Data() + segments[0].Begin, segments[0].End - segments[0].Begin);
    BuildPlainText(Stream_.Data() + segments[0].Begin, segments[0].End - segments[0].Begin, plain);
    split.SetContent(head);
    if (segments[0].HasFormat) split.ParFormat = segments[0].Format;
    // A segment without a format repeats the one before it, so the last format is carried along
    // through the loop.
    TParFormatingState previous = split.ParFormat;
    const std::int32_t last = static_cast<std::int32_t>(segments.size()) - 1;
    // The first and last segments join existing text and are handled apart. Three segments
    // inserted in paragraph 4 leave the head in 4, the middle one in a new 5, and the last one
    // with the old tail in a new 6.
    for (std::int32_t i = 1; i < last; ++i) {
        const TFragmentSegment& segment = segments[static_cast<std::size_t>(i)];
        if (segment.HasFormat) previous = segment.Format;
        const TFlexibleString part = Slice(Stream_, segment.Begin, segment.End);
        BuildPlainText(part.Data(), part.Length(), plain);
        doc.InsertParagraph(StartPar_ + i, NewParagraph(previous, part));
    }
    TFlexibleString lastContent = Slice(Stream_, segments.back().Begin, segments.back().End);
    BuildPlainText(lastContent.Data(), lastContent.Length(), plain);
    // Measured before the tail is appended, so the range ends right behind the inserted content.
    EndByte_ = lastContent.Length();
    EndOffset_ = CharsBeforeByte(lastContent, EndByte_);
    lastContent.Append(tail);
    // The tail keeps the format of the paragraph that was split, which undoes what RemoveAcross
    // did with the end format.
    doc.InsertParagraph(StartPar_ + last, NewParagraph(tailFormat, lastContent));
    NoteCharacters(plain.Data(), plain.Length());
    EndPar_ = StartPar_ + last;
    NormaliseWritten(StartPar_, EndPar_);
    Context_.Applier.ParagraphsInserted(StartPar_ + 1, last);
    Context_.Applier.ParagraphsChanged(StartPar_, EndPar_, summary);
}

void TInsertDeleteOperation::AppendAtEnd(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    const std::vector<TFragmentSegment> segments = ReadFragmentSegments(Stream_);
    // Behind the last paragraph only whole paragraphs can be added, so the stream must hold at
    // least one and end with a paragraph end.
    if (segments.back().End != segments.back().Begin || segments.size() < 2)
        throw EGeneralError("Content after the last paragraph - TInsertDeleteOperation.Insert");
    const std::int32_t at = doc.ParagraphCount();
    // Used by the leading segments until one brings its own format.
    TParFormatingState previous = doc.GetParagraphs(at - 1).ParFormat;
    TFlexibleString plain;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const TFragmentSegment& segment = segments[i];
        if (segment.HasFormat) previous = segment.Format;
        const TFlexibleString part = Slice(Stream_, segment.Begin, segment.End);
        BuildPlainText(part.Data(), part.Length(), plain);
        doc.InsertParagraph(doc.ParagraphCount(), NewParagraph(previous, part));
    }
    NoteCharacters(plain.Data(), plain.Length());
    ParBreaks_ = doc.ParagraphCount() - at;
    // Set to the new paragraph count: with 3 paragraphs before and 2 added it is 5, so the next
    // removal takes the RemoveToEnd path.
    EndPar_ = doc.ParagraphCount();
    EndOffset_ = 0;
    BytesResolved_ = true;
    NormaliseWritten(at, EndPar_ - 1);
    Context_.Applier.ParagraphsInserted(at, ParBreaks_);
    // Starts one paragraph earlier, because the paragraph that used to be last now has others
    // behind it.
    Context_.Applier.ParagraphsChanged(at - 1, EndPar_ - 1, summary);
}
