/*
 * Turns a paragraph and character index into a line, page and x, and steps over and tests such
 * positions. Locate, also reached through LocatedPosition, is the one place here that lays out
 * text or asks for pages; the rest read the document as it stands. Stepping changes just the two
 * indexes, so a moved position must go through Locate again before its line, page or x is used.
 */
#include "layout/doc_positions.h"

#include <algorithm>

#include "foundation/char_classes.h"
#include "layout/line_layout.h"
#include "layout/page.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

void Locate(TDocument& doc, TDocPosition& position, bool preferPrevious) {
    // Locating must not move or show the caret while pages are being made.
    doc.ClearDocStateFlag(dsCaretActive);
    try {
        TParagraph& paragraph = doc.GetParagraphs(position.ParIndex);
        EnsureLaidOut(doc, paragraph);
        position.LineIndex = LineIndexOfChar(paragraph, position.CharIndex, position.LineHint, preferPrevious);
        const TParLine& line = paragraph.GetLines(position.LineIndex);
        // A line already placed knows its page; PageOfLine is asked only for a line that has none
        // yet.
        position.PageIndex = line.Page != nullptr ? line.Page->PageIndex
                                                  : PageOfLine(doc, position.ParIndex, position.LineIndex);
        // Boundaries run from 0 to Count, so an index outside the line snaps to its nearer edge:
        // with CharStart 40 and Count 10, index 55 gives k = 10.
        const std::int32_t k = std::clamp(position.CharIndex - line.CharStart, 0, line.Count);
        position.X = line.GetPreciseCharPositions(k);
    } catch (...) {
        // The flag change must be undone on the failure path too, or the caret state would stay
        // cleared after an exception.
        doc.PopDocStateFlags(1);
        throw;
    }
    doc.PopDocStateFlags(1);
}

TDocPosition LocatedPosition(TDocument& doc, std::int32_t parIndex, std::int32_t charIndex, std::int32_t hint,
                             bool preferPrevious) {
    TDocPosition p{.ParIndex = parIndex, .CharIndex = charIndex, .LineHint = hint};
    Locate(doc, p, preferPrevious);
    return p;
}

bool PrevChar(const TDocument& doc, TDocPosition& position) {
    if (position.CharIndex > 0) {
        --position.CharIndex;
        return true;
    }
    if (position.ParIndex == 0) return false;
    --position.ParIndex;
    // The last character of a paragraph is its end mark, at PlainLength() - 1, so stepping back
    // from index 0 lands on that mark.
    position.CharIndex = doc.GetParagraphs(position.ParIndex).PlainLength() - 1;
    return true;
}

bool NextChar(const TDocument& doc, TDocPosition& position) {
    const std::int32_t endMark = doc.GetParagraphs(position.ParIndex).PlainLength() - 1;
    if (position.CharIndex < endMark) {
        ++position.CharIndex;
        return true;
    }
    // On the last paragraph's end mark there is nowhere to go, and the position is left unchanged.
    if (position.ParIndex == doc.ParagraphCount() - 1) return false;
    ++position.ParIndex;
    position.CharIndex = 0;
    return true;
}

bool IsSingleObjectSelected(const TDocument& doc) {
    const TDocSelection& s = doc.Selection;
    if (s.Start.ParIndex != s.End.ParIndex || s.End.CharIndex - s.Start.CharIndex != 1) return false;
    const TParagraph& paragraph = doc.GetParagraphs(s.Start.ParIndex);
    // The index is checked before the text is read, so a start outside the paragraph counts as no
    // object.
    if (s.Start.CharIndex < 0 || s.Start.CharIndex >= paragraph.PlainLength()) return false;
    const std::uint8_t c = paragraph.PlainText()[s.Start.CharIndex];
    return c == scPicture || c == scObject;
}

std::int32_t ObjectAt(const TDocument& doc, const TDocPosition& position) {
    const TParagraph& paragraph = doc.GetParagraphs(position.ParIndex);
    if (position.CharIndex < 0 || position.CharIndex >= paragraph.PlainLength()) return -1;
    // Tags take several bytes but count as one character, so the character index must become a
    // byte offset before the content is read.
    const std::int32_t at = paragraph.CharIndexToByteOffset(position.CharIndex);
    const TFlexibleString& content = paragraph.Content();
    if (!TagStartsAt(content.Data(), content.Length(), at)) return -1;
    const TParTag tag = ReadTag(content.Data() + at);
    return tag.Kind == tkPicture || tag.Kind == tkOLEObject ? tag.Value : -1;
}

namespace {

bool IsWordEdge(const TDocument& doc, const TDocPosition& p) {
    const TParagraph& paragraph = doc.GetParagraphs(p.ParIndex);
    const std::int32_t n = paragraph.PlainLength();
    // Paragraph edges count as word edges, which also keeps both reads below inside the text. For
    // "ab cd" plus end mark (n = 6), indexes 2 and 3 touch the space and are edges, while 1 is
    // not.
    if (p.CharIndex <= 0 || p.CharIndex >= n - 1) return true;
    const auto& separators = CharClasses().WordSeparators;
    return separators[paragraph.PlainText()[p.CharIndex - 1]] || separators[paragraph.PlainText()[p.CharIndex]];
}

}  // namespace

bool RangeOnWordBoundaries(const TDocument& doc, const TDocSelection& range) {
    if (range.IsEmpty() || !IsWordEdge(doc, range.Start) || !IsWordEdge(doc, range.End)) return false;
    const TDocSelection& s = range;
    if (s.Start.ParIndex == s.End.ParIndex && s.End.CharIndex - s.Start.CharIndex == 1) {
        const std::uint8_t c = doc.GetParagraphs(s.Start.ParIndex).PlainText()[s.Start.CharIndex];
        if (c == scPicture || c == scObject) return false;
    }
    return true;
}

TDocSelection ParagraphRange(const TDocument& doc) {
    TDocSelection r;
    const bool empty = doc.Selection.IsEmpty();
    // Only the paragraph indexes are set; the character indexes keep their defaults.
    r.Start.ParIndex = empty ? doc.Caret.ParIndex : doc.Selection.Start.ParIndex;
    r.End.ParIndex = empty ? doc.Caret.ParIndex : doc.Selection.End.ParIndex;
    return r;
}

TDocSelection WholeDocumentRange(const TDocument& doc) {
    TDocSelection r;
    r.End.ParIndex = doc.ParagraphCount() - 1;
    // The end is one past the end mark, so a half-open walk over the range includes that mark.
    r.End.CharIndex = doc.GetParagraphs(r.End.ParIndex).PlainLength();
    return r;
}
